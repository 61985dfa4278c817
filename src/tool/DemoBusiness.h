#pragma once
// The demo working folder: the example files and a database holding a small
// heating and pump maintenance business, so that the program can be tried out
// at once.
#include <QString>

namespace kelvane {

class TDatabaseTables;

// Copies the files of examplesFolder (with its sub-folders) into folder and
// creates folder/database/ holding the demo business. Returns what went wrong,
// or an empty text on success. A folder that already holds a database is left
// alone.
QString MakeDemoFolder(const QString& examplesFolder, const QString& folder);

// Adds the demo business to open, empty tables: customer companies with their
// contacts, suppliers, parts with stock, and services with the parts used on
// them, due over the coming weeks.
void FillDemoBusiness(TDatabaseTables& tables);

} // namespace kelvane
