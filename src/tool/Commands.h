#pragma once
// The commands of kelvane-tool; each returns the process exit status.
#include <QStringList>

namespace kelvane::tool {

int createDatabase(const QStringList& args);  // create-database DIR
int demo(const QStringList& args);            // demo DIR
int dumpUi(const QStringList& args);          // dump-ui
int renderTemplate(const QStringList& args);  // render-template FILE.ptp --pdf OUT.pdf
int print(const QStringList& args);           // print KIND REFERENCE --pdf OUT.pdf [--database DIR]
int sharedFiles(const QStringList& args);     // shared-files

} // namespace kelvane::tool
