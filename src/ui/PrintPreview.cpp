/*
 * Shows a modal preview of what drawPreview draws and tells whether the user chose to print. The
 * preview widget renders on the QtPrinter's own QPrinter and asks for pages through
 * paintRequested. The drawing runs there while a QtPrinter::Previewing object is held. The toolbar
 * zooms and turns pages through the widget, and a label follows the current page. Escape or Close
 * rejects the dialog.
 */
#include "ui/PrintPreview.h"

#include "ui/QtPrinter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace kelvane {

bool ShowPrintPreview(QWidget* parent, QtPrinter& printer, const std::function<void()>& drawPreview)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    dialog.resize(760, 900);
    auto* layout = new QVBoxLayout(&dialog);

    auto* tools = new QToolBar(&dialog);
    // Previewing on the printer's own QPrinter gives the preview the page settings the printer
    // has.
    auto* preview = new QPrintPreviewWidget(&printer.qprinter(), &dialog);
    preview->setObjectName(QStringLiteral("pvPages"));
    auto* page = new QLabel(&dialog);
    page->setObjectName(QStringLiteral("lbPage"));
    tools->addAction(QStringLiteral("Fit &Width"), preview, &QPrintPreviewWidget::fitToWidth);
    tools->addAction(QStringLiteral("&Whole Page"), preview, &QPrintPreviewWidget::fitInView);
    tools->addAction(QStringLiteral("Zoom &In"), preview, [preview] { preview->zoomIn(); });
    tools->addAction(QStringLiteral("Zoom &Out"), preview, [preview] { preview->zoomOut(); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("P&revious Page"), preview,
                     [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
    tools->addAction(QStringLiteral("&Next Page"), preview,
                     [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
    tools->addWidget(page);
    layout->addWidget(tools);
    layout->addWidget(preview, 1);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("bbPrint"));
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("bbClose"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Runs on each previewChanged, so the label reads, for example, "Page 1 of 3" after the widget
    // redraws or changes page.
    const auto showPage = [preview, page] {
        page->setText(QStringLiteral("  Page %1 of %2").arg(preview->currentPage()).arg(preview->pageCount()));
    };
    QObject::connect(preview, &QPrintPreviewWidget::previewChanged, &dialog, showPage);
    // printer and drawPreview are captured by reference, which holds only because exec() returns
    // before this function does.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog, [&printer, &drawPreview](QPrinter*) {
        QtPrinter::Previewing previewing(printer);
        try {
            drawPreview();
        } catch (const std::exception&) {
            // What could not be drawn is missing from the preview; the
            // printing itself reports its own failures.
        }
    });
    // Fitting to width before exec() makes the first view fill the dialog's width.
    preview->fitToWidth();
    // Only the Print button, in the accept role, returns true.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kelvane
