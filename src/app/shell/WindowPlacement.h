#pragma once
// Where windows appear on the screen.
class QWidget;

namespace kelvane {

// Moves the window so that its frame is centred on the screen it is on (the
// primary screen when it has none yet).
void CentreOnScreen(QWidget& window);

} // namespace kelvane
