#pragma once
// The table store: one SQLite connection over the database folder. Each table
// lives in its own file (company.db, parts.db, ...); the first file opened is
// the connection's main database and the others are attached to it, so SQL sees
// every table by its plain name. Files are opened read-write and never created.
#include "data/Schema.h"
#include "data/Statement.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <unordered_map>

struct sqlite3;

namespace kelvane {

struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Opens a connection with the sqlite3_open_v2 flags; throws StoreError.
Connection openConnection(const QString& path, int flags);
// Runs one statement that returns no rows; throws StoreError.
void execute(sqlite3* db, const QString& sql);

class Store : public QObject {
    Q_OBJECT
public:
    explicit Store(QString folder = {}, QObject* parent = nullptr);
    ~Store() override;

    // The folder of the table files, ending in '/'.
    QString folder() const { return folder_; }
    void setFolder(const QString& folder);

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_.get(); }

    // Makes the table's file part of the connection and checks that it holds
    // the table with every field of the data model and its key field as the
    // automatic key (the INTEGER PRIMARY KEY). Returns the schema name under
    // which it is attached ("main" for the first). Never creates or changes a
    // file; throws StoreError naming the file (the file is left detached).
    QString attachTable(const TableDef& table);
    bool isAttached(const QString& tableName) const;
    QString schemaOf(const QString& tableName) const;
    // True when the attached table's file could be opened for reading only
    // (the file is write-protected): nothing can be saved to it.
    bool isReadOnly(const QString& tableName) const;

    // Closes the connection; every dataset over it is closed first.
    void close();

    // A statement prepared once per connection and kept; use it through
    // StatementUse so that it is reset afterwards.
    Statement& cached(const QString& sql);
    // A statement of its own for the caller.
    std::unique_ptr<Statement> prepare(const QString& sql) const;
    // Runs one statement that returns no rows.
    void execute(const QString& sql);

    qint64 lastInsertRowId() const;

    // Tells every dataset over the table, other than origin, that its rows
    // changed (rows added, changed or deleted through another path).
    void notifyTableChanged(const QString& tableName, const QObject* origin);

signals:
    void tableChanged(const QString& tableName, const QObject* origin);
    // The connection is about to close.
    void closing();

private:
    QString attachFile(const TableDef& table, const QString& path);

    QString folder_;
    Connection db_;
    QHash<QString, QString> schemas_; // lower-case table name -> schema name
    QSet<QString> readOnly_;          // lower-case names of read-only tables
    std::unordered_map<QString, std::unique_ptr<Statement>> cache_;
};

// A transaction that rolls back in its destructor unless committed. Nests:
// an inner one is a savepoint of the outer.
class Transaction {
public:
    explicit Transaction(Store& store);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Store& store_;
    bool done_ = false;
};

// Quotes an SQL identifier.
QString quoteIdentifier(const QString& name);

} // namespace kelvane
