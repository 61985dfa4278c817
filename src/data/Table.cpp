#include "data/Table.h"

#include "data/FieldValue.h"
#include "data/Store.h"

#include <algorithm>

#include <sqlite3.h>

namespace kelvane {

namespace {

// Rows read from the file in one statement.
constexpr int PageSize = 64;
// Rows kept in memory before the cache starts afresh.
constexpr int MaxCachedRows = 16 * PageSize;

const TableDef& requireTableDef(const QString& tableName)
{
    const TableDef* def = findTableDef(tableName);
    if (!def)
        throw StoreError(SQLITE_ERROR, QStringLiteral("No table %1 in the data model.").arg(tableName));
    return *def;
}

bool isTextType(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

} // namespace

Table::Table(Store& store, const QString& componentName, const QString& tableName, QObject* parent)
    : RowDataset(componentName, parent), store_(store), def_(&requireTableDef(tableName))
{
    std::vector<Field> fields;
    QStringList names;
    for (const auto& field : def_->fields) {
        fields.push_back({field.name, field.type});
        names << quoteIdentifier(field.name);
    }
    setFields(std::move(fields));
    columns_ = names.join(QStringLiteral(", "));
    connect(&store_, &Store::closing, this, &Table::close);
    connect(&store_, &Store::tableChanged, this, &Table::onTableChanged);
}

Table::~Table() = default;

void Table::open()
{
    if (isActive())
        return;
    const QString schema = store_.attachTable(*def_);
    from_ = quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(def_->name);
    if (condition_ && fieldIndex(condition_->field) < 0)
        throw StoreError(SQLITE_ERROR, QStringLiteral("%1: field '%2' not found.").arg(name(), condition_->field));
    reloadKeys();
    resetToFirst();
    setState(DatasetState::Browse);
    notifyRowsChanged();
    notifyCurrentChanged();
}

void Table::close()
{
    if (!isActive())
        return;
    buffer_.clear();
    keys_.clear();
    keyPositions_.clear();
    keyPositionsValid_ = false;
    rows_.clear();
    pos_ = -1;
    setBofEof(true, true);
    setState(DatasetState::Inactive);
    notifyRowsChanged();
    notifyCurrentChanged();
}

QString Table::filterClause(const QString& joiner) const
{
    if (!filterActive())
        return QString();
    return joiner + quoteIdentifier(fields()[fieldIndex(condition_->field)].name) + QStringLiteral(" = ?1");
}

void Table::bindFilter(Statement& statement) const
{
    if (filterActive())
        statement.bind(1, condition_->value);
}

void Table::reloadKeys()
{
    QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                      .arg(quoteIdentifier(def_->keyField()), from_, filterClause(QStringLiteral(" WHERE ")),
                           def_->keyOrdered() ? quoteIdentifier(def_->keyField()) : def_->orderBy);
    StatementUse statement(store_.cached(sql));
    bindFilter(*statement);
    std::vector<qint64> keys;
    keys.reserve(keys_.size());
    while (statement->step())
        keys.push_back(statement->int64(0));
    keys_ = std::move(keys);
    keyPositions_.clear();
    keyPositionsValid_ = false;
    rows_.clear();
}

void Table::reloadKeeping(qint64 key, int fallbackPosition)
{
    reloadKeys();
    const int found = positionOfKey(key);
    const int count = rowCount();
    pos_ = found >= 0 ? found : (count == 0 ? -1 : std::clamp(fallbackPosition, 0, count - 1));
    setBofEof(count == 0, count == 0);
}

int Table::positionOfKey(qint64 key) const
{
    if (def_->keyOrdered()) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        return it != keys_.end() && *it == key ? int(it - keys_.begin()) : -1;
    }
    if (!keyPositionsValid_) {
        keyPositions_.clear();
        keyPositions_.reserve(qsizetype(keys_.size()));
        for (int i = 0; i < int(keys_.size()); ++i)
            keyPositions_.insert(keys_[i], i);
        keyPositionsValid_ = true;
    }
    return keyPositions_.value(key, -1);
}

bool Table::passesFilter(qint64 key)
{
    if (!filterActive())
        return true;
    StatementUse statement(store_.cached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?2%3")
                                             .arg(from_, quoteIdentifier(def_->keyField()),
                                                  filterClause(QStringLiteral(" AND ")))));
    bindFilter(*statement);
    statement->bindInt64(2, key);
    return statement->step();
}

QVariant Table::rowValue(int position, int column) const
{
    const qint64 key = keys_[position];
    auto it = rows_.constFind(key);
    if (it == rows_.constEnd()) {
        loadPage(position);
        it = rows_.constFind(key);
        if (it == rows_.constEnd())
            return QVariant(); // deleted behind this table's back
    }
    return (*it)[column];
}

void Table::loadPage(int position) const
{
    if (rows_.size() > MaxCachedRows)
        rows_.clear();
    const int count = rowCount();
    const int start = position / PageSize * PageSize;
    const int end = std::min(start + PageSize, count); // exclusive
    const QString key = quoteIdentifier(def_->keyField());
    auto read = [&](Statement& statement) {
        const auto& fs = fields();
        while (statement.step()) {
            std::vector<QVariant> row;
            row.reserve(fs.size());
            for (int c = 0; c < int(fs.size()); ++c)
                row.push_back(readFieldValue(statement, c, fs[c].type));
            const qint64 rowKey = row[0].toLongLong();
            rows_.insert(rowKey, std::move(row));
        }
    };
    if (def_->keyOrdered()) {
        // The keys are ascending: one range read gives the page.
        StatementUse statement(store_.cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ?2 AND ?3%4")
                                                 .arg(columns_, from_, key, filterClause(QStringLiteral(" AND ")))));
        bindFilter(*statement);
        if (!filterActive())
            statement->bindNull(1);
        statement->bindInt64(2, keys_[start]);
        statement->bindInt64(3, keys_[end - 1]);
        read(*statement);
        return;
    }
    QStringList marks;
    for (int i = 0; i < PageSize; ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    StatementUse statement(store_.cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                             .arg(columns_, from_, key, marks.join(QLatin1Char(',')))));
    for (int i = 0; i < PageSize; ++i)
        statement->bindInt64(i + 1, start + i < end ? keys_[start + i] : -1);
    read(*statement);
}

Bookmark Table::bookmark() const
{
    if (!isActive() || pos_ < 0 || pos_ >= rowCount())
        return {};
    return {keys_[pos_], true};
}

bool Table::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    checkBrowseMode();
    if (!bookmark.valid)
        return false;
    const int found = positionOfKey(bookmark.key);
    if (found < 0)
        return false;
    setPosition(found);
    return true;
}

bool Table::locate(const QStringList& names, const QVariantList& values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    if (names.isEmpty() || names.size() != values.size())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: locate needs one value per field.").arg(name()));

    QStringList conditions;
    QVariantList bound;
    if (filterActive()) {
        conditions << quoteIdentifier(fields()[fieldIndex(condition_->field)].name) + QStringLiteral(" = ?1");
        bound << condition_->value;
    } else {
        conditions << QStringLiteral("?1 IS NULL");
        bound << QVariant();
    }
    for (int i = 0; i < names.size(); ++i) {
        const Field& field = fields()[requireField(names[i])];
        QVariant value;
        try {
            value = storedValue(field.type, fieldValue(field.type, values[i], field.name));
        } catch (const FieldValueError&) {
            return false; // a value the field cannot hold matches no row
        }
        const QString column = quoteIdentifier(field.name);
        if (value.isNull()) {
            conditions << column + QStringLiteral(" IS NULL");
            continue;
        }
        bound << value;
        const QString mark = QStringLiteral("?%1").arg(bound.size());
        if (isTextType(field.type) && options.caseInsensitive) {
            conditions << column + QStringLiteral(" = ") + mark + QStringLiteral(" COLLATE NOCASE");
        } else if (isTextType(field.type)) {
            // The case-insensitive test is implied by the exact one and lets an
            // index in that collation (the company order) find the rows.
            conditions << QStringLiteral("(%1 = %2 COLLATE NOCASE AND %1 = %2)").arg(column, mark);
        } else {
            conditions << column + QStringLiteral(" = ") + mark;
        }
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                            .arg(quoteIdentifier(def_->keyField()), from_, conditions.join(QStringLiteral(" AND ")),
                                 def_->keyOrdered() ? quoteIdentifier(def_->keyField()) : def_->orderBy);
    qint64 key = 0;
    {
        StatementUse statement(store_.cached(sql));
        for (int i = 0; i < bound.size(); ++i)
            statement->bind(i + 1, bound[i]);
        if (!statement->step())
            return false;
        key = statement->int64(0);
    }
    const int found = positionOfKey(key);
    if (found < 0)
        return false;
    setPosition(found);
    return true;
}

void Table::setFilter(const QString& expression)
{
    auto condition = parseFilterExpression(expression);
    if (condition && fieldIndex(condition->field) < 0)
        throw StoreError(SQLITE_ERROR, QStringLiteral("%1: field '%2' not found.").arg(name(), condition->field));
    if (isActive())
        checkBrowseMode();
    filter_ = expression;
    condition_ = condition;
    if (isActive() && filtered_) {
        reloadKeys();
        resetToFirst();
        notifyRowsChanged();
        notifyCurrentChanged();
    }
}

void Table::setFiltered(bool on)
{
    if (filtered_ == on)
        return;
    if (isActive())
        checkBrowseMode();
    filtered_ = on;
    if (isActive()) {
        reloadKeys();
        resetToFirst();
        notifyRowsChanged();
        notifyCurrentChanged();
    }
}

void Table::append()
{
    checkActive();
    checkBrowseMode();
    try {
        runHooks(beforeInsert_);
    } catch (const Abort&) {
        return;
    }
    positionBeforeInsert_ = pos_;
    buffer_.assign(fields().size(), QVariant());
    // Check boxes start unticked rather than undecided.
    for (int c = 0; c < int(fields().size()); ++c)
        if (fields()[c].type == FieldType::Boolean)
            buffer_[c] = QVariant(false);
    setBofEof(false, true);
    setState(DatasetState::Insert);
    notifyCurrentChanged();
}

void Table::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (rowCount() == 0) {
        append();
        return;
    }
    try {
        runHooks(beforeEdit_);
    } catch (const Abort&) {
        return;
    }
    std::vector<QVariant> row;
    row.reserve(fields().size());
    for (int c = 0; c < int(fields().size()); ++c)
        row.push_back(rowValue(pos_, c));
    buffer_ = std::move(row);
    editKey_ = keys_[pos_];
    setState(DatasetState::Edit);
}

void Table::setValue(const QString& field, const QVariant& value)
{
    const int column = requireField(field);
    if (!isEditing())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: not in edit or insert mode.").arg(name()));
    const Field& f = fields()[column];
    QVariant converted = fieldValue(f.type, value, f.name);
    if (f.type == FieldType::Index) {
        if (converted == buffer_[column] || (converted.isNull() && buffer_[column].isNull()))
            return;
        throw FieldValueError(f.name, QStringLiteral("The field %1 is assigned by the database and cannot be changed.")
                                          .arg(f.name));
    }
    if (converted == buffer_[column] && converted.isNull() == buffer_[column].isNull())
        return;
    buffer_[column] = std::move(converted);
    notifyFieldChanged(f.name);
}

void Table::post()
{
    checkActive();
    if (!isEditing())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: not in edit or insert mode.").arg(name()));
    emit updateRecord();
    try {
        runHooks(beforePost_);
    } catch (const Abort&) {
        return;
    }
    const bool inserting = state() == DatasetState::Insert;
    const auto& fs = fields();
    qint64 key = editKey_;
    {
        Transaction transaction(store_);
        if (inserting) {
            QStringList names, marks;
            for (int c = 1; c < int(fs.size()); ++c) {
                names << quoteIdentifier(fs[c].name);
                marks << QStringLiteral("?%1").arg(c);
            }
            StatementUse insert(store_.cached(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(from_, names.join(QStringLiteral(", ")),
                                                       marks.join(QStringLiteral(", ")))));
            for (int c = 1; c < int(fs.size()); ++c)
                insert->bind(c, storedValue(fs[c].type, buffer_[c]));
            insert->run();
            key = store_.lastInsertRowId();
        } else {
            QStringList sets;
            for (int c = 1; c < int(fs.size()); ++c)
                sets << quoteIdentifier(fs[c].name) + QStringLiteral(" = ?%1").arg(c);
            StatementUse update(store_.cached(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                                                  .arg(from_, sets.join(QStringLiteral(", ")),
                                                       quoteIdentifier(def_->keyField()))
                                                  .arg(fs.size())));
            for (int c = 1; c < int(fs.size()); ++c)
                update->bind(c, storedValue(fs[c].type, buffer_[c]));
            update->bindInt64(int(fs.size()), key);
            update->run();
            if (sqlite3_changes(store_.handle()) == 0)
                throw StoreError(SQLITE_NOTFOUND,
                                 QStringLiteral("%1: the row being edited no longer exists.").arg(name()));
        }
        transaction.commit();
    }

    // Place the posted row. In a table kept in key order a new row (whose key
    // is above every other) goes last; everything else re-reads the keys.
    rows_.remove(key);
    const int oldPosition = inserting ? positionBeforeInsert_ : pos_;
    if (def_->keyOrdered() && !filterActive()) {
        if (inserting) {
            keys_.push_back(key);
            pos_ = int(keys_.size()) - 1;
        }
    } else if (def_->keyOrdered() && inserting) {
        if (passesFilter(key)) {
            keys_.push_back(key);
            pos_ = int(keys_.size()) - 1;
        } else {
            pos_ = rowCount() == 0 ? -1 : std::clamp(oldPosition, 0, rowCount() - 1);
        }
    } else {
        reloadKeeping(key, oldPosition);
    }
    buffer_.clear();
    setBofEof(rowCount() == 0, rowCount() == 0);
    setState(DatasetState::Browse);
    store_.notifyTableChanged(def_->name, this);
    notifyRowsChanged();
    notifyCurrentChanged();
    runHooks(afterPost_);
}

void Table::cancel()
{
    if (!isEditing())
        return;
    try {
        runHooks(beforeCancel_);
    } catch (const Abort&) {
        return;
    }
    const bool inserting = state() == DatasetState::Insert;
    buffer_.clear();
    if (inserting) {
        const int count = rowCount();
        pos_ = count == 0 ? -1 : std::clamp(positionBeforeInsert_, 0, count - 1);
    }
    setBofEof(rowCount() == 0, rowCount() == 0);
    setState(DatasetState::Browse);
    notifyCurrentChanged();
}

void Table::deleteDependants(qint64 key)
{
    for (const auto& dependant : def_->dependants) {
        const TableDef* child = findTableDef(dependant.table);
        const QString schema = store_.attachTable(*child);
        StatementUse statement(store_.cached(QStringLiteral("DELETE FROM %1.%2 WHERE %3 = ?1")
                                                 .arg(quoteIdentifier(schema), quoteIdentifier(child->name),
                                                      quoteIdentifier(dependant.linkField))));
        statement->bindInt64(1, key);
        statement->run();
    }
}

void Table::remove()
{
    checkActive();
    if (state() == DatasetState::Insert) {
        cancel();
        return;
    }
    if (rowCount() == 0 || pos_ < 0)
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: cannot delete from an empty table.").arg(name()));
    try {
        runHooks(beforeDelete_);
    } catch (const Abort&) {
        return;
    }
    const qint64 key = keys_[pos_];
    {
        // The dependants and the row go together or not at all.
        Transaction transaction(store_);
        deleteDependants(key);
        StatementUse statement(store_.cached(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                                                 .arg(from_, quoteIdentifier(def_->keyField()))));
        statement->bindInt64(1, key);
        statement->run();
        transaction.commit();
    }
    buffer_.clear();
    const int position = pos_;
    keys_.erase(keys_.begin() + position);
    keyPositions_.clear();
    keyPositionsValid_ = false;
    rows_.remove(key);
    const int count = rowCount();
    pos_ = count == 0 ? -1 : std::min(position, count - 1);
    setBofEof(count == 0, count == 0);
    if (state() != DatasetState::Browse)
        setState(DatasetState::Browse);
    for (const auto& dependant : def_->dependants)
        store_.notifyTableChanged(dependant.table, this);
    store_.notifyTableChanged(def_->name, this);
    notifyRowsChanged();
    notifyCurrentChanged();
    runHooks(afterDelete_);
}

void Table::refresh()
{
    checkActive();
    checkBrowseMode();
    const qint64 key = pos_ >= 0 ? keys_[pos_] : 0;
    reloadKeeping(key, pos_);
    notifyRowsChanged();
    notifyCurrentChanged();
}

void Table::onTableChanged(const QString& tableName, const QObject* origin)
{
    if (origin == this || !isActive() || tableName != def_->name.toLower())
        return;
    const qint64 key = pos_ >= 0 && pos_ < rowCount() ? keys_[pos_] : 0;
    reloadKeeping(key, pos_);
    notifyRowsChanged();
    notifyCurrentChanged();
}

} // namespace kelvane
