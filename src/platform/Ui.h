#pragma once
// The one door to the user: message boxes, beeps, prompts, dialogs, modality and
// the event pump. The program uses QtUi; tests use ScriptedUi, which records every
// message and answers from queues.
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvane {

class FormBase;
class Printer;

enum class MessageKind { Information, Warning, Confirmation, Error };

// Buttons of a message box; combine with |.
enum Button : unsigned {
    NoButton = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Ignore = 16,
    Help = 32,
};
using Buttons = unsigned;

enum class BeepKind { Warning, Exclamation };

// How a modal window ended.
enum class ModalResult { None, Ok, Cancel, Yes, No };

// The printer and number of copies chosen in the print dialog.
struct PrintChoice {
    int printerIndex = 0;
    int copies = 1;
};

class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box; returns the button pressed. A box with a Help button
    // that is pressed shows help and is NOT closed by it; the returned value is
    // never Help.
    virtual Button message(MessageKind kind, const QString& text, Buttons buttons) = 0;
    // A message box whose default button (the one Enter presses) is the given
    // one rather than the first: for questions whose safe answer is No. A Ui
    // that cannot choose the default shows it as message() does.
    virtual Button ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton)
    {
        return message(kind, text, buttons);
    }
    virtual void beep(BeepKind kind) = 0;

    // Input box with caption, prompt and default text; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& defaultText) = 0;
    // An input box that shows what is typed as masking characters, empty at
    // first; nullopt when cancelled. A Ui that cannot hide the typed text
    // offers no entry at all.
    virtual std::optional<QString> passwordBox(const QString& caption, const QString& prompt)
    {
        return std::nullopt;
    }
    // Folder chooser starting at startFolder. With mayCreate the user may type the
    // name of a folder that does not exist; it is created after the user confirms.
    // Returns the chosen folder (no trailing slash needed) or nullopt.
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder,
                                                bool mayCreate) = 0;
    virtual std::optional<QString> openFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;

    // The system's printer set-up dialog over the printer; false when cancelled.
    virtual bool printerSetup(Printer& printer) = 0;
    // The print dialog: printer and copies; nullopt when cancelled.
    virtual std::optional<PrintChoice> printDialog(Printer& printer) = 0;
    // The print dialog offering a preview of what is about to be printed:
    // drawPreview prints one copy on the printer, which shows it on the screen
    // instead of printing it. Without a preview of its own a Ui shows the plain
    // print dialog.
    virtual std::optional<PrintChoice> previewingPrintDialog(Printer& printer,
                                                             const std::function<void()>& drawPreview)
    {
        return printDialog(printer);
    }

    // Hourglass cursor on (nesting counts) and off.
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run once (long loops call it per row or file).
    virtual void processEvents() = 0;

    // Runs a window's whole modal life: show, activation, until it closes.
    virtual ModalResult runModal(FormBase& form) = 0;

    // Conveniences over message().
    void information(const QString& text) { message(MessageKind::Information, text, Ok); }
    void warning(const QString& text) { message(MessageKind::Warning, text, Ok); }
    bool confirm(const QString& text) { return message(MessageKind::Confirmation, text, Yes | No) == Yes; }
    // A Yes/No question whose default answer is No.
    bool confirmDefaultNo(const QString& text) { return ask(MessageKind::Confirmation, text, Yes | No, No) == Yes; }
};

// Keeps the busy cursor on for its lifetime.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};

// Text joined to a further text by a line break and an empty line, the way many
// messages are written.
inline QString paragraphs(const QString& first, const QString& second)
{
    return first + QStringLiteral("\n\n") + second;
}

} // namespace kelvane
