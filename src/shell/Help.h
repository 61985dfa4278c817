#pragma once
// Opening the help at a window's topic.
#include <QString>

namespace kelvane {

struct Context;

// Opens the help at the topic keyword (the index when the keyword is missing);
// tells the user when help is unavailable or the help file cannot be opened.
void ShowHelp(Context& context, const QString& topic);

} // namespace kelvane
