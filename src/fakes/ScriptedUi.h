#pragma once
// The Ui of the tests: records every message and beep, answers prompts from
// queues, and runs a scripted handler for each modal window. No nested event
// loop and no real timers: runModal shows and activates the window, runs the
// handler queued for it, then fires the window's active timers until it closes.
#include "platform/Ui.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace kelvane {

class FormBase;

struct ShownMessage {
    MessageKind kind;
    QString text;
    Buttons buttons;
    Button defaultButton = NoButton; // NoButton: the box's first button
};

class ScriptedUi : public Ui {
public:
    // What happened, in order.
    std::vector<ShownMessage> messages;
    std::vector<BeepKind> beeps;
    // Captions / prompts of the prompts shown, in order.
    QStringList inputPrompts;
    // For each input prompt, whether it hid what was typed (a password entry).
    std::vector<bool> inputMasked;
    QStringList inputDefaults; // the text each input box was pre-filled with
    QStringList folderCaptions;
    QStringList fileCaptions;
    QStringList modalWindows; // object names of the windows run modally
    int busyDepth = 0;
    int processEventsCalls = 0;
    int printerSetupCalls = 0;
    int printDialogCalls = 0;
    // The print dialog's preview: when on, a print dialog that offers one
    // draws it (once) before it answers; previewsDrawn counts them.
    bool previewInPrintDialog = false;
    int previewsDrawn = 0;

    // Answers. A message takes the next queued answer; with none queued it gets
    // its default button when one was given, else Ok when the box has Ok, else
    // Yes, else its first button. Input and password boxes share inputAnswers.
    std::deque<Button> answers;
    std::deque<std::optional<QString>> inputAnswers;   // none queued: cancelled
    std::deque<std::optional<QString>> folderAnswers;  // none queued: cancelled
    std::deque<std::optional<QString>> fileAnswers;    // none queued: cancelled
    std::deque<std::optional<QFont>> fontAnswers;      // none queued: cancelled
    std::deque<std::optional<PrintChoice>> printAnswers; // none queued: cancelled
    bool printerSetupAnswer = true;

    // Handlers for modal windows, matched by the window's objectName(); each
    // handler is used once, in order. A window with no handler queued is closed
    // with Cancel at once (and noted in unhandledWindows).
    using ModalHandler = std::function<void(FormBase&)>;
    void onModal(const QString& objectName, ModalHandler handler);
    QStringList unhandledWindows;

    // Runs on every processEvents() call (tests use it to press Cancel part way).
    std::function<void()> onProcessEvents;

    // Convenience for tests.
    void answer(Button button) { answers.push_back(button); }
    QStringList messageTexts() const;
    QString lastMessage() const;
    void clear();

    Button message(MessageKind kind, const QString& text, Buttons buttons) override;
    Button ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton) override;
    void beep(BeepKind kind) override { beeps.push_back(kind); }
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) override;
    std::optional<QString> passwordBox(const QString& caption, const QString& prompt) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder,
                                        bool mayCreate) override;
    std::optional<QString> openFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    bool printerSetup(Printer& printer) override;
    std::optional<PrintChoice> printDialog(Printer& printer) override;
    std::optional<PrintChoice> previewingPrintDialog(Printer& printer,
                                                     const std::function<void()>& drawPreview) override;
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void processEvents() override;
    ModalResult runModal(FormBase& form) override;

    // The start folders / paths the prompts were opened at, in order.
    QStringList folderStarts;
    QStringList fileStarts;

private:
    std::vector<std::pair<QString, ModalHandler>> handlers_;
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& queue);
};

} // namespace kelvane
