/*
 * Gathers log lines and a clear flag until take hands both over and resets them; a single line
 * longer than the capacity is still kept, after the clear.
 */
#include "records/LoadLog.h"

namespace kelvane {

void LoadLog::add(const QString& line)
{
    const qsizetype needed = line.size() + 1;
    if (size_ + needed > capacity_)
        clear();
    pending_ << line;
    size_ += needed;
}

void LoadLog::clear()
{
    pending_.clear();
    size_ = 0;
    clearPending_ = true;
}

LoadLog::Pending LoadLog::take()
{
    Pending pending{clearPending_, std::move(pending_)};
    pending_ = {};
    clearPending_ = false;
    return pending;
}

} // namespace kelvane
