// kelvane-tool: headless commands for setting up and inspecting Kelvane.
#include "tool/Commands.h"

#include "shell/VersionInfo.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

void usage()
{
    std::fputs("usage: kelvane-tool COMMAND [ARGS]\n"
               "  create-database DIR                 create an empty database in DIR\n"
               "  demo DIR                            create a ready demo working folder\n"
               "  dump-ui                             list every window and its controls as JSON\n"
               "  render-template FILE.ptp --pdf OUT  render a print template to a PDF\n"
               "  print KIND REFERENCE --pdf OUT      print a document to a PDF (KIND: service)\n"
               "        [--database DIR]              from another database folder\n"
               "  shared-files                        where the help, the empty database and the examples lie\n"
               "  --version                           print the version\n",
               stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // --version is answered before any QApplication is built, and only when it is the sole
    // argument; "--version x" falls through to the command lookup and gets the usage.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kelvane-tool %s\n", qPrintable(kelvane::ReadVersionString(QStringLiteral("ProductVersion"))));
        return 0;
    }
    // With no platform chosen, Qt is told to use offscreen, so windows can be built without a
    // display; a value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own name is dropped; the first remaining argument names the command.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("create-database"), kelvane::tool::createDatabase},
        {QStringLiteral("demo"), kelvane::tool::demo},
        {QStringLiteral("dump-ui"), kelvane::tool::dumpUi},
        {QStringLiteral("render-template"), kelvane::tool::renderTemplate},
        {QStringLiteral("print"), kelvane::tool::print},
        {QStringLiteral("shared-files"), kelvane::tool::sharedFiles},
    };
    // The command name is removed, so each command receives only its own arguments.
    const QString name = args.takeFirst();
    auto it = commands.find(name);
    // An unknown command gets the usage and status 2, the same as no command at all.
    if (it == commands.end()) {
        usage();
        return 2;
    }
    // The command's return value becomes the exit status.
    return it->second(args);
}
