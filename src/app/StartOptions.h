#pragma once
// The program's own command-line options, taken before anything else starts.
// An argument beginning with "--" is an option, never the database folder; the
// arguments that are not options (the database folder and "/d") are left for
// the data module.
//
//   --working-folder DIR   work in DIR (also --working-folder=DIR); "~" at its
//                          start stands for the home folder, since a desktop
//                          menu entry starts the program without a shell
//   --version, --help      print and end
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

struct StartOptions {
    std::optional<QString> workingFolder;
    bool showVersion = false;
    bool showUsage = false;
    // The arguments that are not options.
    QStringList arguments;
    // An option that cannot be used (a folder missing after --working-folder);
    // empty when all is well.
    QString error;
};

StartOptions ParseStartOptions(const QStringList& arguments);

// What --help prints.
QString StartUsage();

} // namespace kelvane
