#pragma once
// The data model: the ten tables, their fields with types, the order their rows
// are presented in, their indexes, which rows are deleted with a parent row and
// which rows keep a row from being deleted.
#include "data/Dataset.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvane {

struct FieldDef {
    QString name;
    FieldType type;
    // The most characters a text field holds; 0: no limit.
    int maxLength = 0;
};

// Rows of `table` whose `linkField` holds the parent's index are deleted with it.
struct DependantDef {
    QString table;
    QString linkField;
};

// Rows of `table` whose `linkField` holds a row's index refer to that row: while
// any does, the row must not be deleted, and `message` tells the user why
// (one message per referring table).
struct ReferrerDef {
    QString table;
    QString linkField;
    QString message;
};

struct TableDef {
    QString name;      // the table's name in the store ("Parts")
    QString fileName;  // its file in the database folder ("parts.db")
    std::vector<FieldDef> fields; // the index field first
    // ORDER BY of the presented rows; empty means the order of the index.
    QString orderBy;
    std::vector<DependantDef> dependants;
    QStringList indexes; // CREATE INDEX statements
    // In the order they are looked up and told. Tables not listed may still
    // hold the index (a service item of a deleted part simply is no longer
    // listed with its service).
    std::vector<ReferrerDef> referencedBy;

    const QString& keyField() const { return fields.front().name; }
    bool keyOrdered() const { return orderBy.isEmpty(); }
    const FieldDef* field(const QString& name) const;
};

// Every table, in the order of the database files.
const std::vector<TableDef>& schemaTables();
// The table of that name, matched without regard to case; null when unknown.
const TableDef* findTableDef(const QString& name);

// The declared SQL type that carries a field type ("INTEGER", "DOUBLE", "MONEY",
// "BOOLEAN", "DATE", "TEXT", "MEMO TEXT"), and back. Unknown types give nullopt.
QString declaredType(FieldType type);
std::optional<FieldType> fieldTypeFromDeclared(const QString& declared);

// The CREATE TABLE statement of a table.
QString createTableSql(const TableDef& table);

// Creates the folder (with its parents) and the ten empty tables in it. Throws
// StoreError, touching nothing, when the folder already holds any of the files;
// on any other failure the files made so far are removed again.
void createDatabase(const QString& folder);

} // namespace kelvane
