// print KIND REFERENCE --pdf OUT.pdf [--database DIR]: prints one document on
// the PDF printer through exactly the code its window prints with, so that
// sheets can be printed in batch and attached to e-mails. It runs in a
// working folder, which gives the database (or --database, as the program's
// own argument), "config.ini" and the templates as the program finds them;
// "config.ini" is left as it is. Messages go to standard error, one a line;
// the exit status is not 0 when nothing was printed.
#include "tool/Commands.h"
#include "tool/StandardError.h"

#include "config/OptionsFile.h"
#include "config/OptionsSettings.h"
#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/ServicePrinting.h"
#include "fakes/ScriptedDrives.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/HeadlessUi.h"
#include "platform/HelpViewer.h"
#include "ui/QtPrinter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace kelvane::tool {

namespace {

// What a document kind's printing gets: the program's objects and settings
// as a window has them.
struct PrintJob {
    Context& context;
    TDatabaseTables& tables;
    const OptionsSettings& options;
};

// The template setting names a file to print through; otherwise says so.
bool templateExists(const QString& setting)
{
    if (setting != OptionsSettings::NoTemplate && QFileInfo(setting).isFile())
        return true;
    PrintErrorLine(QStringLiteral("Invalid Print Template File : ") + setting);
    return false;
}

// How many rows of the table hold the text in the field.
int rowsWith(TDatabaseTables& tables, const QString& table, const QString& field, const QString& text)
{
    Query rows(tables.store(), QStringLiteral("RowsWithText"),
               QStringLiteral("SELECT COUNT(*) AS Rows FROM %1 WHERE %2 = :TEXT").arg(table, field));
    rows.setParam(QStringLiteral("TEXT"), text);
    rows.open();
    return rows.valueAt(1, QStringLiteral("Rows")).toInt();
}

// Makes the first document (in table order) with the reference current;
// warns when several share it. False, and told, when none has it.
bool findDocument(TDatabaseTables& tables, Table& documents, const QString& field, const QString& reference,
                  const char* name)
{
    const int found = rowsWith(tables, documents.tableName(), field, reference);
    if (found == 0 || !documents.locate(field, reference)) {
        PrintErrorLine(QStringLiteral("No %1 has the reference %2.").arg(QLatin1String(name), reference));
        return false;
    }
    if (found > 1)
        PrintErrorLine(QStringLiteral("%1 %2s have the reference %3; the first is printed.")
                           .arg(found)
                           .arg(QLatin1String(name), reference));
    return true;
}

bool printService(PrintJob& job, const QString& reference)
{
    const QString sheetTemplate = job.options.ServiceTemplate;
    if (!templateExists(sheetTemplate))
        return false;
    TDatabaseTables& tables = job.tables;
    if (!findDocument(tables, tables.Services, fields::Reference_Number, reference, "service"))
        return false;
    // The displayed service's items, as its window lists them.
    tables.FilterItemList(tables.ServiceItemsList, tables.Services.intValue(fields::Service_Index));
    return PrintDisplayedService(job.context, tables, sheetTemplate, false);
}

// The documents this command prints, by the kind named on the command line.
struct DocumentKindEntry {
    const char* kind;
    bool (*print)(PrintJob& job, const QString& reference);
};
const DocumentKindEntry kDocuments[] = {
    {"service", printService},
};

int usage()
{
    std::fputs("usage: kelvane-tool print KIND REFERENCE --pdf OUT.pdf [--database DIR]\n"
               "  KIND: service\n",
               stderr);
    return 2;
}

} // namespace

int print(const QStringList& args)
{
    QString kind;
    QString reference;
    QString pdfFile;
    QStringList programArguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--pdf") && i + 1 < args.size())
            pdfFile = args[++i];
        else if (args[i] == QStringLiteral("--database") && i + 1 < args.size())
            programArguments << args[++i];
        else if (args[i].startsWith(QStringLiteral("--")))
            return usage();
        else if (kind.isEmpty())
            kind = args[i];
        else if (reference.isEmpty())
            reference = args[i];
        else
            return usage();
    }
    const DocumentKindEntry* entry = nullptr;
    for (const DocumentKindEntry& e : kDocuments)
        if (kind == QLatin1String(e.kind))
            entry = &e;
    if (!entry || reference.isEmpty() || pdfFile.isEmpty())
        return usage();

    HeadlessUi ui;
    ui.onMessage = PrintErrorLine;
    SystemClock clock;
    RecordingHelpViewer help;
    ScriptedDrives drives;
    QtPrinter printer(ui);
    printer.setCurrentPrinter(printer.pdfPrinterIndex());
    printer.setPdfFileName(QFileInfo(pdfFile).absoluteFilePath());
    Context context{ui, clock, help, printer, drives, programArguments, QDir::currentPath() + u'/', QString()};
    // The settings as the program reads them at its start; nothing is written back.
    OptionsSettings options;
    OptionsFile(context.startFolder + QStringLiteral("config.ini"), context.startFolder).read(options);
    context.printerOffsets = {options.PrinterLeftOffset, options.PrinterTopOffset};
    printer.followOffsets(context.printerOffsets);

    TDatabaseTables tables(ui, programArguments, context.startFolder);
    context.objects.set(&tables);
    bool printed = false;
    if (tables.SetTablesActive(true)) {
        PrintJob job{context, tables, options};
        try {
            printed = entry->print(job, reference);
        } catch (const StoreError& error) {
            PrintErrorLine(error.message());
        }
        tables.SetTablesActive(false);
    }
    context.objects.set<TDatabaseTables>(nullptr);
    if (!printed) {
        PrintErrorLine(QStringLiteral("Nothing was printed."));
        return 1;
    }
    return 0;
}

} // namespace kelvane::tool
