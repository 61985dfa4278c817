#pragma once
// The application context: everything a window or the data module needs of the
// outside world and of the other long-lived objects. One exists per run (or per
// test); there is no other global mutable state.
#include "platform/Printer.h"

#include <QString>
#include <QStringList>

#include <unordered_map>

namespace kelvane {

class Ui;
class Clock;
class HelpViewer;
class Drives;

// The long-lived objects of the layers above this one (the data module, the
// options, the main window, the windows every other window calls on), each
// registered under its own type while it exists. This lowest layer names none
// of them; the code that needs one includes its header and asks for it.
class LongLivedObjects {
public:
    // The object of that type, or null while there is none.
    template <class T>
    T* get() const
    {
        const auto it = objects_.find(key<T>());
        return it == objects_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Registers the object (null removes it).
    template <class T>
    void set(T* object)
    {
        if (object)
            objects_[key<T>()] = object;
        else
            objects_.erase(key<T>());
    }

private:
    // One address per type, also for a type only declared where it is used.
    template <class T>
    static const void* key()
    {
        static const char tag = 0;
        return &tag;
    }

    std::unordered_map<const void*, void*> objects_;
};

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

    // Long-lived objects, registered as they are created (in the creation order
    // of the main window) and removed as they are destroyed.
    LongLivedObjects objects;

    // The empty database that comes with the program, ending in '/' (empty
    // when there is none): where a first start's install looks first.
    QString emptyDatabaseFolder;
};

} // namespace kelvane
