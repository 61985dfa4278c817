/*
 * Shows a dataset's rows in a read-only table whose columns are laid out from per-field settings,
 * and keeps the table's current row and the dataset's current row in step in both directions. The
 * column settings are held in three collections keyed by lower-case field name: order_, widths_
 * and hidden_. setColumns fills them, and applyColumns, applyColumn and fillWidth turn them into
 * header state; applyColumns runs again whenever the model reports changed fields. Dataset moves
 * arrive through followDataset, which sets following_ so that rowChosen ignores the selection
 * change this causes. User moves go through rowChosen to Dataset::moveTo, and record numbers are
 * model rows plus one.
 */
#include "widgets/DBGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace kelvane {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // Sizes rows from the current font once here; changeEvent repeats this on every font change.
    fitRowHeight();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        emit titleClicked(model_->fieldAt(logical));
    });
    // applyColumns' own moveSection calls also emit sectionMoved; arranging_ filters them out, so
    // columnMoved reports only columns the user dragged.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (!arranging_)
            emit columnMoved();
    });
    connect(model_, &DatasetModel::modelReloaded, this, [this](bool fieldsChanged) {
        if (fieldsChanged)
            applyColumns();
    });
    connect(model_, &DatasetModel::currentRowChanged, this, &DBGrid::followDataset);
    // selectionModel() is only available after the setModel call above, so this connection must
    // come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Model rows start at 0 and record numbers at 1, so row 0 is reported as record 1.
        emit cellClicked(index.row() + 1, model_->fieldAt(index.column()));
    });
}

void DBGrid::bindData(Ui&, const DataSourceLookup& lookup)
{
    setDataSource(&lookUp(lookup, dataSourceName()));
}

void DBGrid::setDataSource(DataSource* source)
{
    model_->setDataSource(source);
}

void DBGrid::setColumns(const std::vector<GridColumn>& columns)
{
    // Every earlier setting is dropped, including fields hidden one by one with setFieldHidden. An
    // empty list leaves order_ empty, which applyColumn reads as "show every field".
    order_.clear();
    widths_.clear();
    hidden_.clear();
    for (const GridColumn& column : columns) {
        const QString key = column.field.toLower();
        order_ << key;
        model_->setTitle(column.field, column.title.isEmpty() ? column.field : column.title);
        if (column.alignment)
            model_->setAlignment(column.field, *column.alignment);
        // A width of -1 (the default) is not stored. A width of 0 is stored, and applyColumn then
        // hides that column.
        if (column.width >= 0 || column.width == GridColumn::kFill)
            widths_.insert(key, column.width);
    }
    applyColumns();
}

// Lays the columns out: natural order first, then the listed fields moved to
// the front in their order; visibility and widths from the settings.
void DBGrid::applyColumns()
{
    arranging_ = true;
    QHeaderView* header = horizontalHeader();
    // Each section is first put back at its logical position, which undoes any drags, so the
    // listed order below always starts from the model's natural order. Because the loop goes up
    // from 0, positions already fixed stay put.
    for (int logical = 0; logical < model_->columnCount(); ++logical)
        if (header->visualIndex(logical) != logical)
            header->moveSection(header->visualIndex(logical), logical);
    for (int logical = 0; logical < model_->columnCount(); ++logical)
        applyColumn(logical);
    // With fields a, b, c, d and order_ {c, a}, c moves to place 0 and a to place 1, giving c, a,
    // b, d; applyColumn has already hidden b and d. Listed fields the model lacks get no place.
    int place = 0;
    for (const QString& field : order_) {
        const int logical = model_->columnOf(field);
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), place++);
    }
    arranging_ = false;
    fillWidth();
    // The current index may sit on a column that is now hidden, so it is placed again on a shown
    // column.
    followDataset(model_->currentRow());
}

// No width is left empty at the right: a column laid out to fill takes it, or
// else the last column when the window gave it no width of its own.
void DBGrid::fillWidth()
{
    QHeaderView* header = horizontalHeader();
    bool filled = false;
    int lastShown = -1;
    // The header is walked in visual order, so lastShown ends as the rightmost shown column,
    // whatever its logical index.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        lastShown = logical;
        filled = filled || widths_.value(model_->fieldAt(logical).toLower(), -1) == GridColumn::kFill;
    }
    // Stretching is used only when no shown column is kFill and the last column has no stored
    // width. If that column was given 120 pixels, the space to its right is left as it is.
    header->setStretchLastSection(
        !filled && lastShown >= 0 && !widths_.contains(model_->fieldAt(lastShown).toLower()));
}

void DBGrid::applyColumn(int logical)
{
    const QString key = model_->fieldAt(logical).toLower();
    const int width = widths_.value(key, -1);
    // A column shows when it is listed (or nothing is listed), is not hidden one by one, and does
    // not have width 0.
    const bool shown = (order_.isEmpty() || order_.contains(key)) && !hidden_.contains(key) && width != 0;
    setColumnHidden(logical, !shown);
    // kFill columns are sized by the header in Stretch mode; all other columns stay Interactive,
    // so the user can drag their widths.
    horizontalHeader()->setSectionResizeMode(logical, width == GridColumn::kFill ? QHeaderView::Stretch
                                                                                   : QHeaderView::Interactive);
    if (shown && width != GridColumn::kFill)
        setColumnWidth(logical, width > 0 ? width : horizontalHeader()->defaultSectionSize());
}

void DBGrid::setColumnTitle(const QString& field, const QString& title)
{
    model_->setTitle(field, title);
}

QString DBGrid::columnTitle(const QString& field) const
{
    return model_->title(field);
}

void DBGrid::setFieldWidth(const QString& field, int width)
{
    // The width is kept even for a field the model lacks, so it takes effect when a reload brings
    // that field in and applyColumns runs.
    widths_.insert(field.toLower(), width);
    if (const int logical = model_->columnOf(field); logical >= 0)
        applyColumn(logical);
    fillWidth();
}

int DBGrid::fieldWidth(const QString& field) const
{
    const int logical = model_->columnOf(field);
    // Unknown and hidden fields report 0, not their stored width.
    if (logical < 0 || isColumnHidden(logical))
        return 0;
    return columnWidth(logical);
}

void DBGrid::setFieldAlignment(const QString& field, Qt::Alignment alignment)
{
    model_->setAlignment(field, alignment);
}

void DBGrid::setFieldHidden(const QString& field, bool hidden)
{
    if (hidden)
        hidden_.insert(field.toLower());
    else
        hidden_.remove(field.toLower());
    if (const int logical = model_->columnOf(field); logical >= 0)
        applyColumn(logical);
    fillWidth();
}

bool DBGrid::isFieldHidden(const QString& field) const
{
    const int logical = model_->columnOf(field);
    // A field the model does not have counts as hidden.
    return logical < 0 || isColumnHidden(logical);
}

QStringList DBGrid::visibleFields() const
{
    QStringList fields;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            fields << model_->fieldAt(logical);
    }
    return fields;
}

void DBGrid::setMultiSelect(bool on)
{
    // The selection starts empty: the current row is not selected by itself.
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // followDataset below moves the current index back; in multi-select mode it does this with
    // NoUpdate, so the row is not selected.
    selectionModel()->clearSelection();
    followDataset(model_->currentRow());
}

bool DBGrid::multiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<int> DBGrid::selectedRecNos() const
{
    std::vector<int> recNos;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            recNos.push_back(row + 1);
    // A row can appear in more than one selection range, so sorting and then unique leave each
    // record number once, in ascending order.
    std::sort(recNos.begin(), recNos.end());
    recNos.erase(std::unique(recNos.begin(), recNos.end()), recNos.end());
    return recNos;
}

bool DBGrid::isRecNoSelected(int recNo) const
{
    const int row = recNo - 1;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (range.top() <= row && row <= range.bottom())
            return true;
    return false;
}

void DBGrid::setTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
}

QFont DBGrid::titleFont() const
{
    return horizontalHeader()->font();
}

// Puts the grid's current row on the dataset's current row.
void DBGrid::followDataset(int row)
{
    // following_ makes rowChosen ignore the currentRowChanged that setCurrentIndex triggers below,
    // so the dataset is not moved back onto itself.
    following_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        // With no current row, a multi-row selection made by the user is kept; only single-select
        // mode clears it.
        if (!multiSelect())
            selectionModel()->clearSelection();
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
        // The current column is kept when it is shown. Otherwise the first shown field is used, or
        // column 0 when no column is shown.
        if (column < 0 || isColumnHidden(column)) {
            const QStringList shown = visibleFields();
            column = shown.isEmpty() ? 0 : model_->columnOf(shown.first());
        }
        const QModelIndex index = model_->index(row, column);
        // NoUpdate moves only the current index and leaves a multi-row selection alone;
        // single-select mode selects the whole row.
        const auto command = multiSelect() ? QItemSelectionModel::NoUpdate
                                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, command);
        scrollTo(index);
    }
    following_ = false;
}

// The user moved the grid's current row: the dataset follows, unless its row
// is being edited, when the grid goes back to it.
void DBGrid::rowChosen(const QModelIndex& current)
{
    // Changes made by followDataset and cleared current indexes are not user moves.
    if (following_ || !current.isValid())
        return;
    Dataset* data = model_->dataset();
    if (!data || !data->isActive() || data->recNo() == current.row() + 1)
        return;
    if (data->isEditing()) {
        // The move back is queued, so it runs after the selection model has finished reporting the
        // current change that is being refused.
        QMetaObject::invokeMethod(this, [this] { followDataset(model_->currentRow()); }, Qt::QueuedConnection);
        return;
    }
    try {
        data->moveTo(current.row() + 1);
    } catch (const std::exception&) {
        // The move, or a window's reaction to it, failed: show the row the
        // dataset is really on.
        followDataset(model_->currentRow());
    }
}

void DBGrid::fitRowHeight()
{
    // Adds 6 pixels to the font's line height; a 16-pixel font gives 22-pixel rows. All rows share
    // this height, since the vertical header is in Fixed mode.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void DBGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
    QTableView::changeEvent(event);
}

} // namespace kelvane
