#pragma once
// The Ui of the running program: Qt message boxes, dialogs, the override cursor
// and a local event loop for modal windows.
#include "platform/Ui.h"

#include <functional>

class QWidget;

namespace kelvane {

class QtUi : public Ui {
public:
    QtUi() = default;
    ~QtUi() override;

    // Runs when the Help button of a message box is pressed; the box stays open.
    void setHelpHandler(std::function<void()> handler) { help_ = std::move(handler); }

    Button message(MessageKind kind, const QString& text, Buttons buttons) override;
    Button ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton) override;
    void beep(BeepKind kind) override;
    std::optional<QString> passwordBox(const QString& caption, const QString& prompt) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder,
                                        bool mayCreate) override;
    std::optional<QString> openFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    bool printerSetup(Printer& printer) override;
    std::optional<PrintChoice> printDialog(Printer& printer) override;
    // Offers "Pre&view" beside OK and Cancel: Qt's print preview of the chosen
    // printer's pages; Print in the preview accepts the dialog.
    std::optional<PrintChoice> previewingPrintDialog(Printer& printer,
                                                     const std::function<void()>& drawPreview) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    ModalResult runModal(FormBase& form) override;

    int busyDepth() const { return busyDepth_; }

private:
    static void activateWhenOnScreen(FormBase& form);
    // The window dialogs are shown over: the active window, if any.
    static QWidget* dialogParent();
    std::optional<QString> chooseOrCreateFolder(const QString& caption, const QString& startFolder);
    std::optional<PrintChoice> choosePrinter(Printer& printer, const QString& caption, bool withCopies,
                                             const std::function<void()>& drawPreview = {});

    std::function<void()> help_;
    int busyDepth_ = 0;
};

} // namespace kelvane
