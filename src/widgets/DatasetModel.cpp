/*
 * Presents a data source's dataset as a read-only Qt table model. The source's signals drive it: a
 * dataset or rows change rebuilds columns and row count, a move repaints the old and new current
 * rows, and a field change repaints the current row. Views ask for cells through data(). The
 * current row is read live. Other rows come from a QCache filled a block at a time through textAt,
 * which leaves the dataset where it is. Titles and alignments are kept by lower-cased field name,
 * so they survive reloads that bring the same fields back.
 */
#include "widgets/DatasetModel.h"

#include <algorithm>

namespace kelvane {

namespace {

// Decides the default alignment: these types align right and all others align left.
bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Index:
    case FieldType::Link:
    case FieldType::Integer:
    case FieldType::Number:
    case FieldType::Money:
        return true;
    default:
        return false;
    }
}

} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent), cache_(kCachedRows) {}

void DatasetModel::setDataSource(DataSource* source)
{
    // Old connections are dropped first, so a source that is set again is not connected twice.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &DataSource::rowsChanged, this, &DatasetModel::reload)
                     << connect(source, &DataSource::datasetChanged, this, &DatasetModel::reload)
                     << connect(source, &DataSource::currentChanged, this, &DatasetModel::currentMoved)
                     << connect(source, &DataSource::stateChanged, this, &DatasetModel::currentMoved)
                     << connect(source, &DataSource::fieldChanged, this, &DatasetModel::currentValuesChanged);
    }
    // The model is reloaded even for a null source, which leaves it with no rows and no columns.
    reload();
}

Dataset* DatasetModel::dataset() const
{
    return source_ ? source_->dataset() : nullptr;
}

int DatasetModel::columnOf(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DatasetModel::fieldAt(int column) const
{
    return column >= 0 && column < fields_.size() ? fields_[column] : QString();
}

FieldType DatasetModel::fieldTypeAt(int column) const
{
    return column >= 0 && column < types_.size() ? types_[column] : FieldType::Text;
}

void DatasetModel::setTitle(const QString& field, const QString& title)
{
    // The title is stored even when the field is not a column yet, and applies once a reload
    // brings that field in.
    titles_.insert(field.toLower(), title);
    const int column = columnOf(field);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

QString DatasetModel::title(const QString& field) const
{
    return titles_.value(field.toLower(), field);
}

void DatasetModel::setAlignment(const QString& field, Qt::Alignment alignment)
{
    alignments_.insert(field.toLower(), alignment);
    const int column = columnOf(field);
    // With no rows there is no valid index range, so no dataChanged is sent.
    if (column >= 0 && rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment DatasetModel::alignment(const QString& field) const
{
    auto it = alignments_.constFind(field.toLower());
    if (it != alignments_.constEnd())
        return *it;
    const int column = columnOf(field);
    // With no explicit setting, a Money column gives AlignRight|AlignVCenter. A field that is not
    // a column gives AlignLeft|AlignVCenter.
    return (column >= 0 && isNumeric(types_[column]) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int DatasetModel::currentRow() const
{
    Dataset* data = dataset();
    if (!data || !data->isActive())
        return -1;
    // recNo is 1-based. For example, recNo 5 is model row 4, and a recNo past the rows counted at
    // the last reload gives -1.
    const int row = data->recNo() - 1;
    return row < rows_ ? row : -1;
}

void DatasetModel::reload()
{
    beginResetModel();
    QStringList fields;
    QVector<FieldType> types;
    rows_ = 0;
    if (Dataset* data = dataset(); data && data->isActive()) {
        // A StoreError while reading the structure leaves the model empty instead of half filled.
        try {
            fields = data->fieldNames();
            for (const QString& field : fields)
                types << data->fieldType(field);
            rows_ = data->recordCount();
        } catch (const StoreError&) {
            fields.clear();
            types.clear();
            rows_ = 0;
        }
    }
    // Compared before fields_ is replaced, so listeners can tell a change of columns from a
    // refresh of rows.
    const bool fieldsChanged = fields != fields_;
    fields_ = fields;
    types_ = types;
    cache_.clear();
    endResetModel();
    // Worked out only after the reset, because currentRow checks against the new rows_.
    lastCurrent_ = currentRow();
    emit modelReloaded(fieldsChanged);
    emit currentRowChanged(lastCurrent_);
}

void DatasetModel::currentMoved()
{
    const int now = currentRow();
    // The cached texts of the newly current row are dropped, because its values may have been
    // re-read.
    if (now >= 0)
        cache_.remove(now); // its values may have been re-read
    const int last = columnCount() - 1;
    // Both the old and the new current row are repainted, cells and header, so the row indicator
    // moves. Rows outside rows_ are skipped.
    for (int row : {lastCurrent_, now}) {
        if (row >= 0 && row < rows_) {
            if (last >= 0)
                emit dataChanged(index(row, 0), index(row, last));
            emit headerDataChanged(Qt::Vertical, row, row);
        }
    }
    lastCurrent_ = now;
    emit currentRowChanged(now);
}

void DatasetModel::currentValuesChanged()
{
    const int row = currentRow();
    if (row < 0 || columnCount() == 0)
        return;
    // Only the current row can carry edited values, so only its cache entry is dropped.
    cache_.remove(row);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

DatasetModel::CellText DatasetModel::readCell(int column, int recNo) const
{
    CellText cell;
    try {
        // A StoreError leaves the full text empty, so the cell shows blank.
        cell.full = recNo == 0 ? dataset()->text(fields_[column]) : dataset()->textAt(recNo, fields_[column]);
    } catch (const StoreError&) {
    }
    // A memo never shows its text in the grid, only a marker whose case says whether it is empty.
    // FullTextRole still gives the whole text.
    if (types_[column] == FieldType::Memo)
        cell.shown = cell.full.isEmpty() ? QStringLiteral("(Memo)") : QStringLiteral("(MEMO)");
    else
        cell.shown = cell.full;
    return cell;
}

DatasetModel::CellText DatasetModel::cellText(int row, int column) const
{
    Dataset* data = dataset();
    if (!data || !data->isActive())
        return {};
    // The current row is read where it stands: it may be in edit.
    if (row == data->recNo() - 1)
        return readCell(column);
    // On a miss the whole surrounding block is read. Rows already cached in that block are kept
    // and not read again.
    if (!cache_.contains(row))
        readBlock(row);
    if (const RowTexts* texts = cache_.object(row); texts && column < texts->size())
        return (*texts)[column];
    return {};
}

// Reads a block of rows around row into the cache, without moving the dataset.
void DatasetModel::readBlock(int row) const
{
    // The block starts a quarter of kBlockRows above the row. For example, row 100 reads rows 84
    // to 147, row 5 reads rows 0 to 63, and with 10 rows, row 5 reads rows 0 to 9.
    const int first = std::max(0, row - kBlockRows / 4);
    const int last = std::min(rows_ - 1, first + kBlockRows - 1);
    for (int r = first; r <= last; ++r) {
        if (cache_.contains(r))
            continue;
        auto* texts = new RowTexts;
        texts->reserve(fields_.size());
        for (int column = 0; column < fields_.size(); ++column)
            texts->append(readCell(column, r + 1));
        // The cache takes ownership of texts and evicts rows once it holds more than kCachedRows.
        cache_.insert(r, texts);
    }
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= fields_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column()).shown;
    case FullTextRole:
        return cellText(index.row(), index.column()).full;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(fields_[index.column()]));
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < fields_.size() ? title(fields_[section]) : QVariant();
    // The row indicator: an arrow on the current row, a pencil while it is edited.
    if (section >= 0 && section == currentRow()) {
        Dataset* data = dataset();
        // The pencil shows whenever the dataset is editing, whether it is inserting or editing an
        // existing row.
        return data && data->isEditing() ? QStringLiteral("\u270E") : QStringLiteral("\u25B6");
    }
    return QString();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace kelvane
