#pragma once
// A print template's description: the text of its first "TI" line that says
// anything, as the template chooser shows it.
#include <QString>

namespace kelvane {

// The text after the code of the first "TI" line (code in either case) that is
// not blank, with blanks (code 32 and below) removed at both ends; empty when
// the template has none or cannot be read.
QString ReadTemplateDescription(const QString& fileName);

} // namespace kelvane
