/*
 * Builds a throwaway CUPS scheduler in a temporary folder. The constructor writes its two
 * configuration files, points CUPS_SERVER at its socket, waits for the scheduler to run and adds
 * one queue that writes A4 PDF into a file. When setup fails or the object is destroyed, stop ends
 * the scheduler, removes the socket and restores CUPS_SERVER. The queries run lpstat and the other
 * CUPS commands through run, which throws with the tail of the error log on any failure. Page
 * counts come from the page log file.
 */
#include "support/PrivateSpooler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kelvane::test {

namespace {

// The Generic PDF driver of the CUPS filters, by the name the scheduler's
// driver list gives it and by its file.
const QString kDriver = QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd");
// unavailableReason checks that this file exists. lpadmin is given the driver by its list name,
// kDriver, instead.
const QString kDriverFile = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
// These folders are searched after PATH, so cupsd and lpadmin are still found in an sbin folder
// that the user's PATH leaves out.
const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                 QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")};
// The scheduler's start and each command get 30 seconds. Waiting for the queue to empty gets a
// full minute.
constexpr int kCommandMs = 30000;
constexpr int kIdleMs = 60000;

QString program(const QString& name)
{
    // PATH wins when it has the program. An empty result from both searches makes
    // unavailableReason list the program as missing.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, kSystemFolders);
    return found;
}

// The error is returned, not thrown, so callers write throw failure(...) and the throw stays
// visible at the call site.
std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    // The file is truncated, so no old text survives. A failed open or a write error throws naming
    // the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw failure(QStringLiteral("Cannot write %1").arg(path));
}

// The scheduler runs its filters as its own user (lp when started by root),
// so the folders they read and write must be open to it.
constexpr QFileDevice::Permissions kOpenFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther;

void makeFolder(const QString& path, QFileDevice::Permissions permissions = kOpenFolder)
{
    // mkpath also succeeds for a folder that already exists. The permissions are set either way,
    // so an existing folder is opened up too.
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, permissions))
        throw failure(QStringLiteral("Cannot make the folder %1").arg(path));
}

} // namespace

QString PrivateSpooler::unavailableReason()
{
    QStringList missing;
    for (const char* name : {"cupsd", "lpadmin", "lpstat", "cupsreject"})
        if (program(QString::fromLatin1(name)).isEmpty())
            missing << QString::fromLatin1(name);
    if (!QFileInfo::exists(kDriverFile))
        missing << QStringLiteral("the Generic PDF printer driver");
    if (missing.isEmpty())
        return {};
    // Every missing piece is listed. For example, a machine without cupsd and the driver gets
    // "missing: cupsd, the Generic PDF printer driver".
    return QStringLiteral("The print spooler is not installed (missing: %1); scripts/install-deps installs "
                          "cups-daemon, cups-client and printer-driver-cups-pdf.")
        .arg(missing.join(QStringLiteral(", ")));
}

bool PrivateSpooler::required()
{
    // An unset or non-numeric variable reads as 0, so only a nonzero integer turns a skip into a
    // failure.
    return qEnvironmentVariableIntValue("KELVANE_REQUIRE_SPOOLER") != 0;
}

PrivateSpooler::PrivateSpooler()
{
    // dir_ is created when the object is constructed. An invalid one leaves nowhere for the
    // configuration, spool or output.
    if (!dir_.isValid())
        throw failure(QStringLiteral("Cannot make a temporary folder for the spooler"));
    // One socket per process: the CUPS library keeps the first server it was given.
    socket_ = QDir::tempPath() + QStringLiteral("/kelvane-spooler-%1.sock").arg(QCoreApplication::applicationPid());
    // Removes any socket file left at this path before the scheduler is told to listen there.
    QFile::remove(socket_);

    makeFolder(dir_.path());
    for (const char* folder : {"spool", "cache", "state", "log", "out"})
        makeFolder(path(QString::fromLatin1(folder)));
    // The filters write their temporary files here, as the scheduler's user.
    makeFolder(path(QStringLiteral("tmp")), kOpenFolder | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    // 01777 makes the folder world-writable with the sticky bit, like the system's temporary
    // folder. Qt's permission flags have no sticky bit, hence the direct chmod.
    if (::chmod(QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 01777) != 0)
        throw failure(QStringLiteral("Cannot open the spooler's temporary folder"));

    // Listening on the socket path alone opens no network port. The open location and policy let
    // the test's lpstat and lpadmin commands see and change every job without authentication.
    writeText(path(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1\n"
                             "LogLevel warn\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n"
                             "  Order allow,deny\n"
                             "  Allow all\n"
                             "</Location>\n"
                             "<Policy default>\n"
                             "  JobPrivateAccess all\n"
                             "  JobPrivateValues none\n"
                             "  SubscriptionPrivateAccess all\n"
                             "  SubscriptionPrivateValues none\n"
                             "  <Limit All>\n"
                             "    Order deny,allow\n"
                             "  </Limit>\n"
                             "</Policy>\n")
                  .arg(socket_));
    // Started by root the scheduler keeps its own user (it refuses root) and
    // runs the filters as that; started by anyone else it runs as them.
    QString account = QStringLiteral("SystemGroup root\n");
    if (::geteuid() != 0) {
        const passwd* user = ::getpwuid(::geteuid());
        const group* userGroup = ::getgrgid(::getegid());
        if (!user || !userGroup)
            throw failure(QStringLiteral("Cannot find the user that runs the tests"));
        // User and Group name the test's own account. The scheduler and its filters then run as
        // the user who owns the temporary folder, and SystemGroup lets that group administer the
        // queue.
        account = QStringLiteral("User %1\nGroup %2\nSystemGroup %2\n")
                      .arg(QString::fromLocal8Bit(user->pw_name), QString::fromLocal8Bit(userGroup->gr_name));
    }
    writeText(path(QStringLiteral("cups-files.conf")),
              QStringLiteral("ServerRoot %1\n"
                             "RequestRoot %1/spool\n"
                             "TempDir %1/tmp\n"
                             "CacheDir %1/cache\n"
                             "StateDir %1/state\n"
                             "AccessLog %1/log/access_log\n"
                             "ErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\n"
                             "Printcap %1/printcap\n"
                             "FileDevice Yes\n")
                      .arg(dir_.path()) +
                  account);

    // Both whether the variable was set and its value are kept. stop can then restore an empty but
    // set value, or unset the variable when it was absent.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket_));

    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so it stays a child that QProcess can watch, terminate and
    // kill.
    scheduler_.start(program(QStringLiteral("cupsd")),
                     {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                      QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    try {
        if (!scheduler_.waitForStarted(kCommandMs))
            throw failure(QStringLiteral("The scheduler cannot start: ") + scheduler_.errorString());
        // lpstat -r succeeds whether or not the scheduler runs: its text tells.
        const QDeadlineTimer deadline(kCommandMs);
        const auto running = [this] {
            return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running"));
        };
        while (!running()) {
            // If the scheduler exits while starting, the wait ends at once instead of running to
            // the deadline. The exception carries the scheduler's merged output and the error log
            // tail.
            if (scheduler_.state() != QProcess::Running || deadline.hasExpired())
                throw failure(QStringLiteral("The scheduler did not start:\n") +
                              QString::fromLocal8Bit(scheduler_.readAll()) + logTail());
            // Polls every 10 ms until lpstat reports the scheduler running.
            QThread::msleep(10);
        }
        run(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queueName(), QStringLiteral("-E"), QStringLiteral("-v"),
             QStringLiteral("file://") + outputFile(), QStringLiteral("-m"), kDriver, QStringLiteral("-o"),
             QStringLiteral("PageSize=A4"), QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")});
        run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queueName()});
    } catch (...) {
        // The destructor never runs for an object whose constructor threw. So a failure after the
        // start must stop the scheduler and restore CUPS_SERVER here before rethrowing.
        stop();
        throw;
    }
}

PrivateSpooler::~PrivateSpooler()
{
    stop();
}

void PrivateSpooler::stop()
{
    // terminate asks for a clean shutdown first. kill is used only if the scheduler is still
    // running after 30 seconds.
    if (scheduler_.state() != QProcess::NotRunning) {
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(kCommandMs)) {
            scheduler_.kill();
            scheduler_.waitForFinished(kCommandMs);
        }
    }
    // The socket removal and the variable restore run even when the scheduler never started, since
    // the constructor's failure path also calls stop.
    QFile::remove(socket_);
    if (hadServer_)
        qputenv("CUPS_SERVER", previousServer_);
    else
        qunsetenv("CUPS_SERVER");
}

QString PrivateSpooler::path(const QString& relative) const
{
    return dir_.path() + u'/' + relative;
}

QString PrivateSpooler::outputFile() const
{
    return path(QStringLiteral("out/job.pdf"));
}

// Runs one of the spooler's commands against this spooler; its standard output.
QString PrivateSpooler::run(const QString& name, const QStringList& arguments) const
{
    QProcess process;
    process.start(program(name), arguments);
    // A timeout, a crash or a nonzero exit code all throw. The message names the command and its
    // arguments, with its error output and the log tail.
    if (!process.waitForFinished(kCommandMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw failure(QStringLiteral("%1 %2 failed: %3%4")
                          .arg(name, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()),
                               logTail()));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList PrivateSpooler::jobNames(const QString& which) const
{
    QStringList names;
    const QString listing =
        run(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queueName()});
    // lpstat -o prints one line per job, beginning with the job name. Lines that begin with
    // whitespace are not jobs and are skipped.
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
        if (!line.front().isSpace())
            names << line.section(u' ', 0, 0);
    // Names are sorted by the number after the last dash. For example, kelvane-test-10 sorts after
    // kelvane-test-9, where a text sort would place it between 1 and 2.
    const auto number = [](const QString& name) { return name.section(u'-', -1).toInt(); };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
    return names;
}

QStringList PrivateSpooler::completedJobs() const
{
    return jobNames(QStringLiteral("completed"));
}

QStringList PrivateSpooler::allJobs() const
{
    return jobNames(QStringLiteral("all"));
}

QMap<QString, int> PrivateSpooler::printedPages() const
{
    // One line per job: queue, user, job number, [time], "total", pages, ...
    static const QRegularExpression total(QStringLiteral(R"(^(\S+) \S+ (\d+) \[[^\]]*\] total (\d+))"),
                                          QRegularExpression::MultilineOption);
    QFile log(path(QStringLiteral("log/page_log")));
    QMap<QString, int> pages;
    // A missing or unreadable page log gives an empty map instead of throwing.
    if (!log.open(QIODevice::ReadOnly))
        return pages;
    const QString text = QString::fromLocal8Bit(log.readAll());
    for (auto it = total.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages[m.captured(1) + u'-' + m.captured(2)] = m.captured(3).toInt();
    }
    return pages;
}

void PrivateSpooler::refuseJobs() const
{
    // -r sets the reason the queue gives for rejecting jobs. The queue stays in place and keeps
    // its earlier jobs.
    run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), QStringLiteral("closed for the test"), queueName()});
}

void PrivateSpooler::waitUntilIdle() const
{
    const QDeadlineTimer deadline(kIdleMs);
    // Polls the not-completed list every 20 ms. A list that is already empty returns at once
    // without waiting.
    while (!jobNames(QStringLiteral("not-completed")).isEmpty()) {
        if (deadline.hasExpired())
            throw failure(QStringLiteral("The spooler did not finish its jobs:\n") +
                          run(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-o"),
                                                         QStringLiteral("-p"), queueName()}) +
                          logTail());
        QThread::msleep(20);
    }
}

// The end of the scheduler's error log, for the messages of a failure.
QString PrivateSpooler::logTail() const
{
    QFile log(path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split(u'\n');
    // Keeps the last 40 lines. The start index is clamped at 0, so a shorter log is kept whole.
    return QStringLiteral("\nerror_log:\n") + lines.mid(std::max<qsizetype>(0, lines.size() - 40)).join(u'\n');
}

} // namespace kelvane::test
