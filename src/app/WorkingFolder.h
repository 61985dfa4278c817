#pragma once
// The working folder of a desktop start (--working-folder): made on the first
// start and given copies of the example settings ("config.ini"), print
// templates ("*.ptp") and reports ("sql/*.sql"), so that a new user starts
// with a working set. A folder that exists already is never touched.
#include <QString>

namespace kelvane {

// Makes the folder when it does not exist, filled from the examples folder
// (what of the examples is missing is left out). The folder is filled beside
// its final place and only then given its name, so it never exists half
// filled. Returns the empty text, or what went wrong.
QString MakeWorkingFolder(const QString& folder, const QString& examples);

} // namespace kelvane
