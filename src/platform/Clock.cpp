/*
 * The real clock: now is the local current date-time, and positive waits sleep the calling thread.
 */
#include "platform/Clock.h"

#include <QThread>

namespace kelvane {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::wait(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace kelvane
