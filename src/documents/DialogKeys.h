#pragma once
// The keys of the pick dialogs' OK and Cancel buttons: Escape presses Cancel;
// Enter presses the push button that has the focus, or OK when none has it.
class QAbstractButton;
class QKeyEvent;

namespace kelvane {

// True when the key was one of those and has been answered.
bool AnswerDialogKey(QKeyEvent& event, QAbstractButton& ok, QAbstractButton& cancel);

} // namespace kelvane
