// Stock check and stock removal over a document's item list.
#include "DataFixture.h"

#include <QSignalSpy>

namespace kelvane::test {

namespace {

// Builds item lists for one service and reads stock straight from the store. The results therefore
// do not depend on the row the Parts table holds in memory.
class StockTest : public DataFixture {
protected:
    // Every item line these tests add belongs to this service index.
    static constexpr int Service = 3;

    // Fills the service's item list with (part number, stock, quantity) lines;
    // returns the part indexes.
    std::vector<int> serviceWith(const std::vector<std::tuple<QString, int, int>>& lines)
    {
        std::vector<int> parts;
        // A number already present reuses its first part, so repeated numbers share one part and
        // one stock. The stock given on a later line for that number is ignored.
        for (const auto& [number, stock, quantity] : lines) {
            int part = 0;
            // For example, {"TWICE", 4, 3} adds the part with stock 4. A later {"TWICE", 4, 2}
            // finds it here, so both lines point to the same part.
            if (tables->Parts.locate("Part_Number", number))
                part = tables->Parts.intValue("Part_Index");
            else if (number.size() > 16)
                part = addLongPart(number, stock);
            else
                part = addPart(*tables, {.number = number, .supplier = 1, .stock = stock});
            addServiceItem(*tables, {.service = Service, .part = part, .quantity = quantity, .price = 1.5});
            parts.push_back(part);
        }
        // The list is filtered only after all lines are added, so it shows every one of them.
        tables->FilterItemList(tables->ServiceItemsList, Service);
        return parts;
    }
    // A part number longer than the field takes now, as an older file may hold.
    int addLongPart(const QString& number, int stock)
    {
        // Plain SQL skips the 16-character Part_Number rule that a Table post applies. The refresh
        // lets the Parts table see the row, so a later locate finds it.
        tables->store().execute(QStringLiteral("INSERT INTO Parts (Part_Number, Stock_Quantity, Supplier_Index) "
                                               "VALUES ('%1', %2, 1)").arg(number).arg(stock));
        tables->Parts.refresh();
        // The new row's rowid, which is its Part_Index.
        return int(tables->store().lastInsertRowId());
    }
    int stockOf(int part)
    {
        // count is used here to read the single Stock_Quantity value of one part.
        return count(*tables, QStringLiteral("SELECT Stock_Quantity FROM Parts WHERE Part_Index = %1").arg(part));
    }
    Query& list() { return tables->ServiceItemsList; }
};

} // namespace

TEST_F(StockTest, AnEmptyListIsInStock)
{
    // An empty list has no lines to check.
    tables->FilterItemList(list(), Service);
    // With true, CheckStock shows one Information message. With false, it shows nothing.
    EXPECT_TRUE(tables->CheckStock(list(), true));
    ASSERT_EQ(context.ui.messages.size(), 1u);
    EXPECT_EQ(context.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(context.ui.messages[0].text, "All items in stock.");
    EXPECT_TRUE(tables->CheckStock(list(), false));
    EXPECT_EQ(context.ui.messages.size(), 1u) << "silent when not showing";
}

TEST_F(StockTest, EqualStockCoversALineAndOneUnitMoreIsLacking)
{
    // ABC123 needs 5 and has 5, so it is covered. XYZ needs 3 and has 2, so it lacks. The part
    // number is right-aligned in 16 characters (13 spaces before "XYZ") and the line ends in
    // "\r\n".
    serviceWith({{"ABC123", 5, 5}, {"XYZ", 2, 3}});
    EXPECT_FALSE(tables->CheckStock(list(), true));
    EXPECT_EQ(context.ui.lastMessage(), "Stock lacking for part numbers :\n\n"
                                        "             XYZ  QTY=3  STK=2\r\n");
}

// TWICE needs 3+2=5 against 4, so it is reported. PAIR needs 2+1=3 against 3, so it is not. The
// 25-character number is printed whole with no padding. "50%2OFF%1" comes out as written, so its %
// signs are not taken as placeholders. Lines follow each part's first appearance in the list.
TEST_F(StockTest, APartsLinesAreAddedUpAgainstItsStockAndPartNumbersReportedWhole)
{
    // Two lines of TWICE each fit its stock of 4, together they do not; the two
    // lines of PAIR together just fit.
    serviceWith({{"TWICE", 4, 3}, {"PAIR", 3, 2}, {"TWICE", 4, 2}, {"ABC123", 2, 5}, {"PAIR", 3, 1},
                 {"PARTNUMBER-LONGER-THAN-16", -1, 0}, {"50%2OFF%1", 0, 1}});
    EXPECT_FALSE(tables->CheckStock(list(), true));
    EXPECT_EQ(context.ui.lastMessage(), "Stock lacking for part numbers :\n\n"
                                        "           TWICE  QTY=5  STK=4\r\n"
                                        "          ABC123  QTY=5  STK=2\r\n"
                                        "PARTNUMBER-LONGER-THAN-16  QTY=0  STK=-1\r\n"
                                        "       50%2OFF%1  QTY=1  STK=0\r\n");
}

// The same part number of two suppliers is two parts, each with its own stock.
TEST_F(StockTest, PartsAreToldApartByTheirIndexNotTheirNumber)
{
    // Both parts are GV-22 with stock 2 and a line of 2. If lines were summed by number, the total
    // would be 4 against 2 and the check would fail.
    const int first = addPart(*tables, {.number = "GV-22", .supplier = 1, .stock = 2});
    const int second = addPart(*tables, {.number = "GV-22", .supplier = 2, .stock = 2});
    addServiceItem(*tables, {.service = Service, .part = first, .quantity = 2});
    addServiceItem(*tables, {.service = Service, .part = second, .quantity = 2});
    tables->FilterItemList(list(), Service);
    EXPECT_TRUE(tables->CheckStock(list(), false));
}

// The scan restores row 2, calls processEvents once for each of the three rows, moves bound
// controls at most once and leaves controls enabled.
TEST_F(StockTest, CheckKeepsTheListPositionAndHandlesEventsPerRow)
{
    serviceWith({{"A", 1, 1}, {"B", 1, 1}, {"C", 1, 1}});
    list().moveTo(2);
    QSignalSpy moved(&list(), &Dataset::currentChanged);
    EXPECT_TRUE(tables->CheckStock(list(), false));
    EXPECT_EQ(list().recNo(), 2);
    EXPECT_EQ(context.ui.processEventsCalls, 3);
    EXPECT_LE(moved.count(), 1) << "bound controls do not follow the scan";
    EXPECT_FALSE(list().controlsDisabled());
}

// A loses 3+1=4 from 10, leaving 6, and B loses 5 from 5, leaving 0. The second call subtracts
// again, giving 2 and -5, since removal neither checks stock nor marks the list as done.
TEST_F(StockTest, RemovingStockTwiceSubtractsTwice)
{
    const auto parts = serviceWith({{"A", 10, 3}, {"B", 5, 5}, {"A", 10, 1}});
    list().moveTo(3);
    tables->RemoveStock(list());
    EXPECT_EQ(stockOf(parts[0]), 6);
    EXPECT_EQ(stockOf(parts[1]), 0);
    EXPECT_EQ(list().recNo(), 3);
    // A busy depth of 0 shows that every busy mark set during removal was cleared.
    EXPECT_EQ(context.ui.busyDepth, 0);
    EXPECT_TRUE(context.ui.messages.empty());

    tables->RemoveStock(list());
    EXPECT_EQ(stockOf(parts[0]), 2);
    EXPECT_EQ(stockOf(parts[1]), -5);
}

TEST_F(StockTest, RemovalSkipsPartsThatNoLongerExist)
{
    const auto parts = serviceWith({{"A", 10, 3}, {"B", 5, 1}});
    // The list was filled while part A existed.
    tables->store().execute(QStringLiteral("DELETE FROM Parts WHERE Part_Index = %1").arg(parts[0]));
    tables->Parts.refresh();
    tables->RemoveStock(list());
    EXPECT_EQ(stockOf(parts[1]), 4);
    EXPECT_TRUE(context.ui.messages.empty());
}

TEST_F(StockTest, FailuresWarnAndRestoreCursorAndPosition)
{
    const auto parts = serviceWith({{"A", 10, 3}, {"B", 5, 1}, {"C", 5, 1}});
    list().moveTo(2);
    // A TEMP trigger exists only for this connection. It aborts any update of part B.
    tables->store().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Parts "
                            "WHEN OLD.Part_Number = 'B' BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // A was changed first (10-3=7) and keeps that value. Removal stops at B, so B and C stay at 5,
    // and Parts is back in Browse.
    tables->RemoveStock(list());
    EXPECT_EQ(context.ui.lastMessage(), "Error with stock removal, consult Vostrel.");
    EXPECT_EQ(context.ui.messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(stockOf(parts[0]), 7) << "rows already changed keep their new stock";
    EXPECT_EQ(stockOf(parts[1]), 5);
    EXPECT_EQ(stockOf(parts[2]), 5);
    EXPECT_EQ(tables->Parts.state(), DatasetState::Browse);
    EXPECT_EQ(context.ui.busyDepth, 0);
    EXPECT_EQ(list().recNo(), 2);
    EXPECT_FALSE(list().controlsDisabled());

    context.ui.clear();
    // With the tables inactive, the check cannot read, so it returns false with only the check's
    // warning.
    tables->SetTablesActive(false);
    EXPECT_FALSE(tables->CheckStock(list(), true));
    EXPECT_EQ(context.ui.messageTexts(), QStringList{"Error with stock check, consult Vostrel."});
}

} // namespace kelvane::test
