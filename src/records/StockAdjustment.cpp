/*
 * Works out the stock figure to post after booking stock in or taking it out. The sums are done in
 * 64 bits, so a result beyond int is seen before it is narrowed.
 */
#include "records/StockAdjustment.h"

#include <limits>

namespace kelvane {

qint64 StockHeld(const QVariant& stockQuantity)
{
    return stockQuantity.isNull() ? 0 : stockQuantity.toLongLong();
}

StockAdjustment StockAfterAdding(const QVariant& stockQuantity, int quantity)
{
    const qint64 stock = StockHeld(stockQuantity);
    const qint64 sum = stock + quantity;
    // For example, stock 2147483600 plus 100 gives 2147483700, which is above int's 2147483647, so
    // it is refused with both numbers in the message.
    if (sum > std::numeric_limits<int>::max())
        return {std::nullopt, QStringLiteral("Cannot add %1 items, the stock quantity would exceed %2.")
                                  .arg(quantity)
                                  .arg(std::numeric_limits<int>::max())};
    return {int(sum), {}};
}

StockAdjustment StockAfterTaking(const QVariant& stockQuantity, int quantity)
{
    const qint64 stock = StockHeld(stockQuantity);
    if (stock <= 0)
        return {std::nullopt, QStringLiteral("No stock, cannot remove from nil stock.")};
    // For example, stock 5 less 6 gives -1 and is refused, while stock 5 less 5 is posted as 0.
    if (stock - quantity < 0)
        return {std::nullopt, QStringLiteral("Cannot remove ") + QString::number(quantity)
                                  + QStringLiteral(" items, stock quantity only ") + QString::number(stock)};
    return {int(stock - quantity), {}};
}

} // namespace kelvane
