#pragma once
// The service sheet of the services table's current service, taken from the
// data module as the services window shows it, and printed through the
// service template. The window, its print preview and kelvane-tool all print
// a service through PrintDisplayedService.
#include "printing/ServiceSheet.h"

namespace kelvane {

class TDatabaseTables;

// The current service of tables.Services: its fields as shown, its company
// (the company row with its Company_Index; none: the customer texts stay
// empty) and the rows of ServiceItemsList, which the caller has filtered to
// the service, with each part's description.
ServiceSheet ServiceSheetOf(TDatabaseTables& tables);

// Prints the current service's sheet on context.printer through the template
// as one print job. False when the sheet was abandoned (the template could not
// be opened or began no print job) or the tables could not be read (told).
bool PrintDisplayedService(Context& context, TDatabaseTables& tables, const QString& templateFile, bool automatic);

} // namespace kelvane
