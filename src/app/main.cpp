// Kelvane: the program. Builds the context with the real Ui, clock, help viewer,
// printer and drives, creates every window, shows the main window (whose first
// activation runs the start-up sequence) and runs the event loop. A failure no
// operation catches is told to the user and the program carries on.
#include "app/Application.h"
#include "app/GuardedApplication.h"
#include "app/TMainForm.h"
#include "shell/Messages.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/LinuxDrives.h"
#include "ui/QtHelpViewer.h"
#include "ui/QtPrinter.h"
#include "ui/QtUi.h"

#include <QDir>

int main(int argc, char** argv)
{
    kelvane::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));

    kelvane::QtUi ui;
    kelvane::SystemClock clock;
    kelvane::QtHelpViewer help(kelvane::QtHelpViewer::collectionBeside(QCoreApplication::applicationFilePath()));
    kelvane::QtPrinter printer(ui);
    kelvane::LinuxDrives drives;
    kelvane::Context context{ui, clock, help, printer, drives, app.arguments().mid(1),
                             QDir::currentPath() + QLatin1Char('/'), QCoreApplication::applicationFilePath(),
                             {}, {}};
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
