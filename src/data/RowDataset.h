#pragma once
// What Table and Query share: rows numbered from 0, the current position with
// bof/eof, the fields by name, the edit buffer and the filter expression.
#include "data/Dataset.h"

#include <QHash>

#include <optional>
#include <vector>

namespace kelvane {

// A parsed filter expression: field = value.
struct FilterCondition {
    QString field;
    QVariant value; // qlonglong or bool
};

// Reads "Field=123" or "Field = true|false"; empty text gives nullopt; anything
// else throws StoreError.
std::optional<FilterCondition> parseFilterExpression(const QString& expression);

class RowDataset : public Dataset {
    Q_OBJECT
public:
    using Dataset::Dataset;

    int recordCount() const override;
    int recNo() const override;
    void first() override;
    void last() override;
    void next() override;
    void prior() override;
    void moveTo(int recNo) override;

    QStringList fieldNames() const override;
    FieldType fieldType(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QVariant valueAt(int recNo, const QString& field) const override;

protected:
    struct Field {
        QString name;
        FieldType type;
    };

    // Rows that pass the filter, and one value of one of them.
    virtual int rowCount() const = 0;
    virtual QVariant rowValue(int position, int column) const = 0;

    void setFields(std::vector<Field> fields);
    const std::vector<Field>& fields() const { return fields_; }
    // The column of the field, matched without regard to case; -1 when unknown.
    int fieldIndex(const QString& name) const;
    // As fieldIndex, but throws StoreError for an unknown name.
    int requireField(const QString& name) const;

    // Throws StoreError when the dataset is not open.
    void checkActive() const;
    // Posts a pending insert or edit before the dataset moves, as a cursor does.
    void checkBrowseMode();
    // Makes the row at position current (clamped), with bof/eof cleared.
    void setPosition(int position);
    int position() const { return pos_; }
    // Makes the first row current after the rows were re-read; bof set.
    void resetToFirst();

    std::vector<QVariant> buffer_; // the edit buffer while inserting or editing
    std::optional<FilterCondition> condition_;
    int pos_ = -1;

private:
    int lookupField(const QString& name) const;

    std::vector<Field> fields_;
    QHash<QString, int> exactNames_;
    QHash<QString, int> lowerNames_;
    // The last name looked up, for loops that read the same field row by row.
    mutable QString lastName_;
    mutable int lastIndex_ = -1;
};

} // namespace kelvane
