/*
 * Splits the command line into the program's own "--" options and the other arguments, and
 * supplies the usage text.
 */
#include "app/StartOptions.h"

#include <QDir>

namespace kelvane {

namespace {

const QString kWorkingFolder = QStringLiteral("--working-folder");

// Only "~" alone and "~/..." are expanded: "~/kel" becomes the home folder plus "/kel", while
// "~other" is left as it is.
QString expandHome(const QString& folder)
{
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

} // namespace

StartOptions ParseStartOptions(const QStringList& arguments)
{
    StartOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Arguments without "--", such as "/d" or a database folder, are kept in their order.
        if (!argument.startsWith(QLatin1String("--"))) {
            options.arguments.append(argument);
        } else if (argument == QLatin1String("--version")) {
            options.showVersion = true;
        } else if (argument == QLatin1String("--help")) {
            options.showUsage = true;
        } else if (argument == kWorkingFolder || argument.startsWith(kWorkingFolder + QLatin1Char('='))) {
            QString folder;
            if (argument == kWorkingFolder) {
                // The next argument is taken as the folder whatever it is, and the loop skips it;
                // at the end of the list the folder stays empty.
                if (i + 1 < arguments.size())
                    folder = arguments[++i];
            } else {
                // Drops the option name and its "=": "--working-folder=~/k" leaves "~/k".
                folder = argument.mid(kWorkingFolder.size() + 1);
            }
            // An empty folder sets error, and a later valid folder does not clear it; a later
            // folder replaces an earlier workingFolder.
            if (folder.isEmpty())
                options.error = QStringLiteral("--working-folder needs a folder");
            else
                options.workingFolder = expandHome(folder);
        }
        // Other options are left to Qt, which takes its own (--style and the like).
    }
    return options;
}

QString StartUsage()
{
    return QStringLiteral(
        "usage: kelvane [--working-folder DIR] [/d] [DATABASE-FOLDER]\n"
        "  --working-folder DIR  work in DIR; a folder that does not exist is made and\n"
        "                        given the example settings, print templates and reports\n"
        "  /d                    development mode\n"
        "  DATABASE-FOLDER       the database folder (default: database/ in the working folder)\n"
        "  --version             print the version\n"
        "  --help                print this text\n");
}

} // namespace kelvane
