#pragma once
// Today, now, and the delays windows wait for. Tests use FixedClock, whose
// waits return at once and whose window timers fire without delay.
#include <QDate>
#include <QDateTime>

namespace kelvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    // Blocks for the given milliseconds (a fixed clock only moves its time on).
    virtual void wait(int milliseconds) = 0;
    // The interval a window timer should use for the given nominal interval.
    virtual int timerInterval(int milliseconds) const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
    void wait(int milliseconds) override;
    int timerInterval(int milliseconds) const override { return milliseconds; }
};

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
