#include "tool/Commands.h"

#include "app/Application.h"
#include "tool/UiDump.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/HelpViewer.h"
#include "fakes/RecordingPrinter.h"
#include "fakes/ScriptedDrives.h"
#include "fakes/ScriptedUi.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace kelvane::tool {

int dumpUi(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fputs("usage: kelvane-tool dump-ui\n", stderr);
        return 2;
    }
    // Every window is created headless in a working folder of its own, so that
    // nothing the windows write at the end of the run lands anywhere else.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fputs("kelvane-tool dump-ui: cannot create a temporary folder\n", stderr);
        return 1;
    }
    ScriptedUi ui;
    SystemClock clock;
    RecordingHelpViewer help;
    RecordingPrinter printer;
    ScriptedDrives drives;
    Context context{ui, clock, help, printer, drives, {}, folder.path() + QLatin1Char('/'),
                    QCoreApplication::applicationFilePath(), {}, {}};
    QByteArray json;
    {
        Application application(context);
        json = QJsonDocument(DescribeWindows(application.windows())).toJson(QJsonDocument::Indented);
    }
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

} // namespace kelvane::tool
