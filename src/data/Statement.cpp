/*
 * Wraps one SQLite prepared statement. The constructor compiles exactly one statement and owns its
 * handle. The bind functions turn Qt values into SQLite parameters, step and run execute the
 * statement, and the column accessors read the current row. Every SQLite failure becomes a
 * StoreError carrying the connection's message and the SQL text. A statement is reused after reset
 * and clearBindings, which StatementUse calls when it leaves scope.
 */
#include "data/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <sqlite3.h>

namespace kelvane {

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void throwStoreError(sqlite3* db, int code, const QString& sql)
{
    // With a connection, sqlite3_errmsg gives the detailed message of its last failure; without
    // one, only the generic text for the code is available.
    QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw StoreError(code, message, sql);
}

Statement::Statement(sqlite3* db, const QString& sql, bool persistent) : db_(db), sql_(sql)
{
    if (!db)
        throw StoreError(SQLITE_MISUSE, QStringLiteral("The database is not open."), sql);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                                persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, &tail);
    // The handle is taken over before rc is checked, so a handle SQLite did return is still
    // finalized when the constructor throws below.
    statement_.reset(raw);
    if (rc != SQLITE_OK)
        throwStoreError(db, rc, sql);
    // SQLite reports success with a null handle when the text holds only whitespace or comments.
    if (!raw)
        throw StoreError(SQLITE_MISUSE, QStringLiteral("The SQL text holds no statement."), sql);
    // A second statement after the first would be silently ignored; refuse it.
    if (tail) {
        // tail points just past the first statement; trailing semicolons and whitespace are
        // skipped, so "SELECT 1;;" is accepted while "SELECT 1; DELETE FROM t" throws.
        QByteArray rest = QByteArray(tail).trimmed();
        while (rest.startsWith(';'))
            rest = rest.mid(1).trimmed();
        if (!rest.isEmpty())
            throw StoreError(SQLITE_MISUSE, QStringLiteral("Only one SQL statement can be run at a time."), sql);
    }
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(handle());
}

QString Statement::parameterName(int index) const
{
    const char* name = sqlite3_bind_parameter_name(handle(), index);
    return name ? QString::fromUtf8(name) : QString();
}

int Statement::parameterIndex(const QString& name) const
{
    return sqlite3_bind_parameter_index(handle(), name.toUtf8().constData());
}

void Statement::bind(int index, const QVariant& value)
{
    // Both a null QVariant and an invalid (empty) one bind SQL NULL.
    if (value.isNull() || !value.isValid()) {
        bindNull(index);
        return;
    }
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(handle(), index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        rc = sqlite3_bind_int64(handle(), index, value.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        rc = sqlite3_bind_int64(handle(), index, qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(handle(), index, value.toDouble());
        break;
    case QMetaType::QDate:
        // Dates are bound as year-month-day text, and date-times as text with a space separator
        // and no time zone.
        bindText(index, value.toDate().toString(Qt::ISODate));
        return;
    case QMetaType::QDateTime:
        bindText(index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the local array is gone before the
        // statement runs.
        rc = sqlite3_bind_blob64(handle(), index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    // Other types, QString included, are bound as the text that toString gives.
    default:
        bindText(index, value.toString());
        return;
    }
    if (rc != SQLITE_OK)
        throwStoreError(db_, rc, sql_);
}

void Statement::bindInt64(int index, qint64 value)
{
    int rc = sqlite3_bind_int64(handle(), index, value);
    if (rc != SQLITE_OK)
        throwStoreError(db_, rc, sql_);
}

void Statement::bindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT is needed for the same reason as for blobs: utf8 is destroyed when this
    // function returns.
    int rc = sqlite3_bind_text64(handle(), index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        throwStoreError(db_, rc, sql_);
}

void Statement::bindNull(int index)
{
    int rc = sqlite3_bind_null(handle(), index);
    if (rc != SQLITE_OK)
        throwStoreError(db_, rc, sql_);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(handle());
}

bool Statement::isSelect() const
{
    // sqlite3_stmt_readonly also says yes to ATTACH, DETACH and some PRAGMAs,
    // which can create files or change the connection: look at the verb too.
    if (!sqlite3_stmt_readonly(handle()))
        return false;
    QString text = sql_.trimmed();
    // Leading comments are removed one at a time so that the first word left is the verb; an
    // unterminated comment leaves no verb, so the statement counts as not a select.
    while (text.startsWith(QLatin1String("--")) || text.startsWith(QLatin1String("/*"))) {
        const bool line = text.startsWith(QLatin1String("--"));
        const qsizetype end = line ? text.indexOf(QLatin1Char('\n')) : text.indexOf(QLatin1String("*/"));
        if (end < 0)
            return false;
        text = text.mid(end + (line ? 1 : 2)).trimmed();
    }
    // The verb is the text up to the first non-letter. For "select*from t" it is "select",
    // upper-cased to SELECT. WITH and VALUES also begin statements that only return rows.
    const QString verb = text.section(QRegularExpression(QStringLiteral("[^A-Za-z]")), 0, 0).toUpper();
    return verb == QLatin1String("SELECT") || verb == QLatin1String("WITH") || verb == QLatin1String("VALUES");
}

bool Statement::step()
{
    int rc = sqlite3_step(handle());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is kept by the statement until it is reset.
    sqlite3_reset(handle());
    throwStoreError(db_, rc, sql_);
}

void Statement::run()
{
    // Any rows are discarded. The reset afterwards lets the statement run again; when step throws,
    // it has already reset.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(handle());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(handle());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(handle(), column));
}

QString Statement::columnDeclaredType(int column) const
{
    const char* type = sqlite3_column_decltype(handle(), column);
    return type ? QString::fromUtf8(type) : QString();
}

QString Statement::columnTable(int column) const
{
    const char* name = sqlite3_column_table_name(handle(), column);
    return name ? QString::fromUtf8(name) : QString();
}

QString Statement::columnOrigin(int column) const
{
    const char* name = sqlite3_column_origin_name(handle(), column);
    return name ? QString::fromUtf8(name) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(handle(), column) == SQLITE_NULL;
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(handle(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(handle(), column);
}

QString Statement::text(int column) const
{
    // The text pointer is null for a NULL value, which gives a null QString. The byte count is
    // read after the text call because converting the value to text can change it.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(handle(), column));
    if (!data)
        return QString();
    return QString::fromUtf8(data, sqlite3_column_bytes(handle(), column));
}

int Statement::storageClass(int column) const
{
    return sqlite3_column_type(handle(), column);
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(handle(), column)) {
    case SQLITE_INTEGER:
        // Every integer comes back as qlonglong, whatever the column's declared type.
        return QVariant(qlonglong(sqlite3_column_int64(handle(), column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(handle(), column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB: {
        // A zero-length blob gives a null pointer, which becomes an empty QByteArray.
        const void* data = sqlite3_column_blob(handle(), column);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(handle(), column)));
    }
    default:
        // SQLITE_NULL lands here and gives an invalid QVariant.
        return QVariant();
    }
}

StatementUse::~StatementUse()
{
    // Resetting ends any unfinished read and clears a kept error. Clearing the bindings sets every
    // parameter back to NULL, so no value from this use reaches the next user of a cached
    // statement.
    statement_.reset();
    statement_.clearBindings();
}

} // namespace kelvane
