/*
 * Presents one SQLite table, described by a TableDef, as a navigable dataset. The keys of all rows
 * passing the filter are held in memory, and field values are read lazily in pages of rows fetched
 * by key, with only a bounded number of pages kept. Edits go into a row buffer that post writes
 * through per-opening INSERT and UPDATE statements inside a Transaction; remove also deletes
 * dependant rows. After each write the key list and pages are patched or reloaded, and
 * Store::tableChanged makes other open Tables reload while keeping their position. Store::closing
 * closes every Table.
 */
#include "data/Table.h"

#include "data/FieldValue.h"
#include "data/RowRules.h"
#include "data/Store.h"

#include <QVarLengthArray>

#include <algorithm>

#include <sqlite3.h>

namespace kelvane {

namespace {

// Rows read from the file in one statement.
constexpr int PageSize = 256;
// Pages kept in memory; the oldest goes first.
constexpr size_t MaxLoadedPages = 16;

// Throws when the data model lacks the table, so no Table can exist without a definition.
const TableDef& requireTableDef(const QString& tableName)
{
    const TableDef* def = findTableDef(tableName);
    if (!def)
        throw StoreError(SQLITE_ERROR, QStringLiteral("No table %1 in the data model.").arg(tableName));
    return *def;
}

// Only these two types take the case-insensitive and exact-text comparisons in locate.
bool isTextType(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

} // namespace

// The 64-field limit exists because column sets are kept as bits of a quint64 (wantedColumns_ and
// each page's read mask).
Table::Table(Store& store, const QString& componentName, const QString& tableName, QObject* parent)
    : RowDataset(componentName, parent), store_(store), def_(&requireTableDef(tableName))
{
    if (def_->fields.size() > 64)
        throw StoreError(SQLITE_ERROR, QStringLiteral("The table %1 has more than 64 fields.").arg(tableName));
    std::vector<Field> fields;
    for (const auto& field : def_->fields)
        fields.push_back({field.name, field.type});
    setFields(std::move(fields));
    connect(&store_, &Store::closing, this, &Table::close);
    connect(&store_, &Store::tableChanged, this, &Table::onTableChanged);
}

Table::~Table() = default;

// The attached schema can change from one opening to the next. That is why from_ is rebuilt,
// locateSql_, whose cached texts embed from_, is cleared, and wantedColumns_ goes back to the key
// column alone. An unknown filter field throws before any keys are read.
void Table::open()
{
    if (isActive())
        return;
    const QString schema = store_.attachTable(*def_);
    from_ = quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(def_->name);
    makeRowStatements();
    locateSql_.clear();
    wantedColumns_ = 1;
    if (condition_ && fieldIndex(condition_->field) < 0)
        throw StoreError(SQLITE_ERROR, QStringLiteral("%1: field '%2' not found.").arg(name(), condition_->field));
    reloadKeys();
    resetToFirst();
    setState(DatasetState::Browse);
    notifyRowsChanged();
    notifyCurrentChanged();
}

// Column 0 of fields() is taken as the key; columns 1 to n-1 bind to ?1 to ?n-1. For fields Id, A,
// B this gives "INSERT ... (A, B) VALUES (?1, ?2)" and "UPDATE ... SET A = ?1, B = ?2 WHERE Id =
// ?3". rowSql_ reads one row with the key first.
void Table::makeRowStatements()
{
    // Made once per opening: a load posts thousands of rows through them.
    const auto& fs = fields();
    const QString key = quoteIdentifier(def_->keyField());
    QStringList names, marks, sets;
    for (int c = 1; c < int(fs.size()); ++c) {
        const QString name = quoteIdentifier(fs[c].name);
        names << name;
        marks << QStringLiteral("?%1").arg(c);
        sets << name + QStringLiteral(" = ?%1").arg(c);
    }
    insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(from_, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    updateSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                     .arg(from_, sets.join(QStringLiteral(", ")), key)
                     .arg(fs.size());
    rowSql_ = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?1").arg(key, names.join(QStringLiteral(", ")), from_);
}

// The filter and its condition are kept, so they apply again when the table reopens.
void Table::close()
{
    if (!isActive())
        return;
    buffer_.clear();
    keys_.clear();
    keyPositions_.clear();
    keyPositionsValid_ = false;
    dropPages();
    pos_ = -1;
    setBofEof(true, true);
    setState(DatasetState::Inactive);
    notifyRowsChanged();
    notifyCurrentChanged();
}

// The filter value always binds to ?1. Statements that add parameters therefore start theirs at
// ?2, as passesFilter and loadPage do.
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

// Reads every key that passes the filter, in key order or the table's orderBy. Positions may all
// shift, so the key-to-position map and every page are invalidated.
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
    dropPages();
}

// If the key is gone, the fallback position is clamped. With fallback 10 and 5 rows, pos_ becomes
// 4; with no rows, pos_ is -1 and both BOF and EOF are set.
void Table::reloadKeeping(qint64 key, int fallbackPosition)
{
    reloadKeys();
    const int found = positionOfKey(key);
    const int count = rowCount();
    pos_ = found >= 0 ? found : (count == 0 ? -1 : std::clamp(fallbackPosition, 0, count - 1));
    setBofEof(count == 0, count == 0);
}

// Key-ordered tables use a binary search. Others use a hash from key to position, rebuilt lazily
// after each reload.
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

// Tests one key against the filter, with the filter value at ?1 and the key at ?2. post uses it to
// decide whether a new row belongs in a filtered table.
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

// Position 600 lies in page 2 (600 / 256) at slot 88. A missing page, or a column not yet read,
// loads the whole page again with every column wanted so far.
QVariant Table::rowValue(int position, int column) const
{
    const size_t page = size_t(position / PageSize);
    const quint64 bit = quint64(1) << column;
    if (page >= pages_.size() || !pages_[page] || !(pages_[page]->read & bit)) {
        // Pages hold the fields asked for so far: a scan that reads one field
        // reads only that one from the file.
        wantedColumns_ |= bit;
        loadPage(int(page));
    }
    return pages_[page]->columns[size_t(column)][size_t(position % PageSize)];
}

void Table::dropPages() const
{
    pages_.clear();
    loadedPages_.clear();
}

// Only frees the page. The next read of any row in it reloads it, while loadedPages_ still lists
// its index.
void Table::dropPageOf(int position) const
{
    const size_t page = size_t(position / PageSize);
    if (page < pages_.size())
        pages_[page].reset();
}

// Frees pages in the order they were loaded until fewer than MaxLoadedPages remain.
void Table::loadPage(int page) const
{
    while (loadedPages_.size() >= MaxLoadedPages) {
        const size_t oldest = size_t(loadedPages_.front());
        loadedPages_.pop_front();
        if (oldest < pages_.size())
            pages_[oldest].reset();
    }
    const int count = rowCount();
    const int start = page * PageSize;
    // The last page may be short: with 600 rows, page 2 holds rows 512 to 599, which is 88 slots.
    const int end = std::min(start + PageSize, count); // exclusive
    const auto& fs = fields();
    const size_t columns = fs.size();

    // The key (column 0) and every field wanted so far.
    std::vector<int> read{0};
    QStringList names{quoteIdentifier(def_->keyField())};
    for (int c = 1; c < int(columns); ++c)
        if (wantedColumns_ & (quint64(1) << c)) {
            read.push_back(c);
            names << quoteIdentifier(fs[size_t(c)].name);
        }
    const QString selected = names.join(QStringLiteral(", "));

    auto result = std::make_unique<Page>();
    result->columns.resize(columns);
    for (int c : read)
        result->columns[size_t(c)].resize(size_t(end - start));
    result->read = wantedColumns_ | 1;
    const QString key = quoteIdentifier(def_->keyField());

    // Each row read goes to the slot of its key; a row deleted behind the
    // table's back leaves its slot empty.
    auto store = [&](Statement& statement, int slot) {
        for (size_t i = 0; i < read.size(); ++i)
            result->columns[size_t(read[i])][size_t(slot)] = readFieldValue(statement, int(i), fs[size_t(read[i])].type);
    };
    // The range runs from the page's first key to its last. Rows arrive in ascending key order, so
    // the slot only moves forward. A row inside the range whose key is not in keys_ is skipped.
    if (def_->keyOrdered()) {
        // The keys are ascending: one range read gives the page in order.
        StatementUse statement(store_.cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ?2 AND ?3%4 ORDER BY %3")
                                                 .arg(selected, from_, key, filterClause(QStringLiteral(" AND ")))));
        bindFilter(*statement);
        // Without a filter the statement has no ?1 term, and ?1 is bound null.
        if (!filterActive())
            statement->bindNull(1);
        statement->bindInt64(2, keys_[size_t(start)]);
        statement->bindInt64(3, keys_[size_t(end - 1)]);
        int slot = 0;
        while (statement->step()) {
            const qint64 rowKey = statement->int64(0);
            while (start + slot < end && keys_[size_t(start + slot)] < rowKey)
                ++slot;
            if (start + slot < end && keys_[size_t(start + slot)] == rowKey)
                store(*statement, slot);
        }
    } else {
        // A fixed list of PageSize parameters keeps one statement text for every page. The unused
        // places of a short page are bound to -1 and have no slot in slotOfKey.
        QStringList marks;
        for (int i = 0; i < PageSize; ++i)
            marks << QStringLiteral("?%1").arg(i + 1);
        StatementUse statement(store_.cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                                 .arg(selected, from_, key, marks.join(QLatin1Char(',')))));
        QHash<qint64, int> slotOfKey;
        for (int i = 0; i < PageSize; ++i) {
            const bool used = start + i < end;
            statement->bindInt64(i + 1, used ? keys_[size_t(start + i)] : -1);
            if (used)
                slotOfKey.insert(keys_[size_t(start + i)], i);
        }
        while (statement->step()) {
            auto it = slotOfKey.constFind(statement->int64(0));
            if (it != slotOfKey.constEnd())
                store(*statement, *it);
        }
    }
    if (size_t(page) >= pages_.size())
        pages_.resize(size_t(page) + 1);
    pages_[size_t(page)] = std::move(result);
    loadedPages_.push_back(page);
}

// A bookmark holds the key, not the position, so it survives reloads that reorder rows. It is
// invalid when there is no current row.
Bookmark Table::bookmark() const
{
    if (!isActive() || pos_ < 0 || pos_ >= rowCount())
        return {};
    return {keys_[pos_], true};
}

// Returns false when the key is no longer in the key list, whether deleted or filtered out.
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

// Finds the first row, in table order, matching every name/value pair. It then moves there only if
// that key is in keys_, so a row added elsewhere since the last reload gives false.
bool Table::locate(const QStringList& names, const QVariantList& values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    if (names.isEmpty() || names.size() != values.size())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: locate needs one value per field.").arg(name()));

    // The values to bind, and the shape of the statement: per field its column
    // and how it is compared. Statements of the same shape share their text,
    // which is made once (a load looks up a part for every line).
    QVariantList bound;
    // The shape records the filter column, or 0xFFFF when there is no filter, and each field's
    // column and comparison. Locating Part_Index = 5 without a filter yields 0xFFFF, the column,
    // then 'V'; every later call of that shape reuses the same SQL.
    QString shape;
    shape.reserve(1 + 2 * names.size());
    struct Compared {
        int column;
        QChar how; // 'N' is null, 'C' text without case, 'T' exact text, 'V' any other value
    };
    QVarLengthArray<Compared, 4> compared;
    const bool filtering = filterActive();
    // ?1 is always present, filter value or null, so the field parameters always number from ?2.
    bound << (filtering ? condition_->value : QVariant());
    shape += QChar(char16_t(filtering ? fieldIndex(condition_->field) : 0xFFFF));
    for (int i = 0; i < names.size(); ++i) {
        const int column = requireField(names[i]);
        const Field& field = fields()[column];
        QVariant value;
        try {
            value = storedValue(field.type, fieldValue(field.type, values[i], field.name));
        } catch (const FieldValueError&) {
            return false; // a value the field cannot hold matches no row
        }
        QChar how = u'V';
        // A null value is matched with IS NULL and binds nothing, so the parameter numbers of
        // later fields close up.
        if (value.isNull())
            how = u'N';
        else if (isTextType(field.type))
            how = options.caseInsensitive ? u'C' : u'T';
        if (how != u'N')
            bound << value;
        compared.append({column, how});
        shape += QChar(char16_t(column));
        shape += how;
    }
    auto known = locateSql_.constFind(shape);
    if (known == locateSql_.constEnd()) {
        QStringList conditions;
        conditions << (filtering ? quoteIdentifier(fields()[fieldIndex(condition_->field)].name) + QStringLiteral(" = ?1")
                                 : QStringLiteral("?1 IS NULL"));
        int mark = 1;
        for (const Compared& c : compared) {
            const QString column = quoteIdentifier(fields()[c.column].name);
            if (c.how == u'N') {
                conditions << column + QStringLiteral(" IS NULL");
                continue;
            }
            const QString parameter = QStringLiteral("?%1").arg(++mark);
            if (c.how == u'C') {
                conditions << column + QStringLiteral(" = ") + parameter + QStringLiteral(" COLLATE NOCASE");
            } else if (c.how == u'T') {
                // The case-insensitive test is implied by the exact one and lets an
                // index in that collation (the company order) find the rows.
                conditions << QStringLiteral("(%1 = %2 COLLATE NOCASE AND %1 = %2)").arg(column, parameter);
            } else {
                conditions << column + QStringLiteral(" = ") + parameter;
            }
        }
        known = locateSql_.insert(shape, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                             .arg(quoteIdentifier(def_->keyField()), from_,
                                                  conditions.join(QStringLiteral(" AND ")),
                                                  def_->keyOrdered() ? quoteIdentifier(def_->keyField())
                                                                     : def_->orderBy));
    }
    const QString& sql = *known;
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

// An unknown field throws before anything changes. While unfiltered, the expression is only
// stored; it applies on setFiltered(true) or on the next open.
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

// Does nothing when the flag is unchanged, so a repeated call does not reload.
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

// An Abort from a beforeInsert hook ends the call quietly. The current position is saved for
// cancel and for post's filtered-insert case. The key column stays null until post reads the new
// row id.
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

// When the cached page holds every column (with 5 fields the mask is 0b11111), the row comes from
// memory. Otherwise the row is read by key; if it has vanished, every value is null.
std::vector<QVariant> Table::currentRow() const
{
    const auto& fs = fields();
    std::vector<QVariant> row;
    row.reserve(fs.size());
    const size_t page = size_t(pos_ / PageSize);
    const quint64 all = fs.size() >= 64 ? ~quint64(0) : (quint64(1) << fs.size()) - 1;
    if (page < pages_.size() && pages_[page] && (pages_[page]->read & all) == all) {
        for (int c = 0; c < int(fs.size()); ++c)
            row.push_back(rowValue(pos_, c));
        return row;
    }
    // A row edited on its own (a look-up followed by an edit, as a load does
    // for each line) is read by itself rather than with the page around it.
    StatementUse statement(store_.cached(rowSql_));
    statement->bindInt64(1, keys_[pos_]);
    const bool found = statement->step();
    for (int c = 0; c < int(fs.size()); ++c)
        row.push_back(found ? readFieldValue(*statement, c, fs[size_t(c)].type) : QVariant());
    return row;
}

// Editing an empty table starts an insert instead. editKey_ fixes the row that post will update.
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
    buffer_ = currentRow();
    editKey_ = keys_[pos_];
    setState(DatasetState::Edit);
}

// Index fields are set by the database: assigning their present value is accepted and any other
// value throws. For other fields, a value counts as unchanged only when it is equal and null in
// the same way, and then no field-change notice is sent.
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
    // Sent first so bound controls can push pending input into the buffer before hooks and row
    // rules check it.
    emit updateRecord();
    try {
        runHooks(beforePost_);
    } catch (const Abort&) {
        return;
    }
    checkWritable();
    // The writable check and the row rules run before any SQL. An exception from here or from the
    // statements leaves the state as Edit or Insert, so the caller can still cancel.
    checkRowRules(*this);
    const bool inserting = state() == DatasetState::Insert;
    const auto& fs = fields();
    qint64 key = editKey_;
    {
        Transaction transaction(store_);
        if (inserting) {
            StatementUse insert(store_.cached(insertSql_));
            for (int c = 1; c < int(fs.size()); ++c)
                insert->bind(c, storedValue(fs[c].type, buffer_[c]));
            insert->run();
            key = store_.lastInsertRowId();
        } else {
            StatementUse update(store_.cached(updateSql_));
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
    const int oldPosition = inserting ? positionBeforeInsert_ : pos_;
    // An unfiltered key-ordered table appends the new key and only drops the page of the posted
    // row. A filtered key-ordered insert keeps the key only if passesFilter accepts the row;
    // otherwise it returns to the clamped earlier position. Every other case reloads the keys.
    if (def_->keyOrdered() && !filterActive()) {
        if (inserting) {
            keys_.push_back(key);
            pos_ = int(keys_.size()) - 1;
        }
        dropPageOf(pos_);
    } else if (def_->keyOrdered() && inserting) {
        if (passesFilter(key)) {
            keys_.push_back(key);
            pos_ = int(keys_.size()) - 1;
            dropPageOf(pos_);
        } else {
            pos_ = rowCount() == 0 ? -1 : std::clamp(oldPosition, 0, rowCount() - 1);
        }
    } else {
        reloadKeeping(key, oldPosition);
    }
    buffer_.clear();
    setBofEof(rowCount() == 0, rowCount() == 0);
    setState(DatasetState::Browse);
    // Other open Tables on this table reload. The origin argument lets this Table skip its own
    // notice.
    store_.notifyTableChanged(def_->name, this);
    notifyRowsChanged();
    notifyCurrentChanged();
    // Runs after the notices, so hooks see the posted row in place.
    runHooks(afterPost_);
}

// Cancelling an insert returns to the saved position, clamped: saved 7 with 3 rows gives 2.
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

// Goes one level deep. It deletes the rows of each dependant table whose link field equals the
// key, attaching that table's file first.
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
    // Deleting an unposted insert only discards it.
    if (state() == DatasetState::Insert) {
        cancel();
        return;
    }
    if (rowCount() == 0 || pos_ < 0)
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: cannot delete from an empty table.").arg(name()));
    checkWritable();
    try {
        runHooks(beforeDelete_);
    } catch (const Abort&) {
        return;
    }
    // The key is taken before any change, since keys_ is edited afterwards.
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
    dropPages();
    const int count = rowCount();
    // The position index stays, so the next row becomes current. Deleting position 4 of 5 rows
    // leaves 4 rows with pos_ 3.
    pos_ = count == 0 ? -1 : std::min(position, count - 1);
    setBofEof(count == 0, count == 0);
    if (state() != DatasetState::Browse)
        setState(DatasetState::Browse);
    // The dependant tables are announced too, so Tables open on them reload.
    for (const auto& dependant : def_->dependants)
        store_.notifyTableChanged(dependant.table, this);
    store_.notifyTableChanged(def_->name, this);
    notifyRowsChanged();
    notifyCurrentChanged();
    runHooks(afterDelete_);
}

// Reads the stored row through the page cache, not the edit buffer. Outside Edit, or with no
// current row, it returns null.
QVariant Table::valueBeforeEdit(const QString& field) const
{
    const int column = requireField(field);
    if (state() != DatasetState::Edit || pos_ < 0 || pos_ >= rowCount())
        return {};
    return rowValue(pos_, column);
}

bool Table::isReadOnly() const
{
    // A closed table never reports read-only.
    return isActive() && store_.isReadOnly(def_->name);
}

void Table::checkWritable() const
{
    if (isReadOnly())
        throw StoreError(SQLITE_READONLY,
                         QStringLiteral("The database file %1 is read-only: the change cannot be saved.")
                             .arg(store_.folder() + def_->fileName));
}

void Table::refresh()
{
    checkActive();
    checkBrowseMode();
    // With no current row, key 0 is passed and the fallback position decides where to land.
    const qint64 key = pos_ >= 0 ? keys_[pos_] : 0;
    reloadKeeping(key, pos_);
    notifyRowsChanged();
    notifyCurrentChanged();
}

// Ignores its own changes, which post and remove have already applied, and ignores changes while
// closed. The notified name is compared with this table's name in lower case.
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
