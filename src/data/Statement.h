#pragma once
// One prepared SQLite statement, owned for its lifetime and finalized with it.
// Values are always bound, never written into the SQL text.
#include "data/DataError.h"

#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvane {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Throws StoreError with SQLite's code and message for the connection.
[[noreturn]] void throwStoreError(sqlite3* db, int code, const QString& sql);

class Statement {
public:
    // Compiles sql; throws StoreError when SQLite refuses it.
    Statement(sqlite3* db, const QString& sql, bool persistent = false);

    const QString& sql() const { return sql_; }
    sqlite3_stmt* handle() const { return statement_.get(); }

    // Parameters, 1-based, or by name with its prefix (":NAME").
    int parameterCount() const;
    QString parameterName(int index) const;
    int parameterIndex(const QString& name) const;
    // Binds a value: null, bool as 0/1, integers, reals, QDate as ISO text,
    // QDateTime as ISO text, byte arrays as blobs, anything else as text.
    void bind(int index, const QVariant& value);
    void bindInt64(int index, qint64 value);
    void bindText(int index, const QString& value);
    void bindNull(int index);
    void clearBindings();

    // True for a statement that only reads (a SELECT).
    bool isSelect() const;

    // Runs to the next row: true when there is one, false when done.
    bool step();
    // Runs a statement that returns no rows (or ignores them).
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const;
    // The table and column a result column comes from (empty for expressions).
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // The value by its storage class: null, qlonglong, double, QString or QByteArray.
    QVariant value(int column) const;
    // SQLite's storage class of the value (SQLITE_INTEGER, ...).
    int storageClass(int column) const;

private:
    sqlite3* db_;
    QString sql_;
    StatementHandle statement_;
};

// Resets a statement (and clears its bindings) when it goes out of use, so a
// cached statement is ready for the next user.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : statement_(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    Statement* operator->() { return &statement_; }
    Statement& operator*() { return statement_; }

private:
    Statement& statement_;
};

} // namespace kelvane
