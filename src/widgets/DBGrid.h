#pragma once
// DBGrid: a read-only grid over a data source (a QTableView over a
// DatasetModel, so only the rows on the screen are read). Whole rows are
// selected; with multiSelect several rows may be (Ctrl / Shift click). The
// grid's current row follows the dataset's, and clicking a row makes it the
// dataset's current row (not while the row is being edited).
//
// Columns: by default every field under its field name. setColumns() shows
// the listed fields in the listed order with their titles, widths and
// alignment, and hides the others; columns can also be adjusted one by one.
// The layout is applied again whenever the dataset's fields change.
#include "data/DataSource.h"
#include "widgets/DataAware.h"
#include "widgets/DatasetModel.h"

#include <QHash>
#include <QSet>
#include <QTableView>

#include <optional>
#include <vector>

namespace kelvane {

struct GridColumn {
    // A width: the column takes the grid's width that the others leave.
    static constexpr int kFill = -2;

    QString field;
    QString title;               // empty: the field name
    int width = -1;              // pixels; -1: the default width; 0: zero width; kFill
    std::optional<Qt::Alignment> alignment; // default: right for numbers
};

class DBGrid : public QTableView, public DataAware {
    Q_OBJECT
    // The data source the window binds the grid to (see DataAware.h).
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void bindData(Ui& ui, const DataSourceLookup& lookup) override;
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return model_->dataSource(); }
    DatasetModel* datasetModel() const { return model_; }

    // Shows exactly these columns, in this order. An empty list shows every
    // field under its field name.
    void setColumns(const std::vector<GridColumn>& columns);
    void showAllFields() { setColumns({}); }

    // One column at a time (by field name, any case; unknown names are ignored).
    void setColumnTitle(const QString& field, const QString& title);
    QString columnTitle(const QString& field) const;
    void setFieldWidth(const QString& field, int width);
    int fieldWidth(const QString& field) const;
    void setFieldAlignment(const QString& field, Qt::Alignment alignment);
    void setFieldHidden(const QString& field, bool hidden);
    bool isFieldHidden(const QString& field) const;

    // The shown columns' fields in their order on the screen (after any drags).
    QStringList visibleFields() const;

    // Several rows may be selected at once.
    void setMultiSelect(bool on);
    bool multiSelect() const;
    // Selected rows as dataset row numbers (first row 1), ascending.
    std::vector<int> selectedRecNos() const;
    bool isRecNoSelected(int recNo) const;

    void setTitleFont(const QFont& font);
    QFont titleFont() const;

signals:
    // A column title was clicked (not at the end of a drag).
    void titleClicked(const QString& field);
    // The user dragged a column to a new place.
    void columnMoved();
    // A cell was clicked, after its row became current.
    void cellClicked(int recNo, const QString& field);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColumns();
    void applyColumn(int logical);
    void fillWidth();
    void followDataset(int row);
    void rowChosen(const QModelIndex& current);
    void fitRowHeight();

    DatasetModel* model_;
    QStringList order_;          // fields listed by setColumns, lower case; empty: all
    QHash<QString, int> widths_; // lower-case field -> width
    QSet<QString> hidden_;       // lower-case fields hidden one by one
    bool following_ = false;
    bool arranging_ = false;
};

} // namespace kelvane
