// render-template FILE.ptp --pdf OUT.pdf [--plain]: runs a print template on
// the PDF printer and marks every position it declares (a small cross with the
// name) and lists its fonts, so a template author sees the layout without
// printing a document; --plain leaves the marks off. The interpreter's messages
// go to standard error, one per line.
#include "tool/Commands.h"
#include "tool/StandardError.h"

#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/HeadlessUi.h"
#include "platform/HelpViewer.h"
#include "fakes/ScriptedDrives.h"
#include "ui/QtPrinter.h"
#include "printing/TemplateInterpreter.h"
#include "printing/TemplateLayoutMarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace kelvane::tool {

namespace {

int usage()
{
    std::fputs("usage: kelvane-tool render-template FILE.ptp --pdf OUT.pdf [--plain]\n", stderr);
    return 2;
}

} // namespace

int renderTemplate(const QStringList& args)
{
    QString templateFile;
    QString pdfFile;
    bool marks = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--pdf") && i + 1 < args.size())
            pdfFile = args[++i];
        else if (args[i] == QStringLiteral("--plain"))
            marks = false;
        else if (templateFile.isEmpty() && !args[i].startsWith(QStringLiteral("--")))
            templateFile = args[i];
        else
            return usage();
    }
    if (templateFile.isEmpty() || pdfFile.isEmpty())
        return usage();
    templateFile = QFileInfo(templateFile).absoluteFilePath();

    HeadlessUi ui;
    ui.onMessage = PrintErrorLine;
    QFile check(templateFile);
    if (!QFileInfo(templateFile).isFile() || !check.open(QIODevice::ReadOnly)) {
        PrintErrorLine(QStringLiteral("Problem with Template File : ") + templateFile);
        return 1;
    }
    check.close();

    SystemClock clock;
    RecordingHelpViewer help;
    ScriptedDrives drives;
    QtPrinter printer(ui);
    printer.setCurrentPrinter(printer.pdfPrinterIndex());
    printer.setPdfFileName(pdfFile);
    Context context{ui, clock, help, printer, drives, {}, QDir::currentPath() + u'/', QString()};
    printer.followOffsets(context.printerOffsets);

    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = 0;
    ProcessTemplateFile(context, templateFile, positions, indexCount, fonts);
    try {
        if (!printer.printing())
            printer.beginDoc();
    } catch (const std::exception&) {
        PrintErrorLine(QStringLiteral("Cannot write the PDF file : ") + pdfFile);
        return 1;
    }
    if (marks)
        MarkTemplateLayout(printer, context.printerOffsets, positions, indexCount, fonts);
    printer.endDoc();
    return 0;
}

} // namespace kelvane::tool
