#include "data/Store.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace kelvane {

void ConnectionCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

Connection openConnection(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    Connection connection(raw);
    if (rc != SQLITE_OK) {
        QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw StoreError(rc, message + QStringLiteral(" (") + path + QLatin1Char(')'));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    return connection;
}

void execute(sqlite3* db, const QString& sql)
{
    Statement statement(db, sql);
    statement.run();
}

QString quoteIdentifier(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

namespace {

// The file as an SQLite URI that opens it read-write and fails when it does
// not exist (never creates it).
QString readWriteUri(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

// Checks that the schema holds the table with every field of the data model.
// Reading the schema also proves the file is an SQLite database.
void verifyTable(Store& store, const QString& schema, const TableDef& table)
{
    const QString file = store.folder() + table.fileName;
    {
        auto statement = store.prepare(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                      "AND name = ?1 COLLATE NOCASE")
                                           .arg(quoteIdentifier(schema)));
        statement->bindText(1, table.name);
        if (!statement->step())
            throw StoreError(SQLITE_ERROR, QStringLiteral("The file %1 holds no table %2.").arg(file, table.name));
    }
    auto info = store.prepare(QStringLiteral("PRAGMA %1.table_info(%2)")
                                  .arg(quoteIdentifier(schema), quoteIdentifier(table.name)));
    QStringList present;
    QStringList keyColumns;
    QString keyType;
    while (info->step()) {
        const QString name = info->text(1).toLower();
        present << name;
        if (info->int64(5) > 0) {
            keyColumns << name;
            keyType = info->text(2);
        }
    }
    for (const auto& field : table.fields)
        if (!present.contains(field.name.toLower()))
            throw StoreError(SQLITE_ERROR,
                             QStringLiteral("The table %1 in %2 has no field %3.").arg(table.name, file, field.name));
    // Only a column declared exactly INTEGER PRIMARY KEY is given its value by
    // SQLite when a row is added; with any other key new rows get no index.
    const bool automaticKey = keyColumns == QStringList{table.keyField().toLower()}
                              && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    if (!automaticKey)
        throw StoreError(SQLITE_ERROR,
                         QStringLiteral("The table %1 in %2 has no automatic key: %3 is not its INTEGER PRIMARY KEY.")
                             .arg(table.name, file, table.keyField()));
}

} // namespace

Store::Store(QString folder, QObject* parent) : QObject(parent)
{
    setFolder(folder);
}

Store::~Store()
{
    close();
}

void Store::setFolder(const QString& folder)
{
    folder_ = folder;
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

bool Store::isAttached(const QString& tableName) const
{
    return schemas_.contains(tableName.toLower());
}

QString Store::schemaOf(const QString& tableName) const
{
    return schemas_.value(tableName.toLower());
}

QString Store::attachTable(const TableDef& table)
{
    const QString key = table.name.toLower();
    if (schemas_.contains(key))
        return schemas_.value(key);
    const QString path = folder_ + table.fileName;
    // SQLite would take an empty or missing file for a new database; refuse
    // before it is asked, so that nothing is ever created in the folder. A
    // folder of that name is no table either.
    if (!QFileInfo(path).isFile())
        throw StoreError(SQLITE_CANTOPEN, QStringLiteral("Cannot find the database file %1.").arg(path));
    try {
        return attachFile(table, path);
    } catch (const StoreError& error) {
        // SQLite's own words ("file is not a database") do not say which file.
        if (error.message().contains(path))
            throw;
        throw StoreError(error.code(), path + QStringLiteral(": ") + error.message(), error.sql());
    }
}

QString Store::attachFile(const TableDef& table, const QString& path)
{
    const QString key = table.name.toLower();
    QString schema;
    if (!db_) {
        // One thread uses the connection: no per-call locking.
        db_ = openConnection(readWriteUri(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
        schema = QStringLiteral("main");
        try {
            verifyTable(*this, schema, table);
        } catch (...) {
            db_.reset();
            throw;
        }
    } else {
        schema = QFileInfo(table.fileName).completeBaseName().toLower();
        auto attach = prepare(QStringLiteral("ATTACH DATABASE ?1 AS ?2"));
        attach->bindText(1, readWriteUri(path));
        attach->bindText(2, schema);
        attach->run();
        try {
            verifyTable(*this, schema, table);
        } catch (...) {
            try {
                execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(schema));
            } catch (const StoreError&) {
            }
            throw;
        }
    }
    execute(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(quoteIdentifier(schema)));
    execute(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(quoteIdentifier(schema)));
    schemas_.insert(key, schema);
    // SQLite opens a write-protected file for reading without a word and
    // fails only at the first change; note it now.
    if (sqlite3_db_readonly(db_.get(), schema.toUtf8().constData()) == 1)
        readOnly_.insert(key);
    return schema;
}

bool Store::isReadOnly(const QString& tableName) const
{
    return readOnly_.contains(tableName.toLower());
}

void Store::close()
{
    if (!db_)
        return;
    emit closing();
    cache_.clear();
    schemas_.clear();
    readOnly_.clear();
    db_.reset();
}

Statement& Store::cached(const QString& sql)
{
    auto it = cache_.find(sql);
    if (it != cache_.end())
        return *it->second;
    auto statement = std::make_unique<Statement>(db_.get(), sql, true);
    Statement& result = *statement;
    cache_.emplace(sql, std::move(statement));
    return result;
}

std::unique_ptr<Statement> Store::prepare(const QString& sql) const
{
    return std::make_unique<Statement>(db_.get(), sql);
}

void Store::execute(const QString& sql)
{
    Statement statement(db_.get(), sql);
    statement.run();
}

qint64 Store::lastInsertRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_.get()) : 0;
}

void Store::notifyTableChanged(const QString& tableName, const QObject* origin)
{
    emit tableChanged(tableName.toLower(), origin);
}

Transaction::Transaction(Store& store) : store_(store)
{
    StatementUse use(store_.cached(QStringLiteral("SAVEPOINT kelvane_transaction")));
    use->run();
}

Transaction::~Transaction()
{
    if (done_ || !store_.isOpen())
        return;
    try {
        {
            StatementUse rollback(store_.cached(QStringLiteral("ROLLBACK TO kelvane_transaction")));
            rollback->run();
        }
        StatementUse release(store_.cached(QStringLiteral("RELEASE kelvane_transaction")));
        release->run();
    } catch (const StoreError&) {
        // Nothing more can be done in a destructor; SQLite has already undone
        // the statement that failed.
    }
}

void Transaction::commit()
{
    StatementUse release(store_.cached(QStringLiteral("RELEASE kelvane_transaction")));
    release->run();
    done_ = true;
}

} // namespace kelvane
