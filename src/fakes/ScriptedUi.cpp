/*
 * Stands in for the user interface in tests. Each call is recorded in public lists, and the
 * answers come from queues the test fills beforehand, with fixed fallbacks when a queue is empty.
 * Modal windows are run by handlers registered under an object name, and each handler is used
 * once. A window without a handler is cancelled unless one of its timers is running; its timers
 * are then fired until it closes. clear() empties the records but leaves the queued answers, the
 * handlers and the call counters.
 */
#include "fakes/ScriptedUi.h"

#include "ui/FormBase.h"

#include <QCoreApplication>

#include <algorithm>

namespace kelvane {

void ScriptedUi::onModal(const QString& objectName, ModalHandler handler)
{
    // Several handlers may share a name; runModal takes the earliest one registered first.
    handlers_.emplace_back(objectName, std::move(handler));
}

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}

QString ScriptedUi::lastMessage() const
{
    // With no messages recorded, the result is an empty string.
    return messages.empty() ? QString() : messages.back().text;
}

void ScriptedUi::clear()
{
    messages.clear();
    beeps.clear();
    inputPrompts.clear();
    inputMasked.clear();
    inputDefaults.clear();
    folderCaptions.clear();
    fileCaptions.clear();
    modalWindows.clear();
    unhandledWindows.clear();
    folderStarts.clear();
    fileStarts.clear();
}

Button ScriptedUi::message(MessageKind kind, const QString& text, Buttons buttons)
{
    return ask(kind, text, buttons, NoButton);
}

Button ScriptedUi::ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton)
{
    messages.push_back({kind, text, buttons, defaultButton});
    // A scripted answer is returned even when it is not among the buttons offered.
    if (!answers.empty()) {
        Button b = answers.front();
        answers.pop_front();
        return b;
    }
    // Fallback order: the default button if it is offered, then Ok, then Yes, then the offered
    // button with the lowest bit value up to Help. For example, Yes|No|Cancel with no default
    // gives Yes.
    if (defaultButton != NoButton && (buttons & defaultButton))
        return defaultButton;
    if (buttons & Ok)
        return Ok;
    if (buttons & Yes)
        return Yes;
    for (unsigned b = 1; b <= Help; b <<= 1)
        if (buttons & b)
            return static_cast<Button>(b);
    // Reached only when no button up to Help is offered.
    return Ok;
}

// An empty queue answers as a cancel (nullopt), and so does a nullopt queued on purpose.
template <typename T>
std::optional<T> ScriptedUi::take(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
}

std::optional<QString> ScriptedUi::inputBox(const QString& caption, const QString& prompt,
                                            const QString& defaultText)
{
    // inputPrompts, inputDefaults and inputMasked gain one entry each per prompt, so the same
    // index describes one prompt. passwordBox shares the inputAnswers queue.
    inputPrompts << caption + QStringLiteral(": ") + prompt;
    inputDefaults << defaultText;
    inputMasked.push_back(false);
    return take(inputAnswers);
}

std::optional<QString> ScriptedUi::passwordBox(const QString& caption, const QString& prompt)
{
    inputPrompts << caption + QStringLiteral(": ") + prompt;
    inputMasked.push_back(true);
    inputDefaults << QString();
    return take(inputAnswers);
}

std::optional<QString> ScriptedUi::chooseFolder(const QString& caption, const QString& startFolder,
                                                bool)
{
    folderCaptions << caption;
    folderStarts << startFolder;
    return take(folderAnswers);
}

std::optional<QString> ScriptedUi::openFileName(const QString& caption, const QString& startPath,
                                                const QString&)
{
    fileCaptions << caption;
    fileStarts << startPath;
    return take(fileAnswers);
}

std::optional<QString> ScriptedUi::saveFileName(const QString& caption, const QString& startPath,
                                                const QString&)
{
    fileCaptions << caption;
    fileStarts << startPath;
    return take(fileAnswers);
}

std::optional<QFont> ScriptedUi::chooseFont(const QFont&)
{
    return take(fontAnswers);
}

bool ScriptedUi::printerSetup(Printer&)
{
    // Every call gets the same fixed answer; only the count changes.
    ++printerSetupCalls;
    return printerSetupAnswer;
}

std::optional<PrintChoice> ScriptedUi::printDialog(Printer&)
{
    ++printDialogCalls;
    return take(printAnswers);
}

std::optional<PrintChoice> ScriptedUi::previewingPrintDialog(Printer& printer,
                                                             const std::function<void()>& drawPreview)
{
    // The preview is drawn only when the test asks for it and a drawer is given. After that the
    // call is counted and answered as a plain print dialog.
    if (previewInPrintDialog && drawPreview) {
        ++previewsDrawn;
        drawPreview();
    }
    return printDialog(printer);
}

void ScriptedUi::processEvents()
{
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

ModalResult ScriptedUi::runModal(FormBase& form)
{
    const QString name = form.objectName();
    modalWindows << name;
    // Showing or activating the window may close it already, and then no handler is consumed.
    form.showForm();
    form.activateForm();
    if (form.isOpen()) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [&](const auto& h) { return h.first == name; });
        if (it != handlers_.end()) {
            // The handler is moved out and erased before it runs, so a handler that opens the same
            // window again meets the next handler for that name.
            ModalHandler handler = std::move(it->second);
            handlers_.erase(it);
            handler(form);
        } else {
            // Fire timers first: a window that closes itself on its timer needs no handler.
            bool anyTimer = false;
            // A window with a running timer is left open for the tick loop below, rather than
            // being cancelled.
            for (FormTimer* t : form.timers())
                anyTimer = anyTimer || t->isActive();
            if (!anyTimer) {
                unhandledWindows << name;
                form.closeForm(ModalResult::Cancel);
            }
        }
    }
    // A window that closes itself on its timer: tick until it has closed.
    for (int tick = 0; form.isOpen() && tick < 10000; ++tick) {
        bool anyActive = false;
        for (FormTimer* timer : form.timers()) {
            if (timer->isActive()) {
                anyActive = true;
                timer->fire();
            }
            if (!form.isOpen())
                break;
        }
        if (!anyActive)
            break;
    }
    if (form.isOpen()) {
        // The script left the window open: note it and force it shut so the
        // test goes on (the test will see it in unhandledWindows).
        unhandledWindows << name + QStringLiteral(" (left open)");
        // The window is only hidden, not closed, so its modal result is not set; None is returned
        // instead.
        form.hide();
        return ModalResult::None;
    }
    // The result is the one the window, its handler or the cancel above passed to closeForm.
    return form.modalResult();
}

} // namespace kelvane
