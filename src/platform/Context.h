#pragma once
// The application context: everything a window or the data module needs of the
// outside world and of the other long-lived objects. One exists per run (or per
// test); there is no other global mutable state.
#include "platform/Printer.h"

#include <QString>
#include <QStringList>

namespace kelvane {

class Ui;
class Clock;
class HelpViewer;
class Drives;
class TDatabaseTables;
class TOptions;
class TMainForm;
class TSearchForm;
class TSelectPTPForm;

struct Context {
    Ui& ui;
    Clock& clock;
    HelpViewer& help;
    Printer& printer;
    Drives& drives;
    // Command-line arguments after the program name.
    QStringList arguments;
    // The working directory at start, ending in '/': StartFolder.
    QString startFolder;
    // The program's own path (for the help collection beside it).
    QString programPath;

    // Printer offsets in force (set when the options take their values).
    PrinterOffsets printerOffsets;

    // The help topic of the message box on screen: its Help button opens the
    // help there (empty: "Contents"). Set by MessageWithHelp while it shows a box.
    QString messageHelpTopic;

    // Long-lived objects, set as they are created (creation order of the main window).
    TDatabaseTables* tables = nullptr;
    TOptions* options = nullptr;
    TMainForm* mainForm = nullptr;
    TSearchForm* searchForm = nullptr;
    TSelectPTPForm* selectPTPForm = nullptr;
};

} // namespace kelvane
