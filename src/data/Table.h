#pragma once
// Table: one table of the data model presented as a dataset. It keeps the
// ordered list of the keys of the rows that pass the filter and reads the rows
// themselves on demand, a page at a time.
#include "data/RowDataset.h"
#include "data/Schema.h"

#include <QHash>

#include <deque>
#include <memory>
#include <vector>

namespace kelvane {

class Store;
class Statement;

class Table : public RowDataset {
    Q_OBJECT
public:
    // tableName is a table of the data model ("Parts"), matched without regard
    // to case. Nothing is opened.
    Table(Store& store, const QString& componentName, const QString& tableName, QObject* parent = nullptr);
    ~Table() override;

    const TableDef& definition() const { return *def_; }
    QString tableName() const { return def_->name; }
    Store& store() const { return store_; }

    void open() override;
    void close() override;

    Bookmark bookmark() const override;
    bool gotoBookmark(const Bookmark& bookmark) override;
    using Dataset::locate;
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {}) override;

    void setFilter(const QString& expression) override;
    void setFiltered(bool on) override;

    void append() override;
    void edit() override;
    void post() override;
    void cancel() override;
    void remove() override;
    void refresh() override;

    void setValue(const QString& field, const QVariant& value) override;
    // While a row is edited, the value the field has in the file; null while
    // a row is inserted.
    QVariant valueBeforeEdit(const QString& field) const;
    // True while the table's file is open for reading only: nothing can be
    // posted or deleted, and navigators offer only moving.
    bool isReadOnly() const override;

protected:
    int rowCount() const override { return int(keys_.size()); }
    QVariant rowValue(int position, int column) const override;

private:
    // Throws StoreError naming the file when the table is read-only.
    void checkWritable() const;
    bool filterActive() const { return filtered_ && condition_.has_value(); }
    // " WHERE <filter>" or empty; the filter's value is bound as ?1.
    QString filterClause(const QString& joiner) const;
    void bindFilter(Statement& statement) const;
    void reloadKeys();
    // Re-reads the keys; the row with key stays current, or else the row now at
    // fallbackPosition.
    void reloadKeeping(qint64 key, int fallbackPosition);
    int positionOfKey(qint64 key) const;
    // Every field of the current row, from its page when that is in memory.
    std::vector<QVariant> currentRow() const;
    void makeRowStatements();
    bool passesFilter(qint64 key);
    // Rows are read a page (a run of positions) at a time and kept for a while.
    struct Page {
        std::vector<std::vector<QVariant>> columns; // by field; empty when not read
        quint64 read = 0;                           // the fields read (bit per field)
    };
    void loadPage(int page) const;
    void dropPages() const;
    void dropPageOf(int position) const;
    void onTableChanged(const QString& tableName, const QObject* origin);
    void deleteDependants(qint64 key);

    Store& store_;
    const TableDef* def_;
    QString from_;    // schema-qualified table name
    // Adding, changing and reading one row (the fields in their order, the
    // key first), made when the table is opened.
    QString insertSql_, updateSql_, rowSql_;
    // Look-up statements by their shape (see locate), made as they are needed.
    QHash<QString, QString> locateSql_;
    mutable quint64 wantedColumns_ = 1; // fields asked for since opening
    std::vector<qint64> keys_;
    mutable QHash<qint64, int> keyPositions_; // for tables not in key order
    mutable bool keyPositionsValid_ = false;
    mutable std::vector<std::unique_ptr<Page>> pages_; // by page number
    mutable std::deque<int> loadedPages_;              // oldest first
    qint64 editKey_ = 0;
    int positionBeforeInsert_ = -1;
};

} // namespace kelvane
