/*
 * Runs a read-only SELECT on the store and keeps its whole result in memory as one flat vector,
 * row after row, which the base class's navigation reads through rowCount and rowValue.
 * statement() compiles the text that executedSql gives, which is wrapped in an outer SELECT while
 * a filter is on, and keeps that statement and its column types until the text changes. run()
 * binds parameters by their upper-cased bare name, steps through every row, settles the field
 * types and replaces the buffered rows; open, refresh, setFilter and setFiltered call it and then
 * set the position and notify. Every editing call except cancel throws.
 */
#include "data/Query.h"

#include "data/FieldValue.h"
#include "data/Store.h"

#include <sqlite3.h>

#include <algorithm>

namespace kelvane {

namespace {

// The parameter that the filter wrapper binds the condition to. run() matches it by its full name,
// ':' included, so it is never looked up in params_.
const QString FilterParameter = QStringLiteral(":kelvane_filter_value");

// Strips one leading ':', '@' or '$', so ':Date' and 'Date' give the same key. A name without a
// prefix, or an empty one, is returned as it is.
QString bareName(const QString& name)
{
    QString bare = name;
    if (!bare.isEmpty() && (bare[0] == QLatin1Char(':') || bare[0] == QLatin1Char('@') || bare[0] == QLatin1Char('$')))
        bare.remove(0, 1);
    return bare;
}

// The SQL text without trailing blanks and semicolons, so that it can stand
// inside another statement.
QString trimmedSql(const QString& sql)
{
    // Trims again after each ';' is cut off, so 'SELECT 1 ; ;' becomes 'SELECT 1'.
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.left(text.size() - 1).trimmed();
    return text;
}

// The type of a result column: from the data model when it comes straight from
// a table of it (which also knows index and link fields), else from its
// declared type; nullopt for an expression.
std::optional<FieldType> columnType(const Statement& statement, int column)
{
    // An expression column has no table. The model is tried first because only it tells index and
    // link fields apart; a declared INTEGER cannot.
    const QString table = statement.columnTable(column);
    if (!table.isEmpty())
        if (const TableDef* def = findTableDef(table))
            if (const FieldDef* field = def->field(statement.columnOrigin(column)))
                return field->type;
    // Reached when the column has no table def or no such field. An unrecognised declared type,
    // such as BLOB, falls through to Text.
    const QString declared = statement.columnDeclaredType(column);
    if (declared.isEmpty())
        return std::nullopt;
    if (auto type = fieldTypeFromDeclared(declared))
        return type;
    return FieldType::Text;
}

} // namespace

Query::Query(Store& store, const QString& componentName, const QString& sql, QObject* parent)
    : RowDataset(componentName, parent), store_(store), sql_(sql)
{
    // The compiled statement was made on the store's handle, so it is dropped when the store
    // closes. The next statement() call compiles it again.
    connect(&store_, &Store::closing, this, [this] {
        close();
        statement_.reset();
    });
}

Query::~Query() = default;

void Query::setSql(const QString& sql)
{
    // Closing first means the held rows never belong to other SQL. Clearing statement_ forces a
    // fresh compile.
    close();
    statement_.reset();
    sql_ = sql;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    // A later call for the same name replaces the earlier value: setParam(':date', …) and
    // setParam('DATE', …) use the same key.
    params_.insert(bareName(name).toUpper(), value);
}

QVariant Query::param(const QString& name) const
{
    return params_.value(bareName(name).toUpper());
}

void Query::clearParams()
{
    params_.clear();
}

QStringList Query::paramNames() const
{
    // Compiles the unfiltered text on each call and leaves statement_ alone, so the filter's own
    // parameter never appears. Unnamed '?' parameters give empty names and are skipped.
    Statement statement(store_.handle(), trimmedSql(sql_));
    QStringList names;
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const QString name = bareName(statement.parameterName(i));
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

void Query::prepare()
{
    // Compiling through statement() also caches the statement, so a later open reuses it.
    statement();
}

Statement& Query::statement()
{
    const QString sql = executedSql();
    // Compiles again only when there is no statement or the executed text differs, for example
    // after setFiltered(true) wraps the SQL. columnTypes_ is rebuilt with it, so it always has one
    // entry per column.
    if (!statement_ || statement_->sql() != sql) {
        // The old statement is dropped before compiling. If compiling or the SELECT check throws,
        // statement_ stays empty and the next call tries again.
        statement_.reset();
        auto compiled = std::make_unique<Statement>(store_.handle(), sql, true);
        // A query only reads: SQL that would change the data is refused.
        if (!compiled->isSelect())
            throw StoreError(SQLITE_READONLY, QStringLiteral("Only a SELECT can be run as a query."), sql);
        columnTypes_.clear();
        for (int c = 0; c < compiled->columnCount(); ++c)
            columnTypes_.push_back(columnType(*compiled, c));
        statement_ = std::move(compiled);
    }
    return *statement_;
}

QString Query::executedSql() const
{
    const QString inner = trimmedSql(sql_);
    // With the filter off, or with an empty expression and so no condition, the trimmed SQL runs
    // as it is.
    if (!filtered_ || !condition_)
        return inner;
    // The line breaks keep a trailing comment of the inner text from hiding
    // the filter.
    return QStringLiteral("SELECT * FROM (\n%1\n) WHERE %2 = %3")
        .arg(inner, quoteIdentifier(condition_->field), FilterParameter);
}

void Query::run()
{
    StatementUse use(this->statement());
    Statement& statement = *use;
    // Parameters are numbered from 1. Unnamed ones are left alone. The filter parameter exists
    // only when executedSql added the wrapper, which needs condition_, so dereferencing it is
    // sound. Any other name gets its setParam value, or a null QVariant when none was set.
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const QString name = statement.parameterName(i);
        if (name.isEmpty())
            continue;
        if (name == FilterParameter)
            statement.bind(i, condition_->value);
        else
            statement.bind(i, params_.value(bareName(name).toUpper()));
    }
    // Fields take the statement's column names. A column without a known type counts as Text for
    // now and is settled below.
    const int columns = statement.columnCount();
    const auto& types = columnTypes_;
    std::vector<Field> fields;
    for (int c = 0; c < columns; ++c)
        fields.push_back({statement.columnName(c), types[size_t(c)].value_or(FieldType::Text)});
    std::vector<QVariant> values;
    int rows = 0;
    while (statement.step()) {
        for (int c = 0; c < columns; ++c) {
            // Typed columns are converted to their field's form. Expression columns keep the value
            // SQLite returned.
            if (types[c])
                values.push_back(readFieldValue(statement, c, *types[c]));
            else
                values.push_back(statement.value(c));
        }
        ++rows;
    }
    // An expression's kind is that of its first value.
    for (int c = 0; c < columns; ++c) {
        if (types[c])
            continue;
        // Scans down the column to its first non-null value: LongLong gives Integer, Double gives
        // Number, anything else gives Text. A column that is null in every row, or an empty
        // result, stays Text. For example, SUM(Quantity) returning null and then 12 becomes
        // Integer.
        for (int r = 0; r < rows; ++r) {
            // Row-major layout: with 3 columns, row 2 column 1 is at index 2*3+1 = 7.
            const QVariant& v = values[size_t(r) * columns + c];
            if (!v.isNull()) {
                fields[c].type = v.typeId() == QMetaType::LongLong ? FieldType::Integer
                                 : v.typeId() == QMetaType::Double ? FieldType::Number
                                                                   : FieldType::Text;
                break;
            }
        }
    }
    // setFields is called only when the names or types differ, so re-running with the same shape
    // keeps the name lookups and their cache.
    bool sameFields = fields.size() == this->fields().size();
    for (size_t c = 0; sameFields && c < fields.size(); ++c)
        sameFields = fields[c].name == this->fields()[c].name && fields[c].type == this->fields()[c].type;
    if (!sameFields)
        setFields(std::move(fields));
    // values_ and rows_ are replaced only after every row was read. If binding or stepping throws,
    // the previous result stays.
    values_ = std::move(values);
    rows_ = rows;
}

void Query::open()
{
    // Opening an open query does nothing; refresh re-reads it.
    if (isActive())
        return;
    // If run throws, the query stays inactive.
    run();
    resetToFirst();
    setState(DatasetState::Browse);
    notifyRowsChanged();
    notifyCurrentChanged();
}

void Query::close()
{
    // Clears the rows but keeps the compiled statement and the fields. A position of -1 with bof
    // and eof both set means there is no current row.
    if (!isActive())
        return;
    values_.clear();
    rows_ = 0;
    pos_ = -1;
    setBofEof(true, true);
    setState(DatasetState::Inactive);
    notifyRowsChanged();
    notifyCurrentChanged();
}

void Query::refresh()
{
    checkActive();
    // Keeps the row number, not the row itself. Position 7 with 5 rows after the re-read becomes
    // 4, the last row; position -1 with rows becomes 0; with no rows it stays -1.
    const int position = pos_;
    run();
    const int count = rowCount();
    pos_ = count == 0 ? -1 : std::clamp(position, 0, count - 1);
    setBofEof(count == 0, count == 0);
    notifyRowsChanged();
    notifyCurrentChanged();
}

QVariant Query::rowValue(int position, int column) const
{
    // Indexes by fields().size(), which equals the column count once run() has set the fields.
    return values_[size_t(position) * fields().size() + size_t(column)];
}

Bookmark Query::bookmark() const
{
    if (!isActive() || pos_ < 0)
        return {};
    // The key is the row number counted from 1, so a bookmark points at a position. After a
    // refresh that reorders rows, it points at whatever row is there now.
    return {pos_ + 1, true};
}

bool Query::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    // An invalid or out-of-range key returns false and does not move.
    if (!bookmark.valid || bookmark.key < 1 || bookmark.key > rowCount())
        return false;
    setPosition(int(bookmark.key - 1));
    return true;
}

bool Query::locate(const QStringList& names, const QVariantList& values, LocateOptions options)
{
    checkActive();
    if (names.isEmpty() || names.size() != values.size())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: locate needs one value per field.").arg(name()));
    std::vector<int> columns;
    QVariantList wanted;
    // Each wanted value is converted to its column's field type. A value that cannot be converted
    // can match no row, so locate returns false instead of throwing. An unknown field name still
    // throws through requireField.
    for (int i = 0; i < names.size(); ++i) {
        const int column = requireField(names[i]);
        columns.push_back(column);
        try {
            wanted << fieldValue(fields()[column].type, values[i], fields()[column].name);
        } catch (const FieldValueError&) {
            return false;
        }
    }
    // A linear scan from the first row; the first match wins.
    for (int r = 0; r < rowCount(); ++r) {
        bool match = true;
        for (size_t i = 0; i < columns.size() && match; ++i) {
            const QVariant have = rowValue(r, columns[i]);
            const QVariant& want = wanted[qsizetype(i)];
            // Null matches only null. A case-insensitive compare is used only when the row holds a
            // string. Otherwise a string on either side is compared as text, and other values are
            // compared as QVariants.
            if (have.isNull() || want.isNull())
                match = have.isNull() && want.isNull();
            else if (options.caseInsensitive && have.typeId() == QMetaType::QString)
                match = have.toString().compare(want.toString(), Qt::CaseInsensitive) == 0;
            else if (have.typeId() == QMetaType::QString || want.typeId() == QMetaType::QString)
                match = have.toString() == want.toString();
            else
                match = have == want;
        }
        if (match) {
            setPosition(r);
            return true;
        }
    }
    return false;
}

void Query::setFilter(const QString& expression)
{
    // Parsing comes first: an expression that throws leaves filter_ and condition_ as they were.
    auto condition = parseFilterExpression(expression);
    filter_ = expression;
    condition_ = condition;
    // An unfiltered query only stores the condition; setFiltered(true) applies it later.
    if (isActive() && filtered_) {
        run();
        resetToFirst();
        notifyRowsChanged();
        notifyCurrentChanged();
    }
}

void Query::setFiltered(bool on)
{
    if (filtered_ == on)
        return;
    filtered_ = on;
    // Switching the filter on or off re-reads the rows and returns to the first row.
    if (isActive()) {
        run();
        resetToFirst();
        notifyRowsChanged();
        notifyCurrentChanged();
    }
}

void Query::readOnly() const
{
    throw StoreError(SQLITE_READONLY, QStringLiteral("%1 is read-only.").arg(name()));
}

void Query::append()
{
    readOnly();
}

void Query::edit()
{
    readOnly();
}

void Query::post()
{
    readOnly();
}

// Nothing can be edited, so there is nothing to cancel.
void Query::cancel()
{
}

void Query::remove()
{
    readOnly();
}

void Query::setValue(const QString&, const QVariant&)
{
    readOnly();
}

} // namespace kelvane
