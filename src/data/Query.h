#pragma once
// Query: the result of an SQL SELECT over the store, read-only. Named
// parameters (":DATE_NOW") are bound by name. A filter is applied in SQL
// around the query, so a filtered item list reads only its own rows.
#include "data/RowDataset.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace kelvane {

class Store;
class Statement;

class Query : public RowDataset {
    Q_OBJECT
public:
    Query(Store& store, const QString& componentName, const QString& sql = {}, QObject* parent = nullptr);
    ~Query() override;

    Store& store() const { return store_; }

    QString sql() const { return sql_; }
    // Sets the SQL text; an open query is closed.
    void setSql(const QString& sql);

    // Binds a value to the named parameter (with or without its ':'), matched
    // without regard to case. A QDate is bound as ISO text (YYYY-MM-DD), a bool
    // as 1/0. Parameters without a value are null.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();
    // The named parameters of the SQL text, without their prefix, in the order
    // SQLite numbers them, each once. Compiles the SQL (throws StoreError).
    QStringList paramNames() const;

    // Compiles the SQL to check it; throws StoreError with SQLite's message.
    void prepare();

    void open() override;
    void close() override;

    Bookmark bookmark() const override;
    bool gotoBookmark(const Bookmark& bookmark) override;
    using Dataset::locate;
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {}) override;

    void setFilter(const QString& expression) override;
    void setFiltered(bool on) override;

    // A query is read-only: these throw StoreError (cancel does nothing).
    void append() override;
    void edit() override;
    void post() override;
    void cancel() override;
    void remove() override;
    void setValue(const QString& field, const QVariant& value) override;
    bool isReadOnly() const override { return true; }

    // Runs the query again, keeping the current row number.
    void refresh() override;

protected:
    int rowCount() const override { return rows_; }
    QVariant rowValue(int position, int column) const override;

private:
    QString executedSql() const;
    // The compiled statement of the SQL as it runs now (with the filter),
    // compiled once and kept while the text stays the same.
    Statement& statement();
    void run();
    [[noreturn]] void readOnly() const;

    Store& store_;
    QString sql_;
    QHash<QString, QVariant> params_; // upper-case name -> value
    std::unique_ptr<Statement> statement_;
    std::vector<std::optional<FieldType>> columnTypes_; // of the statement's columns
    std::vector<QVariant> values_;     // rows_ x columns, row by row
    int rows_ = 0;
};

} // namespace kelvane
