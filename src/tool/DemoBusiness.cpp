/*
 * Builds the demo working folder. MakeDemoFolder copies the example tree, creates an empty
 * database in its database sub-folder, opens that database with a scripted Ui, fills it through
 * FillDemoBusiness and closes the tables again. FillDemoBusiness inserts rows in dependency order:
 * suppliers, parts, companies with their contacts, then services with their items. It keeps the
 * index that each posted row received, so later rows can refer to earlier ones. The constant
 * tables refer to each other by zero-based position, so reordering one of them changes which rows
 * the others point at.
 */
#include "tool/DemoBusiness.h"

#include "data/DataError.h"
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "fakes/ScriptedUi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <utility>

namespace kelvane {

namespace {

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Appends and posts one row; returns its index.
int addRow(Dataset& table, FieldValues values, const char* indexField)
{
    // The fields are set between append and post, and the index field is read after post, so
    // callers get the value that the posted row holds and store it as the key that later rows use.
    table.append();
    for (const auto& [field, value] : values)
        table.setValue(QString::fromLatin1(field), value);
    table.post();
    return table.intValue(QString::fromLatin1(indexField));
}

// Joins the parts with CR LF. An empty list gives an empty text, and an empty part gives a blank
// line, as in the instructions of SV0001.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list << QString::fromUtf8(part);
    return list.join(QStringLiteral("\r\n"));
}

struct Contact {
    const char* name;
    const char* position;
    const char* telephone;
    const char* mobile;
    const char* email;
};

struct Customer {
    const char* name;
    std::initializer_list<const char*> address;
    const char* postCode;
    std::initializer_list<const char*> invoiceAddress; // empty: the address and post code
    std::initializer_list<Contact> contacts;
};

struct Supplier {
    const char* name;
    std::initializer_list<const char*> address;
    const char* postCode;
    const char* telephone;
    const char* fax;
};

struct Part {
    const char* number;
    const char* description;
    double price;
    int stock;
    int reorderLevel;
    int reorderQuantity;
    const char* unitSize;
    int supplier; // position in the supplier list
};

// Telephone numbers are from the ranges kept free for drama and examples.
const Supplier kSuppliers[] = {
    {"Ferris Valves & Controls Ltd", {"Unit 4, Canal Side Industrial Estate", "Wolverhampton"}, "WV10 6QT",
     "01632 960112", "01632 960199"},
    {"Northern Pump Distributors", {"22 Mill Lane", "Bradford"}, "BD4 7LP", "01632 960420", "01632 960421"},
    {"Clearwater Boiler Spares", {"Riverside Works, Station Road", "Stroud"}, "GL5 3AP", "01632 960644",
     "01632 960645"},
    {"Midland Electrical Wholesale", {"88 Tyburn Road", "Birmingham"}, "B24 8NB", "0121 496 0500",
     "0121 496 0501"},
};

// supplier is a zero-based position in kSuppliers: for example, CP-6M's 1 is Northern Pump
// Distributors and RT-07's 3 is Midland Electrical Wholesale.
const Part kParts[] = {
    {"GV-22", "Gate valve 22mm brass", 8.45, 24, 10, 25, "Each", 0},
    {"BV-15", "Ball valve 15mm lever handle", 5.20, 40, 15, 50, "Each", 0},
    {"TRV-15", "Thermostatic radiator valve 15mm", 14.95, 18, 10, 20, "Each", 0},
    {"PRV-3B", "Pressure relief valve 3 bar", 11.60, 6, 5, 10, "Each", 0},
    {"CP-6M", "Circulating pump 6m head", 139.00, 4, 2, 5, "Each", 1},
    {"SP-250", "Submersible drainage pump 250W", 89.50, 3, 2, 4, "Each", 1},
    {"PS-10", "Pump shaft seal kit 10mm", 12.75, 15, 6, 20, "Kit", 1},
    {"IMP-40", "Impeller 40mm bronze", 36.20, 5, 3, 6, "Each", 1},
    {"TC-600", "Thermocouple 600mm", 7.85, 22, 10, 25, "Each", 2},
    {"IE-230", "Ignition electrode", 9.40, 14, 8, 20, "Each", 2},
    {"HXG-28", "Heat exchanger gasket set", 6.30, 30, 10, 30, "Set", 2},
    {"EV-2W", "Expansion vessel 24 litre", 42.00, 2, 2, 4, "Each", 2},
    {"FS-3A", "Cartridge fuse 3A", 2.10, 12, 5, 10, "Box of 10", 3},
    {"RT-07", "Room thermostat, dial", 24.99, 7, 4, 10, "Each", 3},
};

// Services copy the first contact of their customer, so every customer that a service names needs
// at least one contact here; customers 0, 1, 2 and 4 are named by services.
const Customer kCustomers[] = {
    {"Brookside Farm",
     {"Brookside Lane", "Little Comberton", "Pershore"},
     "WR10 3EH",
     {},
     {{"Ann Brookes", "Partner", "01632 960301", "07700 900301", "ann@brooksidefarm.example"},
      {"Tom Brookes", "Farm Manager", "01632 960302", "07700 900302", "tom@brooksidefarm.example"}}},
    {"Greenacre Nursing Home",
     {"14 Worcester Road", "Malvern"},
     "WR14 1ET",
     {},
     {{"Joan Whitfield", "Matron", "01632 960410", "", "matron@greenacre.example"}}},
    {"Pershore Leisure Centre",
     {"King George's Way", "Pershore"},
     "WR10 1QU",
     {"Wychavon District Council", "Civic Centre, Queen Elizabeth Drive", "Pershore", "WR10 1PT"},
     {{"Sarah Hughes", "Facilities Officer", "01632 960520", "07700 900520", "s.hughes@wychavon.example"},
      {"Gary Lloyd", "Duty Manager", "01632 960521", "", "duty@pershoreleisure.example"}}},
    {"St Mary's Primary School",
     {"Church Street", "Upton upon Severn"},
     "WR8 0HT",
     {},
     {{"Helen Carter", "School Business Manager", "01632 960630", "", "office@stmarys-upton.example"},
      {"Dave Price", "Caretaker", "01632 960631", "07700 900631", ""}}},
    {"The Old Mill Hotel",
     {"Mill Street", "Evesham"},
     "WR11 4PJ",
     {},
     {{"Marco Bellini", "General Manager", "01632 960740", "07700 900740", "gm@oldmillhotel.example"}}},
};

// part is a zero-based position in kParts; for example, {8, 2} in SV0001 means two TC-600
// thermocouples.
struct ServiceItem {
    int part; // position in the parts list
    int quantity;
};

// customer is a zero-based position in kCustomers, so SV0001's 1 is Greenacre Nursing Home; every
// day count of 0 ends up as an empty date.
struct Service {
    const char* reference;
    int customer; // position in the customer list
    const char* orderNumber;
    const char* machines;
    const char* serialNumbers;
    int nextServiceInDays; // from the day the demo is made
    int idealInDays;       // 0: none
    int agreedInDays;      // 0: none
    std::initializer_list<const char*> instructions;
    double labourHours;
    std::initializer_list<ServiceItem> items;
};

// The next services fall due over the coming weeks, so that a search by next
// service date finds some of them at once.
const Service kServices[] = {
    {"SV0001", 1, "GNH/2231", "Gas boilers 1 and 2", "GB-44871, GB-44872", 12, 10, 11,
     {"Annual service of both boilers.", "Check the flue gas readings and record them.", "",
      "Replace the thermocouples on boiler 2."},
     2.5, {{8, 2}, {10, 1}, {9, 1}}},
    {"SV0002", 2, "WDC-88120", "Pool circulating pumps 1, 2", "NP-6M-1190, NP-6M-1191", 20, 0, 0,
     {"Quarterly pump inspection.", "Renew the shaft seal on pump 2 if it weeps."},
     1.5, {{6, 1}, {1, 2}}},
    {"SV0003", 0, "", "Grain dryer burner", "CB-7731", 45, 40, 0,
     {"Pre-harvest check of the burner and its controls."},
     1.0, {{9, 1}, {12, 1}}},
    {"SV0004", 4, "OMH-1502", "Hot water cylinder", "HW-2209", 75, 0, 0,
     {"Service the hot water cylinder and the expansion vessel."},
     2.0, {{11, 1}, {3, 1}, {13, 1}}},
};

// Copies every file under from, hidden ones included, to the same relative path under to. The
// target is built by plain concatenation, so to must end with a slash; sub-folders are found by
// the iterator, not copied as folders.
bool copyTree(const QString& from, const QString& to, QString& error)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + source.relativeFilePath(path);
        // Each file's folder is made before its copy; mkpath also succeeds when the folder already
        // exists, so many files in one folder cost nothing extra.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            error = QStringLiteral("Cannot create the folder of ") + target;
            return false;
        }
        // An existing file at the target is removed first because QFile::copy does not overwrite,
        // so copying twice into one folder still succeeds.
        QFile::remove(target);
        if (!QFile::copy(path, target)) {
            error = QStringLiteral("Cannot copy ") + path + QStringLiteral(" to ") + target;
            return false;
        }
        // The owner gets write permission on each copy because the copy takes over the source
        // file's permissions, and the files in the working folder are meant to be edited.
        QFile(target).setPermissions(QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace

void FillDemoBusiness(TDatabaseTables& tables)
{
    // supplierIndexes holds each supplier's Supplier_Index in kSuppliers order, so
    // supplierIndexes.at(p.supplier) turns a part's position into the row's key.
    std::vector<int> supplierIndexes;
    for (const Supplier& s : kSuppliers) {
        supplierIndexes.push_back(addRow(tables.Supplier,
                                         {{"Supplier_Name", QString::fromUtf8(s.name)},
                                          {"Supplier_Address", lines(s.address)},
                                          {"Supplier_PostCode", QString::fromLatin1(s.postCode)},
                                          {"Supplier_Telephone", QString::fromLatin1(s.telephone)},
                                          {"Supplier_Fax", QString::fromLatin1(s.fax)}},
                                         "Supplier_Index"));
    }
    for (const Part& p : kParts) {
        addRow(tables.Parts,
               {{"Part_Number", QString::fromLatin1(p.number)},
                {"Description", QString::fromUtf8(p.description)},
                {"Price_Per_Unit", p.price},
                {"Stock_Quantity", p.stock},
                {"Stock_Reorder_Level", p.reorderLevel},
                {"Stock_Reorder_Quantity", p.reorderQuantity},
                {"Unit_Size", QString::fromLatin1(p.unitSize)},
                {"Supplier_Index", supplierIndexes.at(p.supplier)}},
               "Part_Index");
    }
    // Part indexes are read by walking the table from first to eof; item.part positions later
    // index into this list.
    std::vector<int> partIndexes;
    for (tables.Parts.first(); !tables.Parts.eof(); tables.Parts.next())
        partIndexes.push_back(tables.Parts.intValue(QStringLiteral("Part_Index")));
    std::vector<int> companyIndexes;
    for (const Customer& c : kCustomers) {
        const QString address = lines(c.address);
        const QString postCode = QString::fromLatin1(c.postCode);
        // A customer with no invoice address gets its address followed by its post code. For
        // example, Brookside Farm's invoice address becomes its three address lines and then WR10
        // 3EH, each on a CR LF line.
        const QString invoiceAddress =
            c.invoiceAddress.size() ? lines(c.invoiceAddress) : address + QStringLiteral("\r\n") + postCode;
        const int company = addRow(tables.Company,
                                   {{"Company_Name", QString::fromUtf8(c.name)},
                                    {"Company_Address", address},
                                    {"Company_Post_Code", postCode},
                                    {"Invoice_Address", invoiceAddress}},
                                   "Company_Index");
        companyIndexes.push_back(company);
        // Each contact refers to the company row just posted through that row's Company_Index.
        for (const Contact& k : c.contacts) {
            addRow(tables.Contacts,
                   {{"Company_Index", company},
                    {"Contact_Name", QString::fromUtf8(k.name)},
                    {"Contact_Position", QString::fromUtf8(k.position)},
                    {"Contact_Telephone", QString::fromLatin1(k.telephone)},
                    {"Contact_Mobile", QString::fromLatin1(k.mobile)},
                    {"Contact_EMail", QString::fromLatin1(k.email)}},
                   "Contact_Index");
        }
    }
    // today is read once, so every date made in one run counts from the same day.
    const QDate today = QDate::currentDate();
    // A day count of 0 gives a null QVariant, which leaves the date empty. For example, SV0002's
    // ideal and agreed dates stay empty, and its next service date is today plus 20 days.
    const auto dateIn = [&today](int days) { return days ? QVariant(today.addDays(days)) : QVariant(); };
    for (const Service& s : kServices) {
        const Customer& customer = kCustomers[s.customer];
        const Contact& contact = *customer.contacts.begin();
        // The contact name and telephone are copied as text from the constant table, not read back
        // from Contacts; every service gets a labour rate of 45.0.
        const int service = addRow(tables.Services,
                                   {{"Company_Index", companyIndexes.at(s.customer)},
                                    {"Contact_Name", QString::fromUtf8(contact.name)},
                                    {"Contact_Telephone", QString::fromLatin1(contact.telephone)},
                                    {"Reference_Number", QString::fromLatin1(s.reference)},
                                    {"Order_Number", QString::fromLatin1(s.orderNumber)},
                                    {"Service_Machines", QString::fromUtf8(s.machines)},
                                    {"Service_Serial_Numbers", QString::fromLatin1(s.serialNumbers)},
                                    {"Ideal_Service_Date", dateIn(s.idealInDays)},
                                    {"Agreed_Visit_Date", dateIn(s.agreedInDays)},
                                    {"Next_Service_Date", dateIn(s.nextServiceInDays)},
                                    {"Service_Instructions", lines(s.instructions)},
                                    {"Labour_Rate", 45.0},
                                    {"Labour_Quantity", s.labourHours}},
                                   "Service_Index");
        // Each item stores the part's price from kParts as its own Price, for example 7.85 for
        // TC-600, next to the Part_Index that partIndexes gives for that position.
        for (const ServiceItem& item : s.items)
            addRow(tables.ServiceItems,
                   {{"Service_Index", service},
                    {"Part_Index", partIndexes.at(item.part)},
                    {"Quantity", item.quantity},
                    {"Price", kParts[item.part].price}},
                   "Service_Item_Index");
    }
}

QString MakeDemoFolder(const QString& examplesFolder, const QString& folder)
{
    // The target is made absolute and ends with a slash, as copyTree and the database path built
    // from it expect.
    const QString target = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString databaseFolder = target + QStringLiteral("database/");
    // Only a non-empty database sub-folder refuses the folder, and the check comes before any
    // copying, so an existing database is never touched.
    if (QFileInfo(databaseFolder).isDir() && !QDir(databaseFolder).isEmpty())
        return target + QStringLiteral(" already holds a database; choose a new folder.");
    // A missing examples folder is reported before anything is created at the target.
    if (!QFileInfo(examplesFolder).isDir())
        return QStringLiteral("The example files are missing: ") + examplesFolder;
    QString error;
    if (!QDir().mkpath(target))
        return QStringLiteral("Cannot create ") + target;
    // A copy failure returns at once with copyTree's message and leaves the files copied so far in
    // place.
    if (!copyTree(QDir(examplesFolder).absolutePath() + QLatin1Char('/'), target, error))
        return error;
    try {
        // createDatabase and the filling may throw StoreError; the catch below turns it into the
        // returned text.
        createDatabase(databaseFolder);
        // The table set warns through a Ui; nothing here asks the user anything.
        ScriptedUi ui;
        TDatabaseTables tables(ui, {databaseFolder}, target);
        // If the tables cannot be opened, the messages that the scripted Ui collected become the
        // error text, one per line.
        if (!tables.SetTablesActive(true))
            return ui.messageTexts().join(QLatin1Char('\n'));
        FillDemoBusiness(tables);
        tables.SetTablesActive(false);
    } catch (const StoreError& failure) {
        return QStringLiteral("Cannot create the demo database: ") + failure.message();
    }
    // An empty text tells the caller that the folder is ready.
    return {};
}

} // namespace kelvane
