#include "data/RowRules.h"

#include "data/Store.h"
#include "data/Table.h"

namespace kelvane {

namespace {

// Fields a row cannot do without: each is the text shown for the row in a
// look-up list, or the link that the row means nothing without.
struct RequiredField {
    const char* table;
    const char* field;
    const char* message;
};

constexpr RequiredField kRequired[] = {
    {"company", "Company_Name", "A company must have a name."},
    {"supplier", "Supplier_Name", "A supplier must have a name."},
    {"Parts", "Part_Number", "A part must have a part number."},
    {"Parts", "Supplier_Index", "A part must have a supplier."},
};

bool isBlank(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return true;
    if (type == FieldType::Link)
        return value.toLongLong() < 1; // below 1 is no row
    if (type == FieldType::Text || type == FieldType::Memo)
        return value.toString().trimmed().isEmpty();
    return false;
}

// "Part_Number" as a user reads it: "Part Number".
QString spokenName(const QString& field)
{
    return QString(field).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// A rule about a field binds a new row and a field that an edit changes. What
// a row already held before the rules were kept (an older file) stays as it
// was, so that changing another field (the stock of a part when stock is
// removed) is not refused for it.
bool changed(const Table& table, const QString& field)
{
    if (table.state() != DatasetState::Edit)
        return true;
    const QVariant before = table.valueBeforeEdit(field);
    const QVariant now = table.value(field);
    return before.isNull() != now.isNull() || before != now;
}

void checkRequired(const Table& table)
{
    for (const RequiredField& rule : kRequired) {
        if (table.tableName().compare(QLatin1String(rule.table), Qt::CaseInsensitive) != 0)
            continue;
        const QString field = QString::fromLatin1(rule.field);
        if (changed(table, field) && isBlank(table.value(field), table.fieldType(field)))
            throw FieldValueError(field, QString::fromLatin1(rule.message));
    }
}

void checkLengths(const Table& table)
{
    for (const FieldDef& field : table.definition().fields) {
        if (field.maxLength <= 0 || !changed(table, field.name))
            continue;
        const QVariant value = table.value(field.name);
        const qsizetype length = value.isNull() ? 0 : value.toString().size();
        if (length > field.maxLength)
            throw FieldValueError(field.name, QStringLiteral("%1 may be at most %2 characters long, not %3.")
                                                  .arg(spokenName(field.name))
                                                  .arg(field.maxLength)
                                                  .arg(length));
    }
}

// A supplier lists a part number once, letter case counting (as the price-list
// import finds a part by the pair): a second row would make that look-up
// ambiguous.
void checkPartNumberOncePerSupplier(const Table& table)
{
    if (table.tableName().compare(QLatin1String("Parts"), Qt::CaseInsensitive) != 0)
        return;
    if (!changed(table, QStringLiteral("Part_Number")) && !changed(table, QStringLiteral("Supplier_Index")))
        return;
    const QString number = table.value(QStringLiteral("Part_Number")).toString();
    Store& store = table.store();
    StatementUse statement(store.cached(
        QStringLiteral("SELECT 1 FROM %1.%2 WHERE Part_Number = ?1 AND Supplier_Index = ?2 AND Part_Index IS NOT ?3 "
                       "LIMIT 1")
            .arg(quoteIdentifier(store.schemaOf(table.tableName())), quoteIdentifier(table.tableName()))));
    statement->bindText(1, number);
    statement->bind(2, table.value(QStringLiteral("Supplier_Index")));
    statement->bind(3, table.value(QStringLiteral("Part_Index")));
    if (statement->step())
        throw FieldValueError(QStringLiteral("Part_Number"),
                              QStringLiteral("The supplier already has a part numbered %1.").arg(number));
}

} // namespace

void checkRowRules(const Table& table)
{
    checkRequired(table);
    checkLengths(table);
    checkPartNumberOncePerSupplier(table);
}

} // namespace kelvane
