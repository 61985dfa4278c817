// The load of a price list into the parts catalogue, driven without a window:
// the answers of the confirmation window come from a queue.
#include "records/PriceListLoad.h"

#include "RecordsFixture.h"
#include "data/Store.h"

#include <sqlite3.h>

#include <deque>

namespace kelvane::test {
namespace {

// Each test gets a supplier and a load whose window hooks are lambdas, so a whole load runs with
// no window shown; the answers given at confirmation come from the answers queue.
class PriceListLoadTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The supplier index is both the supplier the load stores parts under and the default that
        // parts() reads back.
        supplier = addSupplier(*tables, {.name = "Ferris Valves"});
        settings.supplierIndex = supplier;
        // The load and the confirm hook share the values object, so what confirm records is
        // whatever the load has put in values for the line in hand when it asks.
        load = std::make_unique<PriceListLoad>(tables->Parts, values);
        load->eventIntervalMs = 0;
        load->confirm = [this] {
            // UnitPrice goes through QString::number, so a file price of 5.20 is recorded as 5.2,
            // while the log keeps the file's own text.
            shown << values.PartNumber + '|' + values.PartDescription + '|' + QString::number(values.UnitPrice);
            // onConfirm runs before an answer is taken, so it sees the database exactly as it
            // stands when the load stops to ask.
            if (onConfirm)
                onConfirm();
            // An empty queue answers Cancel, so a test that queues too few answers ends its load
            // instead of asking forever.
            if (answers.empty())
                return LoadAnswer::Cancel;
            const LoadAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        load->log = [this](const QString& line) { log << line; };
        // Each event pump is only counted here; the stop test swaps in its own hook.
        load->processEvents = [this] { ++pumps; };
    }

    // Settings are not reset between runs, so a test that loops over cases changes one setting per
    // case and keeps the rest.
    LoadOutcome run(const QByteArray& contents, std::initializer_list<LoadAnswer> queued = {})
    {
        // assign replaces any answers left over from an earlier run.
        answers.assign(queued.begin(), queued.end());
        shown.clear();
        log.clear();
        // writeFile gives back the path it wrote, and that path becomes the file the load reads.
        settings.fileName = writeFile(context.path("list.txt"), contents);
        return load->run(settings);
    }
    // Part_Number|Description|Price_Per_Unit|Stock_Quantity|Stock_Reorder_Level|Stock_Reorder_Quantity of
    // the supplier's parts in the order they were added.
    QStringList parts(int ofSupplier = 0)
    {
        QStringList rows;
        auto statement = tables->store().prepare(
            "SELECT Part_Number, Description, Price_Per_Unit, Stock_Quantity, Stock_Reorder_Level, "
            "Stock_Reorder_Quantity FROM Parts WHERE Supplier_Index = ?1 ORDER BY Part_Index");
        // Zero stands for the fixture's own supplier, so a supplier index of 0 itself cannot be
        // asked for.
        statement->bindInt64(1, ofSupplier ? ofSupplier : supplier);
        while (statement->step()) {
            QStringList values;
            // The six columns are joined in the order the SELECT names them.
            for (int c = 0; c < 6; ++c)
                values << statement->value(c).toString();
            rows << values.join('|');
        }
        return rows;
    }
    // The parts another connection sees: only what has been committed.
    int committedParts()
    {
        // A separate read-only handle opened with the plain SQLite API cannot see rows the load
        // has written but not yet committed; it is opened and closed on every call.
        sqlite3* db = nullptr;
        sqlite3_open_v2(qPrintable(context.path("database/parts.db")), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Parts", -1, &statement, nullptr);
        // -1 marks a step that gave no row, which no real count can be.
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    int supplier = 0;
    LoadValues values;
    std::unique_ptr<PriceListLoad> load;
    LoadSettings settings;
    std::deque<LoadAnswer> answers;
    QStringList shown; // the values of each line shown for confirmation
    QStringList log;
    // Left empty unless a test sets it; it is called once for each confirmation.
    std::function<void()> onConfirm;
    // Counts the calls to processEvents.
    int pumps = 0;
};

// Three tab-separated lines with a part number, a description and a price each; BV-15's price is
// written as 5.20 to show how the price is reformatted.
const QByteArray ThreeLines = "GV-22\tGate valve 22mm\t8.45\nBV-15\tBall valve\t5.20\nTRV-15\tRadiator valve\t14.95\n";

TEST_F(PriceListLoadTest, EachLineIsConfirmedAndAddedWithNoStock)
{
    // One Ok for each line, so all three lines are asked about and all three are stored.
    const LoadOutcome outcome = run(ThreeLines, {LoadAnswer::Ok, LoadAnswer::Ok, LoadAnswer::Ok});

    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.added, 3);
    // Each shown entry is number|description|price as held in values at the time of asking.
    EXPECT_EQ(shown, (QStringList{"GV-22|Gate valve 22mm|8.45", "BV-15|Ball valve|5.2", "TRV-15|Radiator valve|14.95"}));
    // New parts get 0 for stock quantity, reorder level and reorder quantity.
    EXPECT_EQ(parts(), (QStringList{"GV-22|Gate valve 22mm|8.45|0|0|0", "BV-15|Ball valve|5.2|0|0|0",
                                    "TRV-15|Radiator valve|14.95|0|0|0"}));
    // With the default settings the log holds each file line followed by its "Added" line.
    EXPECT_EQ(log, (QStringList{"GV-22\tGate valve 22mm\t8.45", "Added   : GV-22", "BV-15\tBall valve\t5.20",
                                "Added   : BV-15", "TRV-15\tRadiator valve\t14.95", "Added   : TRV-15"}));
}

TEST_F(PriceListLoadTest, AllStoresEveryFurtherLineWithoutAsking)
{
    // With includeFileLines off, only the outcome lines reach the log.
    settings.includeFileLines = false;
    // All at the first line stores that line and every later line without asking again.
    run(ThreeLines, {LoadAnswer::All});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(log, (QStringList{"Added   : GV-22", "Added   : BV-15", "Added   : TRV-15"}));
    // lastAnswer still holds All after the run.
    EXPECT_EQ(load->lastAnswer(), LoadAnswer::All);
}

TEST_F(PriceListLoadTest, IgnoreSkipsTheLineAndCancelEndsTheLoad)
{
    // Ignore skips GV-22 without storing it; Cancel at BV-15 ends the load, so TRV-15 is never
    // shown.
    run(ThreeLines, {LoadAnswer::Ignore, LoadAnswer::Cancel});
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(parts().isEmpty());
    // Only the file lines are logged, because no line was added.
    EXPECT_EQ(log, (QStringList{"GV-22\tGate valve 22mm\t8.45", "BV-15\tBall valve\t5.20"}));
}

// Each case starts from one stored GV-22 with stock 7, reorder level 1 and reorder quantity 2,
// then loads a new price of 9.50 for it; the expected row shows which columns each update option
// lets change.
TEST_F(PriceListLoadTest, AnExistingPartChangesOnlyAsTheUpdateOptionSays)
{
    struct Case {
        UpdateOption option;
        QString part;
        QString logged;
    };
    const Case cases[] = {
        {UpdateOption::UnitPriceOnly, "GV-22|Old description|9.5|7|1|2", "Updated : GV-22"},
        {UpdateOption::UnitPriceAndDescription, "GV-22|Gate valve,22mm|9.5|7|1|2", "Updated : GV-22"},
        {UpdateOption::NoUpdates, "GV-22|Old description|1.25|7|1|2", "Ignored : GV-22"},
        {UpdateOption::PriceDescriptionAndReorder, "GV-22|Gate valve,22mm|9.5|7|5|10", "Updated : GV-22"},
    };
    settings.includeFileLines = false;
    for (const Case& c : cases) {
        // The table is emptied before each case so that parts() returns only that case's row.
        tables->Parts.refresh();
        while (!tables->Parts.isEmpty())
            tables->Parts.remove();
        addRow(tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", supplier}, {"Description", "Old description"},
                               {"Price_Per_Unit", 1.25}, {"Stock_Quantity", 7}, {"Stock_Reorder_Level", 1},
                               {"Stock_Reorder_Quantity", 2}, {"Unit_Size", "Each"}});
        settings.update = c.option;
        // The reorder level and quantity come from values, not from the file; only
        // PriceDescriptionAndReorder writes them to the part (5 and 10 here).
        values.ReorderLevel = 5;
        values.ReorderQuantity = 10;

        run("GV-22\tGate valve   22mm\t9.50\n", {LoadAnswer::All});

        EXPECT_EQ(parts(), QStringList{c.part});
        EXPECT_EQ(log, QStringList{c.logged});
        // Unit_Size is not a column the load writes, so it keeps "Each" under every option.
        EXPECT_EQ(scalar(*tables, "SELECT Unit_Size FROM Parts").toString(), "Each");
    }
}

// A part is matched only on its exact number under the load's supplier: GV-22 of another supplier
// is no match and is added, BV-15 does not match the stored bv-15, and bv-15 updates it.
TEST_F(PriceListLoadTest, ThePartIsFoundByItsExactNumberAndItsSupplier)
{
    const int other = addSupplier(*tables, {.name = "Northern Pumps"});
    addPart(*tables, {.number = "GV-22", .supplier = other});
    addPart(*tables, {.number = "bv-15", .supplier = supplier});
    settings.includeFileLines = false;

    run("GV-22\tGate valve\t8.45\nBV-15\tBall valve\t5.20\nbv-15\tBall valve\t5.30\n", {LoadAnswer::All});

    EXPECT_EQ(log, (QStringList{"Added   : GV-22", "Added   : BV-15", "Updated : bv-15"}));
    // The other supplier's GV-22 is left as it was.
    EXPECT_EQ(parts(other).size(), 1);
    // bv-15, GV-22 and BV-15 all sit under the load's supplier.
    EXPECT_EQ(parts().size(), 3);
}

TEST_F(PriceListLoadTest, TheExchangeRateDividesThePrices)
{
    // A rate of 2 gives 8.45 / 2 = 4.225; a rate that is not a number or is zero leaves the price
    // as it is, and so does 1.0.
    const std::pair<QString, QString> cases[] = {{"2", "4.225"}, {"abc", "8.45"}, {"0", "8.45"}, {"1.0", "8.45"}};
    for (const auto& [rate, price] : cases) {
        settings.exchangeRate = rate;
        run("GV-22\tGate valve\t8.45\n", {LoadAnswer::All});
        // scalar reads a single price, so each run after the first must find GV-22 already stored
        // and update that row rather than add a new one.
        EXPECT_EQ(scalar(*tables, "SELECT Price_Per_Unit FROM Parts").toString(), price) << rate.toStdString();
    }
}

TEST_F(PriceListLoadTest, ALineWithAMissingFieldOrABadPriceIsShownWithTheValuesBefore)
{
    // Even after All, a line with a missing field or an unreadable price is shown for
    // confirmation, and the fields it lacks keep the values from the line before.
    settings.includeFileLines = false;
    run("A1\tFirst\t1.00\n"
        "A2\t\t2.00\n"          // an empty description is there
        "A3\tNo price\n"        // no field 3: the price before stays
        "A4\tBad price\t12,50\n"
        "A5\tNaN price\tNaN\n"
        "A6\tHuge price\t1e999\n"
        "A7\tNegative\t-5\n"
        "\n",                   // an empty line: every value from the line before
        {LoadAnswer::All, LoadAnswer::All, LoadAnswer::All, LoadAnswer::All, LoadAnswer::All, LoadAnswer::Ignore});

    // A2 is not shown: its empty description is a field that is there, and its price reads. A3 to
    // A6 show the price 2 carried over from A2, because 12,50, NaN and 1e999 do not read as
    // prices.
    EXPECT_EQ(shown, (QStringList{"A1|First|1", "A3|No price|2", "A4|Bad price|2", "A5|NaN price|2",
                                  "A6|Huge price|2", "A7|Negative|-5"}));
    EXPECT_EQ(parts(), (QStringList{"A1|First|1|0|0|0", "A2||2|0|0|0", "A3|No price|2|0|0|0",
                                    "A4|Bad price|2|0|0|0", "A5|NaN price|2|0|0|0", "A6|Huge price|2|0|0|0",
                                    "A7|Negative|-5|0|0|0"}));
}

// Fields are counted from 1, so field 0 is missing, and so is field 5 of a three-field line; each
// line is asked about even after All.
TEST_F(PriceListLoadTest, FieldZeroOrBeyondTheLineIsMissing)
{
    settings.includeFileLines = false;
    settings.descriptionField = 0;
    settings.priceField = 5;
    run("A1\tFirst\t1.00\nA2\tSecond\t2.00\n", {LoadAnswer::All, LoadAnswer::Ok});
    // Nothing was read into the description or the price, so they show as empty and 0.
    EXPECT_EQ(shown, (QStringList{"A1||0", "A2||0"}));
}

TEST_F(PriceListLoadTest, TheStartLineSkipsHeadingLinesAndTheColumnsAreAsSet)
{
    // A start line of 1 skips the heading line; the fields are then taken from the columns the
    // settings name.
    settings.startLine = 1;
    settings.partNumberField = 2;
    settings.descriptionField = 3;
    settings.priceField = 1;
    settings.includeFileLines = false;
    run("Price\tPart\tDescription\n3.50\tX-1\tWasher\n", {LoadAnswer::All});
    EXPECT_EQ(parts(), QStringList{"X-1|Washer|3.5|0|0|0"});
}

// Comma and SemiColon honour quotes and read a doubled quote as one quote; Colon and Tab keep
// quotes as plain text. So all four files give the same part, and the CR before the LF is not part
// of the price.
TEST_F(PriceListLoadTest, TheSeparatorChoiceReadsCsvAndOtherLists)
{
    struct Case {
        FieldSeparator separator;
        QByteArray contents;
    };
    const Case cases[] = {
        {FieldSeparator::Comma, "\"V-1\",\"Valve, 1\"\" brass\",\"2.50\"\r\n"},
        {FieldSeparator::SemiColon, "V-1;\"Valve, 1\"\" brass\";2.50\r\n"},
        {FieldSeparator::Colon, "V-1:Valve, 1\" brass:2.50\r\n"},
        {FieldSeparator::Tab, "V-1\tValve, 1\" brass\t2.50\r\n"},
    };
    settings.includeFileLines = false;
    // Runs of spaces are left as they are, so the description comes through unchanged.
    settings.spaces = SpaceOption::LeaveMultipleSpaces;
    for (const Case& c : cases) {
        settings.separator = c.separator;
        run(c.contents, {LoadAnswer::All});
        // last() reads the row for this case.
        EXPECT_EQ(parts().last(), "V-1|Valve, 1\" brass|2.5|0|0|0");
    }
}

TEST_F(PriceListLoadTest, EncodingsAndLineEndsOfOtherSystemsAreRead)
{
    settings.includeFileLines = false;
    // The file starts with a byte order mark and ends its lines with a lone CR. The first line is
    // valid UTF-8; the second has bytes that are not, which are read as Windows-1252 characters.
    run("\xEF\xBB\xBF" "U-1\tCaf\xC3\xA9 valve\t1\r"
        "W-1\tCaf\xE9 valve \x80\t2\r",
        {LoadAnswer::All});
    EXPECT_EQ(parts(), (QStringList{QString::fromUtf8("U-1|Café valve|1|0|0|0"),
                                    QString::fromUtf8("W-1|Café valve €|2|0|0|0")}));
}

TEST_F(PriceListLoadTest, TheGaugeCountsTheBytesReadUpToOneHundred)
{
    QList<int> gauge;
    load->progress = [&](int percent) { gauge << percent; };
    settings.includeFileLines = false;
    // The first three lines are 7 bytes each, including CR LF, and the last line is 5 bytes, so
    // the file is 26 bytes in all.
    run("A\tx\t1\r\nB\tx\t1\r\nC\tx\t1\r\nD\tx\t1", {LoadAnswer::All}); // 26 bytes, the last line without an end
    // After each line the bytes read, as a rounded percent of 26: 7 gives 26.9 and so 27, 14 gives
    // 54, 21 gives 81, and 26 gives 100.
    EXPECT_EQ(gauge, (QList<int>{27, 54, 81, 100}));
}

TEST_F(PriceListLoadTest, StopAsksTheLoadToEndAfterTheLineInHand)
{
    settings.includeFileLines = false;
    int pumped = 0;
    load->processEvents = [&] {
        // On the third pump a stop is asked for. The load ends after the line it is working on, so
        // X-9 is never read.
        if (++pumped == 3)
            load->requestStop();
    };
    run(ThreeLines + "X-9\tMore\t1\n", {LoadAnswer::All});
    EXPECT_EQ(log, (QStringList{"Added   : GV-22", "Added   : BV-15", "Added   : TRV-15"}));
    // The three added rows are committed when the load stops.
    EXPECT_EQ(committedParts(), 3);
}

TEST_F(PriceListLoadTest, RowsAreCommittedBeforeEachConfirmationAndAtTheEnd)
{
    // An interval of a thousand seconds keeps timed commits from happening during the test, so
    // only the commit before each confirmation and the commit at the end can show.
    load->commitIntervalMs = 1000 * 1000;
    settings.includeFileLines = false;
    QList<int> committed;
    onConfirm = [&] { committed << committedParts(); };
    // A1 is asked about under the default settings and sees 0 committed. A4 has no price field, so
    // it is asked about even after All, and by then A1 to A3 are committed (3). Cancel at A4
    // stores nothing more.
    run("A1\tx\t1\nA2\tx\t1\nA3\tx\t1\nA4\tx\n", {LoadAnswer::All, LoadAnswer::Cancel});
    EXPECT_EQ(committed, (QList<int>{0, 3}));
    EXPECT_EQ(committedParts(), 3);

    // The second run commits at its end, giving 3 + 2 = 5.
    run("B1\tx\t1\nB2\tx\t1\n", {LoadAnswer::All});
    EXPECT_EQ(committedParts(), 5);
}

TEST_F(PriceListLoadTest, ARefusedRowStopsTheLoadWithTheStoresMessageAndKeepsTheRowsBefore)
{
    // The hook throws before the row is posted, which stands for the store refusing the BAD row.
    tables->Parts.addBeforePost([this] {
        if (tables->Parts.text("Part_Number") == "BAD")
            throw StoreError(0, "The part number BAD is refused.");
    });
    load->commitIntervalMs = 1000 * 1000;
    settings.includeFileLines = false;
    const LoadOutcome outcome = run("A1\tx\t1\nA2\tx\t1\nBAD\tx\t1\nA4\tx\t1\n", {LoadAnswer::All});

    // The message gives the line number counted from 1, the part number and the store's own text,
    // and says the rows before that line have been stored.
    EXPECT_EQ(outcome.failure, "The part on line 3 could not be stored : BAD\n\nThe part number BAD is refused.\n\n"
                               "The load has stopped. The parts before that line have been stored.");
    // A1 and A2 are committed even though the timed commit never fired.
    EXPECT_EQ(committedParts(), 2);
    // The refused row is not left in edit.
    EXPECT_EQ(tables->Parts.state(), DatasetState::Browse);
    EXPECT_EQ(log, (QStringList{"Added   : A1", "Added   : A2"}));
}

TEST_F(PriceListLoadTest, AFileThatCannotBeReadIsToldAndNothingIsStored)
{
    struct Case {
        // The contents of the file; empty contents mean the file is not written at all.
        QByteArray contents; // empty: no file
        QString message;
    };
    const QString path = context.path("list.txt");
    const Case cases[] = {
        {{}, "Cannot open price list file : " + path},
        {QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "This file is not a text price list : " + path},
        {"A1\tx\t1\n" + QByteArray(100000, '\t'), "Line 2 of the price list is too long : " + path},
        // Beyond the first block read, where the file is first looked at.
        {QByteArray("A1\tx\t1\n").repeated(10000) + QByteArray("A3\t\0\t1\n", 8),
         "Line 10001 of the price list is not text : " + path},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        if (!c.contents.isEmpty())
            writeFile(path, c.contents);
        settings.fileName = path;
        // run() is not used here because it would write the file, so the answer queue is set
        // directly.
        answers = {LoadAnswer::All};
        const LoadOutcome outcome = load->run(settings);
        // Each failure message starts with the reason and the path, then a blank line.
        EXPECT_TRUE(outcome.failure.startsWith(c.message + "\n\n")) << c.message.toStdString() << " / " << outcome.failure.toStdString();
    }
    // The A1 in each later file finds the same stored part, so only one row remains.
    EXPECT_EQ(parts(), QStringList{"A1|x|1|0|0|0"}); // the line before the long one
}

} // namespace
} // namespace kelvane::test
