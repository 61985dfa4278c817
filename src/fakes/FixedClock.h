#pragma once
// A clock for tests: its time stands still until set or waited on, its waits
// return at once and its window timers fire without delay.
#include "platform/Clock.h"

#include <utility>

namespace kelvane {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0)))
        : now_(std::move(now)) {}
    QDateTime now() const override { return now_; }
    void set(const QDateTime& now) { now_ = now; }
    void wait(int milliseconds) override { now_ = now_.addMSecs(milliseconds); waited_ += milliseconds; }
    int timerInterval(int) const override { return 0; }
    // Total milliseconds waited so far.
    qint64 waited() const { return waited_; }

private:
    QDateTime now_;
    qint64 waited_ = 0;
};

} // namespace kelvane
