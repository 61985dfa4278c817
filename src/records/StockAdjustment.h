#pragma once
// The stores manager's sums: stock booked in and taken out by hand.
//
// An empty stock figure (a part entered without one) counts as 0: adding to it
// gives the quantity added, and nothing can be taken from it.
#include <QString>
#include <QVariant>

#include <optional>

namespace kelvane {

struct StockAdjustment {
    std::optional<int> newStock; // the figure to post; none when refused
    QString refusal;             // the message telling why (information, OK)
};

// The stock a Stock_Quantity value stands for (empty: 0).
qint64 StockHeld(const QVariant& stockQuantity);

// Stock S plus quantity Q. Refused only when the sum would not fit the field.
StockAdjustment StockAfterAdding(const QVariant& stockQuantity, int quantity);
// Stock S minus quantity Q: refused when S is 0 or less ("No stock, cannot
// remove from nil stock.") or below Q ("Cannot remove Q items, stock quantity
// only S"). The stock may reach exactly 0.
StockAdjustment StockAfterTaking(const QVariant& stockQuantity, int quantity);

} // namespace kelvane
