#pragma once
// TDatabaseTables: the one data module. It owns every table and query with its
// data source, knows the database folder and the development switch, opens and
// closes the tables together, deletes the dependants of deleted rows, and checks
// and removes stock.
#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Store.h"
#include "data/Table.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace kelvane {

class Ui;

class TDatabaseTables : public QObject {
    Q_OBJECT
public:
    // Reads the command line: "/d" in any case sets DevelopmentMode; any other
    // argument names the database folder (the last one wins). Without one the
    // folder is workingFolder + "database/". Nothing is opened.
    TDatabaseTables(Ui& ui, const QStringList& arguments, const QString& workingFolder,
                    QObject* parent = nullptr);
    ~TDatabaseTables() override;

    // The folder of the tables, ending in '/'; its case is kept.
    QString DatabaseFolder() const { return databaseFolder_; }
    bool DevelopmentMode() const { return developmentMode_; }

    // The files that make up a database, in order.
    static const QStringList& DatabaseFiles();
    // True when folder holds every file of DatabaseFiles; warns about the first
    // missing one only.
    bool DatabaseFilesPresent(const QString& folder);

    // Opens or closes every table and query in the fixed order; on a failure
    // warns naming the component and the cause and leaves the later ones as
    // they were. Returns false when one failed. Opened tables whose files are
    // read-only are named in a warning of their own; they open for reading.
    bool SetTablesActive(bool active);
    bool tablesActive() const;

    // Sets the item list's filter to its link field = parentIndex and re-runs it.
    void FilterItemList(Query& itemList, int parentIndex);

    // Stock of a document's item list (ServiceItemsList or QuoteItemsList);
    // implemented in TDatabaseTablesStock.cpp. RemoveStock is false when it
    // failed part way (the user has been told).
    bool CheckStock(Query& items, bool show);
    bool RemoveStock(Query& items);

    // The data source of that name ("PartsDataSource"); null when unknown.
    // Windows name their controls' data sources this way in their .ui files.
    DataSource* findDataSource(const QString& name);

    Store& store() { return *store_; }
    Ui& ui() { return ui_; }

private:
    // Every table and query in the order they are opened and closed.
    std::vector<Dataset*> activationOrder();
    // Every data source with its name.
    std::vector<std::pair<DataSource*, const char*>> namedDataSources();
    void warnAboutReadOnlyFiles();

    Ui& ui_;
    QString databaseFolder_;
    bool developmentMode_ = false;
    std::unique_ptr<Store> store_;

public:
    // Tables, in the data model's names.
    Table Company;
    Table Contacts;
    Table Supplier;
    Table Parts;
    Table Services;
    Table ServiceItems;
    Table QuotesAndInvoices;
    Table QuoteInvoiceItems;
    Table PurchaseOrders;
    Table POItems;
    // Item lists and the part pick list.
    Query ServiceItemsList;
    Query QuoteItemsList;
    Query POItemsList;
    Query PartList;
    // Data sources.
    DataSource CompanyDataSource;
    DataSource DataSourceContacts;
    DataSource DataSourceSupplier;
    DataSource PartsDataSource;
    DataSource DataSourceServices;
    DataSource DataSourceServiceItems;
    DataSource QuotesAndInvoicesDataSet;
    DataSource QuoteInvoiceItemsDataSource;
    DataSource dsPurchaseOrders;
    DataSource dsPOItems;
    DataSource DataSourceServiceItemsList;
    DataSource DataSourceQuoteItemsList;
};

} // namespace kelvane
