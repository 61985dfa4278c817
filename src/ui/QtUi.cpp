/*
 * Implements the Qt side of the Ui interface: message boxes built from the kButtons table, text,
 * password, font, file and folder dialogs that give no value when cancelled, a printer chooser
 * that writes the choice back into the Printer, a counted wait cursor, and a local event loop for
 * modal forms. Top-level dialogs are parented through dialogParent, so they sit over whatever is
 * active. ask maps the Qt button that was clicked back to a Button, and sends Help to help_
 * without closing the box. runModal shows the form, has ActivationOnExpose activate it once it is
 * painted, and runs a loop until the form's closed signal.
 */
#include "ui/QtUi.h"

#include "platform/Printer.h"
#include "ui/FormBase.h"
#include "ui/PrintPreview.h"
#include "ui/QtPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace kelvane {

namespace {

// Ties a Button flag to its caption and to the QMessageBox role it is added with; ask walks these
// in table order.
struct ButtonInfo {
    Button button;
    const char* caption;
    QMessageBox::ButtonRole role;
};

// In the order the buttons are offered; the first present one is the default.
// Each caption marks its usual accelerator: Alt and the letter, or the letter
// alone, presses the button.
constexpr ButtonInfo kButtons[] = {
    {Ok, "&OK", QMessageBox::AcceptRole},
    {Yes, "&Yes", QMessageBox::YesRole},
    {No, "&No", QMessageBox::NoRole},
    {Cancel, "&Cancel", QMessageBox::RejectRole},
    {Ignore, "&Ignore", QMessageBox::AcceptRole},
    {Help, "&Help", QMessageBox::HelpRole},
};

// A value outside the four kinds falls past the switch and gets no icon.
QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A value outside the four kinds gets an empty title.
QString titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Error: return QStringLiteral("Error");
    }
    return {};
}

// The answer of a box closed without a button (close box or Escape): Cancel,
// else No, else the first button that is not Help.
Button answerWhenDismissed(Buttons buttons)
{
    // Example: Yes|No gives No; Ok|Help skips Help in the loop and gives Ok; Yes|Ignore gives Yes.
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    for (const ButtonInfo& info : kButtons)
        if ((buttons & info.button) && info.button != Help)
            return info.button;
    return Ok;
}

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

// Undoes every nested setBusy(true) still open, so the override cursor Qt keeps is fully restored.
QtUi::~QtUi()
{
    while (busyDepth_ > 0)
        setBusy(false);
}

QWidget* QtUi::dialogParent()
{
    // A box opened from inside a modal dialog is parented to that dialog and so stays above it,
    // not behind it over the main window.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

Button QtUi::message(MessageKind kind, const QString& text, Buttons buttons)
{
    // With NoButton as the default, ask makes the first offered button in kButtons order the
    // default.
    return ask(kind, text, buttons, NoButton);
}

Button QtUi::ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton)
{
    // Example: buttons = Help alone becomes Help|Ok.
    if ((buttons & ~unsigned(Help)) == 0)
        buttons |= Ok; // a box must offer a way out besides Help
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, dialogParent());
    // Pairs of Qt button and Button, in kButtons order, used to pick the default and escape
    // buttons and to decode the click.
    std::vector<std::pair<QAbstractButton*, Button>> added;
    for (const ButtonInfo& info : kButtons) {
        if (!(buttons & info.button))
            continue;
        QPushButton* button = box.addButton(QString::fromLatin1(info.caption), info.role);
        added.emplace_back(button, info.button);
        if (info.button == Help) {
            // Help shows help and leaves the box open: take the button away from
            // the box's own handling, which would close it.
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(button, &QAbstractButton::clicked, &box, [this] {
                if (help_)
                    help_();
            });
        }
    }
    // added is never empty here, because of the Ok added above. Example: Yes|No|Cancel with
    // NoButton makes Yes the default.
    auto preferred = std::find_if(added.begin(), added.end(), [&](const auto& a) { return a.second == defaultButton; });
    box.setDefaultButton(static_cast<QPushButton*>(preferred != added.end() ? preferred->first : added.front().first));
    // Escape prefers Cancel, then No, then Ok, the same order answerWhenDismissed uses; a box with
    // none of them gets no escape button.
    for (Button escape : {Cancel, No, Ok}) {
        auto it = std::find_if(added.begin(), added.end(), [&](const auto& a) { return a.second == escape; });
        if (it != added.end()) {
            box.setEscapeButton(it->first);
            break;
        }
    }
    for (;;) {
        // A click outside added, or no click at all (close box), gives the dismissed answer.
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        auto it = std::find_if(added.begin(), added.end(), [&](const auto& a) { return a.first == clicked; });
        if (it == added.end())
            return answerWhenDismissed(buttons);
        if (it->second != Help)
            return it->second;
        // Only reached if the style closed the box on Help after all.
        if (help_)
            help_();
    }
}

void QtUi::beep(BeepKind)
{
    // The kind is ignored: Qt has only the one platform beep.
    QApplication::beep();
}

std::optional<QString> QtUi::inputBox(const QString& caption, const QString& prompt,
                                      const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    // Cancel gives no value; OK with an empty field gives an empty string, which callers can tell
    // apart from cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtUi::passwordBox(const QString& caption, const QString& prompt)
{
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    // Typed characters are masked.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtUi::chooseFolder(const QString& caption, const QString& startFolder,
                                          bool mayCreate)
{
    // The folder dialog only picks existing folders, so creating one needs the dialog of
    // chooseOrCreateFolder.
    if (mayCreate)
        return chooseOrCreateFolder(caption, startFolder);
    const QString folder = QFileDialog::getExistingDirectory(dialogParent(), caption, startFolder,
                                                             QFileDialog::ShowDirsOnly);
    // An empty result means the user cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    // cleanPath turns the path into '/' separators and removes redundant parts such as "." and
    // trailing separators.
    return QDir::cleanPath(folder);
}

// A folder field with a Browse button: an existing folder is taken as it is; a
// folder that does not exist is created after the user agrees.
std::optional<QString> QtUi::chooseOrCreateFolder(const QString& caption, const QString& startFolder)
{
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    // All widgets are children of the dialog on the stack and are freed with it when the method
    // returns.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Folder (a new folder is created when it does not exist):"), &dialog));
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit(QDir::toNativeSeparators(startFolder), &dialog);
    path->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
    row->addWidget(path);
    row->addWidget(browse);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda captures locals by reference; it can only run during dialog.exec below, while
    // they all exist.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getExistingDirectory(&dialog, caption, path->text(),
                                                                 QFileDialog::ShowDirsOnly);
        if (!chosen.isEmpty())
            path->setText(QDir::toNativeSeparators(chosen));
    });

    // Any rejected entry opens the dialog again with the typed path kept; only Cancel or a usable
    // folder ends the loop.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The shown path uses native separators; they are turned back into '/' before checking.
        const QString typed = QDir::fromNativeSeparators(path->text().trimmed());
        if (typed.isEmpty()) {
            beep(BeepKind::Warning);
            continue;
        }
        // A relative path resolves against the current working directory: "a/../b" becomes that
        // directory plus "/b".
        const QString folder = QDir::cleanPath(QFileInfo(typed).absoluteFilePath());
        const QFileInfo info(folder);
        if (info.isDir())
            return folder;
        if (info.exists()) {
            warning(QStringLiteral("\"%1\" is a file, not a folder.").arg(QDir::toNativeSeparators(folder)));
            continue;
        }
        if (!confirm(paragraphs(QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder)),
                                QStringLiteral("Create it?"))))
            continue;
        // mkpath also creates missing parent folders; if it fails, the warning is shown and the
        // dialog opens again.
        if (QDir().mkpath(folder))
            return folder;
        warning(QStringLiteral("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder)));
    }
}

std::optional<QString> QtUi::openFileName(const QString& caption, const QString& startPath,
                                          const QString& filter)
{
    // The file dialog returns an empty string on cancel, which nonEmpty turns into no value.
    return nonEmpty(QFileDialog::getOpenFileName(dialogParent(), caption, startPath, filter));
}

std::optional<QString> QtUi::saveFileName(const QString& caption, const QString& startPath,
                                          const QString& filter)
{
    return nonEmpty(QFileDialog::getSaveFileName(dialogParent(), caption, startPath, filter));
}

std::optional<QFont> QtUi::chooseFont(const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent());
    if (!ok)
        return std::nullopt;
    return font;
}

bool QtUi::printerSetup(Printer& printer)
{
    // Setup has no copies field; only whether the user accepted counts.
    return choosePrinter(printer, QStringLiteral("Printer Setup"), false).has_value();
}

std::optional<PrintChoice> QtUi::printDialog(Printer& printer)
{
    return choosePrinter(printer, QStringLiteral("Print"), true);
}

std::optional<PrintChoice> QtUi::previewingPrintDialog(Printer& printer, const std::function<void()>& drawPreview)
{
    return choosePrinter(printer, QStringLiteral("Print"), true, drawPreview);
}

// A small dialog over the installed printers (and the number of copies): OK
// makes the choice the printer's current printer and copies. With a preview,
// the preview shows the printer chosen at that moment; Cancel then goes back
// to the printer that was current before.
std::optional<PrintChoice> QtUi::choosePrinter(Printer& printer, const QString& caption, bool withCopies,
                                               const std::function<void()>& drawPreview)
{
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    auto* form = new QFormLayout(&dialog);
    auto* names = new QComboBox(&dialog);
    names->setObjectName(QStringLiteral("cbPrinter"));
    names->addItems(printer.printerNames());
    // An out-of-range current printer is not applied; the combo then shows its first item, or
    // nothing when no printer is installed.
    if (printer.currentPrinter() >= 0 && printer.currentPrinter() < names->count())
        names->setCurrentIndex(printer.currentPrinter());
    form->addRow(QStringLiteral("&Printer:"), names);
    QSpinBox* copies = nullptr;
    if (withCopies) {
        copies = new QSpinBox(&dialog);
        copies->setObjectName(QStringLiteral("seCopies"));
        // Stored copies of zero or less are shown as 1, within the 1 to 999 range.
        copies->setRange(1, 999);
        copies->setValue(std::max(1, printer.copies()));
        form->addRow(QStringLiteral("Number of &copies:"), copies);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // With no printer installed OK is disabled, so the dialog can only be cancelled.
    ok->setEnabled(names->count() > 0);
    // Kept because Preview changes the current printer before it is known whether the dialog is
    // accepted.
    const int printerBefore = printer.currentPrinter();
    // Preview is offered only when the printer is a QtPrinter, since ShowPrintPreview draws on
    // one.
    auto* qtPrinter = dynamic_cast<QtPrinter*>(&printer);
    if (drawPreview && qtPrinter) {
        QPushButton* preview = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
        preview->setObjectName(QStringLiteral("bbPreview"));
        preview->setEnabled(names->count() > 0);
        QObject::connect(preview, &QPushButton::clicked, &dialog, [&] {
            // The preview must draw for the printer selected now; a true result from the preview
            // accepts the whole dialog.
            printer.setCurrentPrinter(names->currentIndex());
            if (ShowPrintPreview(&dialog, *qtPrinter, drawPreview))
                dialog.accept();
        });
    }
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Cancel or no selection restores the printer current before, undoing any change made by
    // Preview.
    if (dialog.exec() != QDialog::Accepted || names->currentIndex() < 0) {
        printer.setCurrentPrinter(printerBefore);
        return std::nullopt;
    }
    PrintChoice choice;
    choice.printerIndex = names->currentIndex();
    // Without a copies field the printer's own copies are reported and left unchanged.
    choice.copies = copies ? copies->value() : printer.copies();
    printer.setCurrentPrinter(choice.printerIndex);
    if (copies)
        printer.setCopies(choice.copies);
    return choice;
}

void QtUi::setBusy(bool busy)
{
    if (busy) {
        // Calls nest: true, true, false keeps the wait cursor; the second false removes it.
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0)
            QApplication::restoreOverrideCursor();
    }
}

void QtUi::processEvents()
{
    // Handles pending events once and returns, for use inside long work on the UI thread.
    QCoreApplication::processEvents();
}

namespace {

// Activates a window once it is on the screen and painted. The window system
// maps and exposes a window some time after show(); a window whose activation
// works at once (the searching window scans the table and then waits) would
// otherwise stay blank while it does. The activation runs after the first
// expose has been handled, or after a second if no expose comes.
class ActivationOnExpose : public QObject {
public:
    // Parenting to the form deletes the helper with the form if it never gets to fire.
    explicit ActivationOnExpose(FormBase& form) : QObject(&form), form_(&form)
    {
        QWindow* window = form.windowHandle();
        // With no native window yet, or one already exposed, there is nothing to wait for.
        if (!window || window->isExposed()) {
            activateSoon();
            return;
        }
        window->installEventFilter(this);
        // Closing the form ends the wait: deleting the helper also stops its timer and its event
        // filter.
        connect(&form, &FormBase::closed, this, &QObject::deleteLater);
        // Fallback after one second; posted_ turns whichever of the two paths comes second into a
        // no-op.
        QTimer::singleShot(1000, this, [this] { activateSoon(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose events are also sent when a window stops being visible; only one that leaves it
        // exposed counts.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            activateSoon();
        }
        // Returns false so the window still handles the expose and paints.
        return false;
    }

private:
    void activateSoon()
    {
        if (posted_)
            return;
        posted_ = true;
        // Queued, so the expose (and its painting) is finished first.
        QMetaObject::invokeMethod(this, [this] {
            // form_ is a QPointer, so it is null if the form was destroyed meanwhile; a form
            // closed meanwhile is not activated.
            if (form_ && form_->isOpen())
                form_->activateForm();
            deleteLater();
        }, Qt::QueuedConnection);
    }

    QPointer<FormBase> form_;
    bool posted_ = false;
};

} // namespace

void QtUi::activateWhenOnScreen(FormBase& form)
{
    // The helper is not kept: the form owns it, and it deletes itself once it has run.
    new ActivationOnExpose(form); // owned by the form; deletes itself once done
}

ModalResult QtUi::runModal(FormBase& form)
{
    // Application modality blocks input to all other windows while the loop runs.
    form.setWindowModality(Qt::ApplicationModal);
    // Without a window manager nothing gives the keyboard back to the window
    // that was active before this one: activate it again once this one closes.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QEventLoop loop;
    // The form's closed signal ends the local loop; the connection is removed once the loop is
    // done.
    const auto closed = QObject::connect(&form, &FormBase::closed, &loop, &QEventLoop::quit);
    form.showForm();
    // If showForm already closed the form, no closed signal will come, so the loop is not entered.
    if (form.isOpen()) {
        activateWhenOnScreen(form);
        // DialogExec marks the loop as a modal dialog's loop for Qt.
        loop.exec(QEventLoop::DialogExec);
    }
    QObject::disconnect(closed);
    // The earlier window is activated again only if it still exists, is not this form and is still
    // visible.
    if (previous && previous != &form && previous->isVisible()) {
        previous->activateWindow();
        previous->raise();
    }
    // The result is whatever the form set before closing.
    return form.modalResult();
}

} // namespace kelvane
