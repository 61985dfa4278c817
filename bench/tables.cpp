// Table store benchmark: a database of 100,000 parts, 20,000 companies with
// 40,000 contacts and 50,000 service items, and the operations the windows
// lean on, each timed through the data module and through plain SQLite
// statements doing the same work (the floor).
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace kelvane;

namespace {

// There are 100,000 parts, spread over the suppliers by part number.
constexpr int PartCount = 100000;
constexpr int SupplierCount = 50;
constexpr int CompanyCount = 20000;
constexpr int ContactsPerCompany = 2;
// ServiceCount × ItemsPerService gives 50,000 service items. Every service gets exactly
// ItemsPerService of them, which the filter figure checks.
constexpr int ServiceCount = 10000;
constexpr int ItemsPerService = 5;
// The number of look-ups timed in each locate and filter figure.
constexpr int Lookups = 1000;
// The number of times each figure is run; best() keeps the shortest.
constexpr int Runs = 5;

// A Ui that shows nothing: the benchmark reports failures itself.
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

QString partNumber(int i)
{
    return QStringLiteral("PN%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The company name has the number zero-padded to five digits, so 42 gives "Company 00042 Ltd".
// populate and the look-ups build names the same way.
QString companyName(int i)
{
    return QStringLiteral("Company %1 Ltd").arg(i, 5, 10, QLatin1Char('0'));
}

void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
        std::exit(1);
    }
}

// Plain SQLite: the ten files on one connection, as the store opens them.
Connection openPlain(const QString& folder)
{
    Connection db = openConnection(folder + QStringLiteral("company.db"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    for (const auto& table : schemaTables()) {
        if (table.fileName == QLatin1String("company.db"))
            continue;
        Statement attach(db.get(), QStringLiteral("ATTACH DATABASE ?1 AS ?2"));
        attach.bindText(1, folder + table.fileName);
        attach.bindText(2, table.fileName.section(QLatin1Char('.'), 0, 0).toLower());
        attach.run();
    }
    return db;
}

void populate(const QString& folder)
{
    createDatabase(folder);
    Connection db = openPlain(folder);
    // The fixed seed builds the same database on every run of the program.
    std::mt19937 random(7);
    run(db.get(), "BEGIN");
    {
        Statement s(db.get(), QStringLiteral("INSERT INTO supplier (Supplier_Name) VALUES (?1)"));
        for (int i = 1; i <= SupplierCount; ++i) {
            s.bindText(1, QStringLiteral("Supplier %1").arg(i));
            s.run();
        }
    }
    {
        Statement s(db.get(), QStringLiteral("INSERT INTO Parts (Part_Number, Description, Price_Per_Unit, "
                                             "Stock_Quantity, Stock_Reorder_Level, Stock_Reorder_Quantity, "
                                             "Unit_Size, Supplier_Index) VALUES (?1, ?2, ?3, ?4, 5, 10, 'each', ?5)"));
        for (int i = 1; i <= PartCount; ++i) {
            s.bindText(1, partNumber(i));
            s.bindText(2, QStringLiteral("Description of part number %1").arg(i));
            // For part i the price is 1.25 + i % 100, the stock is i % 50 and the supplier is 1 +
            // i % SupplierCount, so part 7 goes to supplier 8. The part look-ups use the same
            // formula, so each one finds a row.
            s.bind(3, 1.25 + i % 100);
            s.bindInt64(4, i % 50);
            s.bindInt64(5, 1 + i % SupplierCount);
            s.run();
        }
    }
    {
        std::vector<int> order(CompanyCount);
        for (int i = 0; i < CompanyCount; ++i)
            order[i] = i + 1;
        // Companies are inserted in shuffled order, so their keys do not follow name order. A
        // look-up by name therefore cannot lean on key order.
        std::shuffle(order.begin(), order.end(), random);
        Statement company(db.get(), QStringLiteral("INSERT INTO company (Company_Name, Company_Address, "
                                                   "Company_Post_Code) VALUES (?1, ?2, ?3)"));
        Statement contact(db.get(), QStringLiteral("INSERT INTO contacts (Company_Index, Contact_Name, "
                                                   "Contact_Telephone) VALUES (?1, ?2, '01234 567890')"));
        for (int i : order) {
            company.bindText(1, companyName(i));
            company.bindText(2, QStringLiteral("%1 High Street\r\nSometown").arg(i));
            company.bindText(3, QStringLiteral("AB%1 1CD").arg(i % 100));
            company.run();
            // The key of the company just inserted, which its contacts refer to.
            const qint64 key = sqlite3_last_insert_rowid(db.get());
            for (int c = 0; c < ContactsPerCompany; ++c) {
                contact.bindInt64(1, key);
                contact.bindText(2, QStringLiteral("Contact %1/%2").arg(i).arg(c));
                contact.run();
            }
        }
    }
    {
        Statement service(db.get(), QStringLiteral("INSERT INTO services (Company_Index, Reference_Number) "
                                                   "VALUES (?1, ?2)"));
        Statement item(db.get(), QStringLiteral("INSERT INTO serviceitems (Service_Index, Part_Index, Quantity, "
                                                "Price) VALUES (?1, ?2, ?3, 2.5)"));
        std::uniform_int_distribution<int> part(1, PartCount);
        for (int i = 1; i <= ServiceCount; ++i) {
            // Service i belongs to company 1 + i % CompanyCount. Its five items refer to random
            // parts and have quantities 1 to 5.
            service.bindInt64(1, 1 + i % CompanyCount);
            service.bindText(2, QStringLiteral("S%1").arg(i));
            service.run();
            const qint64 key = sqlite3_last_insert_rowid(db.get());
            for (int n = 0; n < ItemsPerService; ++n) {
                item.bindInt64(1, key);
                item.bindInt64(2, part(random));
                item.bindInt64(3, 1 + n);
                item.run();
            }
        }
    }
    run(db.get(), "COMMIT");
}

// The best of several runs, in milliseconds.
double best(const std::function<void()>& work)
{
    double result = 1e18;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

// One row of the report: an operation's best time through the data module and through plain SQL.
struct Figure {
    const char* name;
    double store;
    double floor;
};

// Draws count values from 1..upTo with a fixed seed, and repeats are possible. The store and floor
// loops of a figure share one list, so both look up the same values.
std::vector<int> sample(int count, int upTo, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(1, upTo);
    std::vector<int> values(static_cast<size_t>(count), 0);
    for (auto& v : values)
        v = pick(random);
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // KELVANE_BENCH_KEEP=1 keeps the database for a closer look afterwards.
    if (qEnvironmentVariableIsSet("KELVANE_BENCH_KEEP"))
        dir.setAutoRemove(false);
    const QString folder = dir.path() + QStringLiteral("/database/");
    std::printf("Building the database in %s ...\n", qPrintable(folder));
    std::fflush(stdout);
    populate(folder);

    SilentUi ui;
    TDatabaseTables tables(ui, {folder}, dir.path() + QLatin1Char('/'));
    std::vector<Figure> figures;
    // Each read value is added into a volatile, so the reads cannot be dropped as unused.
    volatile qint64 sink = 0;

    // Opening every table and query.
    {
        // Each store run opens every table and closes it again; a failure to open ends the
        // program.
        const double store = best([&] {
            if (!tables.SetTablesActive(true))
                std::exit(1);
            tables.SetTablesActive(false);
        });
        // The floor opens the plain connection inside the timing. It reads each table's key column
        // in the table's order, by key when the key is ordered and otherwise by orderBy, and then
        // reads six Parts columns row by row.
        const double floor = best([&] {
            Connection db = openPlain(folder);
            for (const auto& table : schemaTables()) {
                Statement keys(db.get(), QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                             .arg(table.keyField(), table.name,
                                                  table.keyOrdered() ? table.keyField() : table.orderBy));
                while (keys.step())
                    sink = sink + keys.int64(0);
            }
            Statement parts(db.get(), QStringLiteral("SELECT Part_Number, Description, Price_Per_Unit, "
                                                     "Stock_Quantity, Part_Index, Supplier_Index FROM Parts "
                                                     "ORDER BY Part_Index"));
            while (parts.step())
                for (int c = 0; c < 6; ++c)
                    sink = sink + parts.value(c).isNull();
        });
        figures.push_back({"open all tables (SetTablesActive)", store, floor});
    }

    // The tables stay open for every remaining figure.
    tables.SetTablesActive(true);

    // A full forward scan of Parts reading Part_Number.
    {
        const double store = best([&] {
            Table& parts = tables.Parts;
            parts.first();
            while (!parts.eof()) {
                sink = sink + parts.value(QStringLiteral("Part_Number")).toString().size();
                parts.next();
            }
        });
        const double floor = best([&] {
            // The floor uses the store's own connection handle, so both sides read through the
            // same connection.
            Statement scan(tables.store().handle(), QStringLiteral("SELECT Part_Number FROM Parts ORDER BY Part_Index"));
            while (scan.step())
                sink = sink + scan.text(0).size();
        });
        figures.push_back({"scan Parts reading Part_Number", store, floor});
    }

    // Locate a part by number and supplier.
    {
        const auto parts = sample(Lookups, PartCount, 11);
        const QStringList fields{QStringLiteral("Part_Number"), QStringLiteral("Supplier_Index")};
        // Each sampled part is looked up by number and by the supplier that populate gave it. A
        // miss ends the program.
        const double store = best([&] {
            for (int i : parts)
                if (!tables.Parts.locate(fields, {partNumber(i), 1 + i % SupplierCount}))
                    std::exit(1);
        });
        const double floor = best([&] {
            // The statement is prepared once per run and reset after each look-up, so only binding
            // and stepping are repeated.
            Statement find(tables.store().handle(),
                           QStringLiteral("SELECT Part_Index FROM Parts WHERE Part_Number = ?1 AND Supplier_Index = ?2 "
                                          "ORDER BY Part_Index LIMIT 1"));
            for (int i : parts) {
                find.bindText(1, partNumber(i));
                find.bindInt64(2, 1 + i % SupplierCount);
                if (!find.step())
                    std::exit(1);
                sink = sink + find.int64(0);
                find.reset();
            }
        });
        figures.push_back({"locate part (number, supplier) x1000", store, floor});
    }

    // Locate a company by name.
    {
        const auto companies = sample(Lookups, CompanyCount, 13);
        // A name missing from the table ends the program. Each sampled number names an existing
        // company.
        const double store = best([&] {
            for (int i : companies)
                if (!tables.Company.locate(QStringLiteral("Company_Name"), companyName(i)))
                    std::exit(1);
        });
        const double floor = best([&] {
            // The best plain SQL can do: the company order's index (no case)
            // finds the candidates, the exact comparison picks the row.
            Statement find(tables.store().handle(),
                           QStringLiteral("SELECT Company_Index FROM company WHERE Company_Name = ?1 COLLATE NOCASE "
                                          "AND Company_Name = ?1 LIMIT 1"));
            for (int i : companies) {
                find.bindText(1, companyName(i));
                if (!find.step())
                    std::exit(1);
                sink = sink + find.int64(0);
                find.reset();
            }
        });
        figures.push_back({"locate company by name x1000", store, floor});
    }

    // Filter the service item list to one service (5 items).
    {
        const auto services = sample(Lookups, ServiceCount, 17);
        // Each filter must leave exactly ItemsPerService records in the list, or the program
        // exits.
        const double store = best([&] {
            for (int i : services) {
                tables.FilterItemList(tables.ServiceItemsList, i);
                if (tables.ServiceItemsList.recordCount() != ItemsPerService)
                    std::exit(1);
            }
        });
        const double floor = best([&] {
            // The floor joins the items to their parts and reads the seven columns that the
            // filtered list carries.
            Statement list(tables.store().handle(),
                           QStringLiteral("SELECT parts.Part_Number, serviceitems.Quantity, serviceitems.Price, "
                                          "parts.Stock_Quantity, serviceitems.Service_Index, serviceitems.Part_Index, "
                                          "serviceitems.Service_Item_Index FROM serviceitems, parts "
                                          "WHERE serviceitems.Part_Index = parts.Part_Index "
                                          "AND serviceitems.Service_Index = ?1 ORDER BY serviceitems.Service_Item_Index"));
            for (int i : services) {
                list.bindInt64(1, i);
                int rows = 0;
                while (list.step()) {
                    for (int c = 0; c < 7; ++c)
                        sink = sink + list.value(c).isNull();
                    ++rows;
                }
                list.reset();
                if (rows != ItemsPerService)
                    std::exit(1);
            }
        });
        figures.push_back({"FilterItemList (5 items) x1000", store, floor});
    }
    // The tables are closed before the report is printed.
    tables.SetTablesActive(false);

    std::printf("\n%-40s %12s %12s %8s\n", "operation", "store ms", "floor ms", "ratio");
    bool met = true;
    for (const auto& f : figures) {
        // A floor time of 0 gives a ratio of 0 instead of a division by zero.
        const double ratio = f.floor > 0 ? f.store / f.floor : 0;
        std::printf("%-40s %12.2f %12.2f %8.2f\n", f.name, f.store, f.floor, ratio);
        met = met && ratio <= 5.0;
    }
    // The first figure is the opening one, since it was pushed first, and it must stay under 300
    // ms. The result is only printed: the program returns 0 either way.
    met = met && figures.front().store < 300.0;
    std::printf("\nTargets (every ratio <= 5, opening < 300 ms): %s\n", met ? "met" : "NOT met");
    return 0;
}
