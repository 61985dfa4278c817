#pragma once
// DatasetModel: a read-only table model over a data source's dataset, one
// column per field and one row per row of the dataset (row r is recNo r + 1).
//
// Rows are read when a view asks for them, a block at a time, with
// Dataset::textAt (the dataset does not move), and kept in a bounded cache; so
// a view over 100,000 rows reads only the rows it shows. The current row is
// always read live (it may be in edit). Other rows are read in any state of
// the dataset; the cache is dropped whenever the dataset reports changed rows.
//
// The table under the model keeps its own pages of stored values, shared by
// every reader of the table (windows, searches, lists). This cache holds
// something else: the texts as shown, so that a repaint does not format the
// same values again, and it also serves queries, which keep no pages.
#include "data/DataSource.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace kelvane {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows read at a time, and rows kept.
    static constexpr int kBlockRows = 64;
    static constexpr int kCachedRows = 2048;
    // The role that gives a cell's full text (a memo's whole text).
    static constexpr int FullTextRole = Qt::UserRole + 1;

    explicit DatasetModel(QObject* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    Dataset* dataset() const;

    // Columns: the dataset's fields in its order.
    QStringList fields() const { return fields_; }
    int columnOf(const QString& field) const;
    QString fieldAt(int column) const;
    FieldType fieldTypeAt(int column) const;

    // Column titles (default: the field name) and alignment (default: right
    // for numbers, left otherwise), kept by field name across reopenings.
    void setTitle(const QString& field, const QString& title);
    QString title(const QString& field) const;
    void setAlignment(const QString& field, Qt::Alignment alignment);
    Qt::Alignment alignment(const QString& field) const;

    // The dataset's current row as a model row; -1 when there is none.
    int currentRow() const;
    // Rows held in the cache (for tests and diagnostics).
    int cachedRowCount() const { return cache_.count(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The dataset's current row changed (not by the model's own reading).
    void currentRowChanged(int row);
    // The model was reset; fieldsChanged says whether the columns differ.
    void modelReloaded(bool fieldsChanged);

private:
    struct CellText {
        QString shown;
        QString full;
    };
    using RowTexts = QVector<CellText>;

    void reload();
    void currentMoved();
    void currentValuesChanged();
    CellText cellText(int row, int column) const;
    // The cell of row recNo, or of the current row (the edit buffer while editing) for 0.
    CellText readCell(int column, int recNo = 0) const;
    void readBlock(int row) const;

    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QStringList fields_;
    QVector<FieldType> types_;
    QHash<QString, QString> titles_;
    QHash<QString, Qt::Alignment> alignments_;
    int rows_ = 0;
    int lastCurrent_ = -1;
    mutable QCache<int, RowTexts> cache_;
};

} // namespace kelvane
