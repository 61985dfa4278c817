// Stock check and stock removal over a document's item list.
#include "data/TDatabaseTables.h"

#include "platform/NumberFormat.h"
#include "platform/Ui.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace kelvane {

namespace {

// Returns the item list to the row it was on and lets its controls follow it
// again, whatever happened meanwhile.
class ListPositionGuard {
public:
    explicit ListPositionGuard(Query& list) : list_(list), bookmark_(list.bookmark())
    {
        list_.disableControls();
    }
    ~ListPositionGuard()
    {
        try {
            if (list_.isActive())
                list_.gotoBookmark(bookmark_);
        } catch (const std::exception&) {
        }
        list_.enableControls();
    }
    ListPositionGuard(const ListPositionGuard&) = delete;
    ListPositionGuard& operator=(const ListPositionGuard&) = delete;

private:
    Query& list_;
    Bookmark bookmark_;
};

// One report line: the part number as "%16S" (right-aligned, never cut), the
// quantity over the part's lines and its stock.
QString stockLine(const QString& partNumber, qint64 quantity, int stock)
{
    // One pass over the pattern: a part number holding "%2" stays as it is.
    return QStringLiteral("%1  QTY=%2  STK=%3\r\n")
        .arg(rightAligned(partNumber, 16), QString::number(quantity), QString::number(stock));
}

} // namespace

bool TDatabaseTables::CheckStock(Query& items, bool show)
{
    // A part may stand on several lines: what has to be in stock is its total
    // over the list, or the removal that follows would take the stock below
    // zero. Parts are reported once, in the order of their first line.
    struct PartNeed {
        QString partNumber;
        qint64 quantity = 0;
        int stock = 0;
    };
    std::vector<PartNeed> needs;
    std::unordered_map<int, size_t> needOfPart; // Part_Index -> entry of needs
    ListPositionGuard guard(items);
    try {
        items.first();
        while (!items.eof()) {
            ui_.processEvents();
            const int part = items.intValue(QStringLiteral("Part_Index"));
            auto [it, added] = needOfPart.try_emplace(part, needs.size());
            if (added)
                needs.push_back({items.value(QStringLiteral("Part_Number")).toString(), 0,
                                 items.intValue(QStringLiteral("Stock_Quantity"))});
            needs[it->second].quantity += items.intValue(QStringLiteral("Quantity"));
            items.next();
        }
    } catch (const std::exception&) {
        ui_.warning(QStringLiteral("Error with stock check, consult Vostrel."));
        return false;
    }
    QString report;
    for (const PartNeed& need : needs)
        if (need.stock < need.quantity)
            report += stockLine(need.partNumber, need.quantity, need.stock);
    const bool covered = report.isEmpty();
    if (show) {
        if (covered)
            ui_.information(QStringLiteral("All items in stock."));
        else
            ui_.information(paragraphs(QStringLiteral("Stock lacking for part numbers :"), report));
    }
    return covered;
}

bool TDatabaseTables::RemoveStock(Query& items)
{
    std::optional<BusyCursor> busy(std::in_place, ui_);
    ListPositionGuard guard(items);
    try {
        items.first();
        while (!items.eof()) {
            ui_.processEvents();
            const int partIndex = items.intValue(QStringLiteral("Part_Index"));
            const int quantity = items.intValue(QStringLiteral("Quantity"));
            if (Parts.locate(QStringLiteral("Part_Index"), partIndex)) {
                const int stock = Parts.intValue(QStringLiteral("Stock_Quantity"));
                Parts.edit();
                Parts.setValue(QStringLiteral("Stock_Quantity"), stock - quantity);
                Parts.post();
            }
            items.next();
        }
    } catch (const std::exception&) {
        // A failed post leaves the part's row unchanged.
        if (Parts.isEditing())
            Parts.cancel();
        busy.reset();
        ui_.warning(QStringLiteral("Error with stock removal, consult Vostrel."));
        return false;
    }
    return true;
}

} // namespace kelvane
