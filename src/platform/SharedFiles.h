#pragma once
// Where the files that come with the program lie: the help collection, the
// empty database a first start installs, and the examples (settings, print
// templates, reports, sample price lists). They are found from the program's
// own location, so that an installed program and one started in its build
// folder both find theirs:
//
//   installed     PREFIX/bin/kelvane
//                 PREFIX/share/kelvane/help/kelvane.qhc
//                 PREFIX/share/kelvane/database/
//                 PREFIX/share/kelvane/examples/
//   build folder  BUILD/kelvane, BUILD/kelvane.qhc, BUILD/empty-database/,
//                 BUILD/examples/
//
// The installed layout is taken when PREFIX/share/kelvane is a folder. The
// empty database of the build folder is not called "database" so that a
// program started in its build folder does not take it for its own.
#include <QString>

namespace kelvane {

struct SharedFiles {
    // The help collection (".qhc"); its ".qch" lies beside it.
    QString helpCollection;
    // Folders, each ending in '/'.
    QString emptyDatabase;
    QString examples;
};

// The shared files of the program (or of kelvane-tool, which lies beside it)
// at the given path. The files are not checked.
SharedFiles FindSharedFiles(const QString& programPath);

} // namespace kelvane
