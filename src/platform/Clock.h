#pragma once
// Today, now, and the delays windows wait for. Tests use FixedClock
// (fakes/FixedClock.h), whose waits return at once and whose window timers fire
// without delay.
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

} // namespace kelvane
