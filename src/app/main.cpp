// Kelvane: the program. Takes its own options first (the working folder, made
// when new), builds the context with the real Ui, clock, help viewer, printer
// and drives, creates every window, shows the main window (whose first
// activation runs the start-up sequence) and runs the event loop. A failure no
// operation catches is told to the user and the program carries on.
#include "app/Application.h"
#include "app/GuardedApplication.h"
#include "app/StartOptions.h"
#include "app/TMainForm.h"
#include "app/WorkingFolder.h"
#include "shell/Messages.h"
#include "shell/VersionInfo.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/LinuxDrives.h"
#include "platform/SharedFiles.h"
#include "ui/QtHelpViewer.h"
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"

#include <QDir>
#include <QIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    // The options that need no window are answered before Qt starts.
    QStringList commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    const kelvane::StartOptions options = kelvane::ParseStartOptions(commandLine);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "kelvane: %s\n%s", qPrintable(options.error), qPrintable(kelvane::StartUsage()));
        return 2;
    }
    if (options.showUsage) {
        std::fputs(qPrintable(kelvane::StartUsage()), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("Kelvane %s\n", qPrintable(kelvane::ReadVersionString(QStringLiteral("ProductVersion"))));
        return 0;
    }

    kelvane::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    // The menu entry and icon the desktop shows for the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVANE_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(KELVANE_APP_ID)));
    const kelvane::SharedFiles shared = kelvane::FindSharedFiles(QCoreApplication::applicationFilePath());

    kelvane::QtUi ui;
    if (options.workingFolder) {
        QString problem = kelvane::MakeWorkingFolder(*options.workingFolder, shared.examples);
        if (problem.isEmpty() && !QDir::setCurrent(*options.workingFolder))
            problem = QStringLiteral("Cannot work in the folder : ") + *options.workingFolder;
        if (!problem.isEmpty()) {
            ui.message(kelvane::MessageKind::Error, problem, kelvane::Ok);
            return 1;
        }
    }

    kelvane::SystemClock clock;
    kelvane::QtHelpViewer help(shared.helpCollection);
    kelvane::QtPrinter printer(ui);
    kelvane::LinuxDrives drives;
    // Qt has taken its own options out of the arguments by now; the data
    // module gets what is left of the program's.
    kelvane::Context context{ui, clock, help, printer, drives,
                             kelvane::ParseStartOptions(app.arguments().mid(1)).arguments,
                             QDir::currentPath() + QLatin1Char('/'), QCoreApplication::applicationFilePath(),
                             {}, {}};
    context.emptyDatabaseFolder = shared.emptyDatabase;
    printer.followOffsets(context.printerOffsets);
    ui.setHelpHandler([&context] { kelvane::ShowMessageHelp(context); });

    kelvane::FailureReporter failures(ui);
    app.setFailureReporter(&failures);
    int status = 0;
    {
        kelvane::Application application(context);
        QObject::connect(&application.mainForm(), &kelvane::FormBase::closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        application.start();
        status = app.exec();
    }
    app.setFailureReporter(nullptr);
    return status;
}
