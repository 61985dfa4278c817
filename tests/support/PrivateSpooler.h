#pragma once
// A print spooler of the test's own: a CUPS scheduler started as a child of the
// test, with its configuration, spool, logs and output all in a temporary
// folder (nothing of the system's spooler is read or touched), and one queue,
// the default printer, that prints through the Generic PDF driver into a file
// in that folder on A4 paper. The scheduler is stopped, and the folder
// removed, when the object goes out of scope.
//
// The program finds the spooler through CUPS_SERVER, which the spooler sets
// for the whole process. The CUPS library reads that variable once, when the
// process first asks for printers, so every spooler of a process listens on
// the same socket: start the spooler before anything asks for printers, and
// keep to one spooler at a time.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kelvane::test {

class PrivateSpooler {
public:
    // Why a spooler cannot run on this machine (the packages are missing), or
    // empty when it can.
    static QString unavailableReason();
    // Whether the tests must fail rather than skip when the spooler cannot
    // run: set (KELVANE_REQUIRE_SPOOLER) by the make target that installs it.
    static bool required();

    // Starts the scheduler and sets up the queue; throws std::runtime_error,
    // with what the scheduler logged, when it cannot.
    PrivateSpooler();
    ~PrivateSpooler();
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;

    static QString queueName() { return QStringLiteral("kelvane-test"); }

    // The file the queue's device writes: the output of the last job printed.
    QString outputFile() const;

    // Job names ("kelvane-test-1", ...) in the order they were queued: the
    // spooler's completed-jobs list, and every job it has seen.
    QStringList completedJobs() const;
    QStringList allJobs() const;
    // Pages each finished job printed, all copies counted, as the spooler's
    // page log has them (a job whose printing failed shows 0).
    QMap<QString, int> printedPages() const;

    // Makes the queue refuse every new job, as a queue stopped by its
    // administrator does.
    void refuseJobs() const;

    // Waits until the spooler has no job left to print; throws
    // std::runtime_error, with the queue's state, when it does not get there
    // within a minute.
    void waitUntilIdle() const;

private:
    QString path(const QString& relative) const;
    QString run(const QString& program, const QStringList& arguments) const;
    QStringList jobNames(const QString& which) const;
    QString logTail() const;
    void stop();

    QTemporaryDir dir_;
    QString socket_;
    QByteArray previousServer_;
    bool hadServer_ = false;
    QProcess scheduler_;
};

} // namespace kelvane::test
