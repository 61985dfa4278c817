// Price-list import benchmark: a price list of 100,000 lines loaded for one
// supplier with the answer All, half of its part numbers new and half already
// in the catalogue, with "Update Unit Price && Description". The load runs the
// program's own load (file reading, splitting, the look-ups and posts through
// the data module, batched commits, the log) and is set beside the floor: the
// same look-ups, inserts and updates made by plain SQLite statements in one
// transaction on the same database, with the lines already split. A third
// figure is the same load through the load window itself (offscreen): its
// gauge, its log with every file line, its event pump.
#include "data/Schema.h"
#include "data/Store.h"
#include "data/TDatabaseTables.h"
#include "platform/Ui.h"
#include "records/LoadLog.h"
#include "records/PriceListLoad.h"
#include "records/TDBLoadConfirm.h"
#include "records/TLoadDatabaseForm.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/HelpViewer.h"
#include "platform/LinuxDrives.h"
#include "ui/QtPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace kelvane;

namespace {

// The number of lines in the price list. The catalogue holds only the even numbers 2..Lines, so
// Lines/2 lines update existing parts and Lines/2 add new ones. The outcome test and check() both
// expect exactly Lines/2 of each, which needs Lines to be even.
constexpr int Lines = 100000;
// The number of runs used when KELVANE_BENCH_RUNS is not set. Each reported figure is the smallest
// over all runs.
constexpr int DefaultRuns = 3;
// The supplier being loaded. check() hard-codes Supplier_Index = 1 in its SQL, and the window run
// picks combo entry Supplier - 1, so both depend on this value.
constexpr int Supplier = 1;

// Every question is answered without blocking: message() prints the text to stderr and returns Ok,
// and every chooser, input or print dialog returns nothing, false or Cancel.
class SilentUi : public Ui {
public:
    Button message(MessageKind, const QString& text, Buttons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Ok;
    }
    void beep(BeepKind) override {}
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }
    bool printerSetup(Printer&) override { return false; }
    std::optional<PrintChoice> printDialog(Printer&) override { return {}; }
    void setBusy(bool) override {}
    void processEvents() override {}
    ModalResult runModal(FormBase&) override { return ModalResult::Cancel; }
};

// Runs the windows as the program does, without showing them to anyone: the
// file chooser answers with the price list, the confirmation window with All,
// and the event pump runs Qt's events.
class WindowUi : public SilentUi {
public:
    QString file;
    // Answers the file chooser with the path set in file. That field must be filled before the
    // window's file button is clicked.
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return file; }
    void processEvents() override { QCoreApplication::processEvents(); }
    // Shows and activates the form instead of blocking on it. Only the load confirmation gets a
    // click, on its All button; every form then returns whatever modal result it holds at that
    // point.
    ModalResult runModal(FormBase& form) override
    {
        form.showForm();
        form.activateForm();
        if (form.objectName() == QLatin1String("DBLoadConfirm"))
            form.findChild<QAbstractButton*>(QStringLiteral("bbAll"))->click();
        return form.modalResult();
    }
};

// The part number is "PN" followed by the number zero-padded to seven digits, so 42 gives
// "PN0000042". The catalogue, the file and the floor all build numbers this way, so they match.
QString partNumber(int i)
{
    return QStringLiteral("PN%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Runs SQL that returns no rows. On any error it prints the statement and SQLite's message and
// ends the program with exit code 1, so a broken setup is never timed.
void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
        std::exit(1);
    }
}

// The catalogue before the load: the even part numbers for the supplier (the
// ones the list updates) and the same numbers for a second supplier.
void populate(const QString& folder)
{
    // createDatabase lays out the empty files. Only parts.db and supplier.db are filled here.
    createDatabase(folder);
    Connection db = openConnection(folder + QStringLiteral("parts.db"), SQLITE_OPEN_READWRITE);
    // All 100,000 catalogue inserts go in one transaction, which keeps the setup short.
    run(db.get(), "BEGIN");
    Statement part(db.get(), QStringLiteral("INSERT INTO Parts (Part_Number, Description, Price_Per_Unit, "
                                            "Stock_Quantity, Stock_Reorder_Level, Stock_Reorder_Quantity, "
                                            "Unit_Size, Supplier_Index) VALUES (?1, ?2, 1.0, 5, 2, 10, 'each', ?3)"));
    // Both suppliers get the same part numbers, so a look-up must match on supplier as well as on
    // number. Supplier 2's copies must stay untouched, and check() counts supplier 1 only.
    for (int supplier : {Supplier, Supplier + 1}) {
        for (int i = 2; i <= Lines; i += 2) {
            part.bindText(1, partNumber(i));
            part.bindText(2, QStringLiteral("Old description %1").arg(i));
            part.bindInt64(3, supplier);
            part.run();
        }
    }
    run(db.get(), "COMMIT");
    Connection suppliers = openConnection(folder + QStringLiteral("supplier.db"), SQLITE_OPEN_READWRITE);
    // Two supplier rows, so that the load window's supplier list has entries to choose from.
    run(suppliers.get(), "INSERT INTO supplier (Supplier_Name) VALUES ('Bench Supplies'), ('Other Supplies')");
}

// One split price-list line, as the floor binds it. The description is held in the form that
// check() expects to find in the database.
struct Line {
    QString number, description;
    double price;
};

// Writes the price list file and returns the same lines already split. This lets the floor skip
// file reading and splitting.
std::vector<Line> priceList(const QString& path)
{
    std::vector<Line> lines;
    QByteArray text;
    for (int i = 1; i <= Lines; ++i) {
        // For i = 7 the file line holds "PN0000007", "Description  of part   7" with its runs of
        // spaces, and the price 2.5 + 7 = 9.50. The returned line instead carries "Description,of
        // part,7", which is the text check() requires the load to have stored.
        Line line{partNumber(i), QStringLiteral("Description  of part   %1").arg(i), 2.5 + i % 100};
        // The fields are separated by tabs, each line ends in CR LF, and the price is written with
        // two decimals.
        text += line.number.toUtf8() + '\t' + line.description.toUtf8() + '\t'
                + QByteArray::number(line.price, 'f', 2) + "\r\n";
        line.description = QStringLiteral("Description,of part,%1").arg(i);
        lines.push_back(line);
    }
    QFile file(path);
    // A failed open or a short write ends the program, so no run uses a partial list.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::exit(1);
    return lines;
}

// The processor time the program has used, in milliseconds: on a machine
// shared with other work it shows what the load itself costs.
double cpuMilliseconds()
{
    // CLOCK_PROCESS_CPUTIME_ID counts the processor time of every thread in the process, not wall
    // time.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Each run has to start from the untouched catalogue because the loads change it. The work folder
// is deleted and recreated, then each top-level file is copied across; any failed copy ends the
// program.
void copyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + name, to + name))
            std::exit(1);
}

// Runs a one-value query on a fresh read-only connection. It returns the first column of the first
// row, or -1 when there is no row.
qint64 count(const QString& folder, const char* sql)
{
    Connection db = openConnection(folder + QStringLiteral("parts.db"), SQLITE_OPEN_READONLY);
    Statement statement(db.get(), QString::fromLatin1(sql));
    return statement.step() ? statement.int64(0) : -1;
}

// A correct result leaves supplier 1 with Lines parts: 50,000 existing plus 50,000 added. It also
// needs exactly Lines/2 rows that carry the new description and still have populate's
// Stock_Quantity of 5. That proves the updates replaced the description but left the stock alone.
void check(const QString& folder, const char* what)
{
    const qint64 parts = count(folder, "SELECT COUNT(*) FROM Parts WHERE Supplier_Index = 1");
    const qint64 updated = count(folder, "SELECT COUNT(*) FROM Parts WHERE Supplier_Index = 1 "
                                         "AND Description LIKE 'Description,of part,%' AND Stock_Quantity = 5");
    if (parts != Lines || updated != Lines / 2) {
        std::fprintf(stderr, "%s: %lld parts, %lld updated\n", what, parts, updated);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the window run without a display, unless the caller has already
    // chosen a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The temporary folder is removed on exit. base keeps the catalogue as populate built it, and
    // work is recopied from it before each of the three loads.
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/base/");
    const QString work = dir.path() + QStringLiteral("/database/");
    const QString listPath = dir.path() + QStringLiteral("/pricelist.txt");
    std::printf("Building the catalogue and a price list of %d lines in %s ...\n", Lines, qPrintable(dir.path()));
    std::fflush(stdout);
    populate(base);
    // The list is split once, outside every timing.
    const std::vector<Line> lines = priceList(listPath);

    // KELVANE_BENCH_RUNS sets how many runs the best is taken of.
    const int runs = qEnvironmentVariableIsSet("KELVANE_BENCH_RUNS") ? qEnvironmentVariableIntValue("KELVANE_BENCH_RUNS")
                                                                      : DefaultRuns;
    // Every best value starts very high, so the first run always replaces it.
    double load = 1e18, floor = 1e18, loadCpu = 1e18, floorCpu = 1e18, window = 1e18, windowCpu = 1e18;
    // At least one run takes place, even when the variable is zero, negative or not a number.
    // qEnvironmentVariableIntValue gives 0 for the last case.
    for (int r = 0; r < std::max(1, runs); ++r) {
        copyFolder(base, work);
        {
            SilentUi ui;
            // The tables are opened on the fresh copy, and opening them happens before the timer
            // starts.
            TDatabaseTables tables(ui, {work}, dir.path() + QLatin1Char('/'));
            if (!tables.SetTablesActive(true))
                return 1;
            LoadValues values;
            PriceListLoad priceLoad(tables.Parts, values);
            LoadLog log;
            // Every confirmation is answered All. The event hook first drains the log with take()
            // and then pumps the Ui's events, which SilentUi ignores.
            priceLoad.confirm = [] { return LoadAnswer::All; };
            priceLoad.log = [&log](const QString& line) { log.add(line); };
            priceLoad.processEvents = [&ui, &log] {
                log.take();
                ui.processEvents();
            };
            LoadSettings settings;
            settings.fileName = listPath;
            settings.supplierIndex = Supplier;
            settings.update = UpdateOption::UnitPriceAndDescription;
            QElapsedTimer timer;
            // Both clocks are read right before run() and right after it, so only the load itself
            // is measured.
            const double cpu = cpuMilliseconds();
            timer.start();
            const LoadOutcome outcome = priceLoad.run(settings);
            load = std::min(load, timer.nsecsElapsed() / 1e6);
            loadCpu = std::min(loadCpu, cpuMilliseconds() - cpu);
            // The run counts only if the load reports no failure and exactly Lines/2 lines added
            // and Lines/2 updated. Otherwise the benchmark exits with 1.
            if (!outcome.failure.isEmpty() || outcome.added != Lines / 2 || outcome.updated != Lines / 2) {
                std::fprintf(stderr, "load: %s (%d added, %d updated)\n", qPrintable(outcome.failure),
                             outcome.added, outcome.updated);
                return 1;
            }
            // The tables are closed before check() opens its own connection to the same file.
            tables.SetTablesActive(false);
        }
        check(work, "load");

        copyFolder(base, work);
        {
            WindowUi ui;
            ui.file = listPath;
            SystemClock clock;
            RecordingHelpViewer help;
            QtPrinter printer(ui);
            LinuxDrives drives;
            // The window run builds the program's full context around the Ui, which answers the
            // file chooser and the confirmation.
            Context context{ui, clock, help, printer, drives, {}, dir.path() + QLatin1Char('/'), {}, {}, {}};
            TDatabaseTables tables(ui, {work}, dir.path() + QLatin1Char('/'));
            // The tables and the confirmation are registered so the windows can find them. Both
            // are cleared again before the block ends, because they are destroyed before context
            // is.
            context.objects.set(&tables);
            TLoadDatabaseForm loadWindow(context);
            TDBLoadConfirm confirmation(context);
            context.objects.set(&confirmation);
            if (!tables.SetTablesActive(true))
                return 1;
            loadWindow.showForm();
            // Clicking the file button makes the window ask ui.openFileName, which returns
            // listPath.
            loadWindow.findChild<QAbstractButton*>(QStringLiteral("sbFilename"))->click();
            // The combo selection and the Supplier table are both set to the same supplier before
            // the load.
            loadWindow.findChild<QComboBox*>(QStringLiteral("dbcbSupplier"))->setCurrentIndex(Supplier - 1);
            tables.Supplier.moveTo(Supplier);
            loadWindow.findChild<QAbstractButton*>(QStringLiteral("rbUpdateUnitPriceAndDescription"))->click();
            QElapsedTimer timer;
            const double cpu = cpuMilliseconds();
            timer.start();
            // The load runs inside this click, including the confirmation's runModal and every
            // event pump. Only the click is timed.
            loadWindow.findChild<QAbstractButton*>(QStringLiteral("bbLoad"))->click();
            window = std::min(window, timer.nsecsElapsed() / 1e6);
            windowCpu = std::min(windowCpu, cpuMilliseconds() - cpu);
            loadWindow.closeForm(ModalResult::Ok);
            context.objects.set<TDBLoadConfirm>(nullptr);
            context.objects.set<TDatabaseTables>(nullptr);
            tables.SetTablesActive(false);
        }
        check(work, "window");

        copyFolder(base, work);
        {
            Connection db = openConnection(work + QStringLiteral("parts.db"), SQLITE_OPEN_READWRITE);
            // A rollback journal with full syncing means the floor's single commit is written with
            // full durability.
            run(db.get(), "PRAGMA journal_mode=DELETE");
            run(db.get(), "PRAGMA synchronous=FULL");
            QElapsedTimer timer;
            const double cpu = cpuMilliseconds();
            timer.start();
            // The transaction and the preparing of all three statements fall inside the timing.
            run(db.get(), "BEGIN");
            // If the number appears more than once for the supplier, ordering by Part_Index with
            // LIMIT 1 picks the lowest key.
            Statement find(db.get(), QStringLiteral("SELECT Part_Index FROM Parts WHERE Part_Number = ?1 "
                                                    "AND Supplier_Index = ?2 ORDER BY Part_Index LIMIT 1"));
            Statement update(db.get(), QStringLiteral("UPDATE Parts SET Price_Per_Unit = ?1, Description = ?2 "
                                                      "WHERE Part_Index = ?3"));
            Statement insert(db.get(), QStringLiteral("INSERT INTO Parts (Part_Number, Description, Price_Per_Unit, "
                                                      "Stock_Quantity, Stock_Reorder_Level, Stock_Reorder_Quantity, "
                                                      "Supplier_Index) VALUES (?1, ?2, ?3, 0, 0, 0, ?4)"));
            for (const Line& line : lines) {
                find.bindText(1, line.number);
                find.bindInt64(2, Supplier);
                // A row means the part exists: PN0000002 is updated, while PN0000001 finds nothing
                // and is inserted. find is reset before the write in both branches, so its read is
                // finished first.
                if (find.step()) {
                    const qint64 key = find.int64(0);
                    find.reset();
                    update.bind(1, line.price);
                    update.bindText(2, line.description);
                    update.bindInt64(3, key);
                    update.run();
                } else {
                    find.reset();
                    // New parts get a stock of 0, so check() cannot mistake them for updated rows,
                    // which keep a stock of 5.
                    insert.bindText(1, line.number);
                    insert.bindText(2, line.description);
                    insert.bind(3, line.price);
                    insert.bindInt64(4, Supplier);
                    insert.run();
                }
            }
            run(db.get(), "COMMIT");
            floor = std::min(floor, timer.nsecsElapsed() / 1e6);
            floorCpu = std::min(floorCpu, cpuMilliseconds() - cpu);
        }
        check(work, "floor");
    }

    // The ratio compares the best elapsed load with the best elapsed floor.
    const double ratio = load / floor;
    std::printf("\n%-34s %10s %10s %8s %12s %8s\n", "100,000 lines, All, half new", "load ms", "floor ms", "ratio",
                "window ms", "ratio");
    std::printf("%-34s %10.0f %10.0f %8.2f %12.0f %8.2f\n", "elapsed", load, floor, ratio, window, window / floor);
    std::printf("%-34s %10.0f %10.0f %8.2f %12.0f %8.2f\n", "processor time", loadCpu, floorCpu, loadCpu / floorCpu,
                windowCpu, windowCpu / floorCpu);
    // The targets are only reported. The exit code is 0 whether they are met or not; only failed
    // loads or checks return 1.
    const bool met = load < 4000.0 && ratio <= 20.0;
    std::printf("\nTargets (elapsed load < 4000 ms, ratio <= 20): %s\n", met ? "met" : "NOT met");
    return 0;
}
