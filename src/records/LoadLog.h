#pragma once
// The log of a price-list load as the load window shows it. Lines are kept
// here as they come and handed to the window's text in one piece whenever it
// takes them, which is far cheaper than adding them one at a time. The log
// holds at most a capacity of characters: a line that would take it past that
// clears it first, and the load goes on.
#include <QString>
#include <QStringList>

namespace kelvane {

class LoadLog {
public:
    static constexpr qsizetype DefaultCapacity = 2'000'000;

    explicit LoadLog(qsizetype capacity = DefaultCapacity) : capacity_(capacity) {}

    void add(const QString& line);
    // Empties the log (a new load starts).
    void clear();

    // What the window's text has to do since it last took the log: be cleared
    // first, then have the lines added.
    struct Pending {
        bool clearFirst = false;
        QStringList lines;
    };
    Pending take();
    bool hasPending() const { return clearPending_ || !pending_.isEmpty(); }

private:
    qsizetype capacity_;
    qsizetype size_ = 0; // characters in the log, a line end counting one
    QStringList pending_;
    bool clearPending_ = false;
};

} // namespace kelvane
