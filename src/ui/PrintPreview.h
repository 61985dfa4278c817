#pragma once
// The print preview offered by the print dialog: Qt's print preview of the
// pages a document would print on the chosen printer, with zoom and page
// buttons, and Print and Close.
#include <functional>

class QWidget;

namespace kelvane {

class QtPrinter;

// Shows the pages that drawPreview prints on the printer (each time the
// preview needs them drawn); nothing reaches a file or a spooler. True when
// the user chose Print in the preview.
bool ShowPrintPreview(QWidget* parent, QtPrinter& printer, const std::function<void()>& drawPreview);

} // namespace kelvane
