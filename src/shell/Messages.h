#pragma once
// Messages the windows share: boxes whose Help button opens a window's help, the
// edit guard, and the notice of fields the program fills.
#include "platform/Ui.h"

namespace kelvane {

struct Context;

// Shows the message with the given buttons plus Help; Help opens the help at the
// topic and leaves the message up. Returns the button that closed the box.
Button MessageWithHelp(Context& context, MessageKind kind, const QString& text, Buttons buttons,
                       const QString& helpTopic);

// "You must select the EDIT button before editing any field." (information, OK and
// Help; Help opens the window's help at helpTopic): what a key in a bound field
// shows while its row is not being edited (the window connects it to the
// field's not-editing key callback).
void ShowEditGuard(Context& context, const QString& helpTopic);

// "This field is automatically updated by Kelvane and cannot be edited."
// (information, OK): what a key in a field the program fills shows (the
// window connects it to the field's read-only key callback).
void ShowProgramFilledNotice(Ui& ui);

// What the Help button of a message box does in the program: opens the help at
// the topic of the box on screen (context.messageHelpTopic), "Contents" when none.
void ShowMessageHelp(Context& context);

} // namespace kelvane
