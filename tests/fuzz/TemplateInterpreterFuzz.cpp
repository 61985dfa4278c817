// libFuzzer target: the print template interpreter on any bytes. It must never
// crash, hang or break the limits of its tables, whatever the file holds.
#include "fakes/FixedClock.h"
#include "platform/Context.h"
#include "platform/HeadlessUi.h"
#include "platform/HelpViewer.h"
#include "fakes/RecordingPrinter.h"
#include "fakes/ScriptedDrives.h"
#include "printing/TemplateInterpreter.h"
#include "printing/TemplateLayoutMarks.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HeadlessUi ui;
    FixedClock clock;
    RecordingHelpViewer help;
    RecordingPrinter printer;
    ScriptedDrives drives;
    Context context{ui, clock, help, printer, drives, {}, QStringLiteral("/"), QString()};

    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    TPositionVariables positions;
    TFontVariables fonts;
    int indexCount = -1;
    ProcessTemplate(context, buffer, QStringLiteral("fuzz.ptp"), positions, indexCount, fonts);

    if (positions.Count < 0 || positions.Count > TPositionVariables::Capacity || fonts.Count < 0
        || fonts.Count > TFontVariables::Capacity)
        std::abort();
    for (int i = 0; i < positions.Count; ++i) {
        TPrintPosition found;
        if (!FindPositionVariable(positions, positions.Entries[i].Name, found))
            std::abort();
    }
    for (int i = 0; i < fonts.Count; ++i) {
        TFontSetting font;
        if (!FindFontVariable(fonts, fonts.Entries[i].Name, font))
            std::abort();
    }
    // What the template author's preview draws over it must cope with any table too.
    if (!printer.printing())
        printer.beginDoc();
    MarkTemplateLayout(printer, context.printerOffsets, positions, indexCount, fonts);
    return 0;
}
