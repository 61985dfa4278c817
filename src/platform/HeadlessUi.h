#pragma once
// A Ui without windows, for headless tools: each message is handed to
// onMessage (when set) and answered with its first button; every prompt and
// dialog is cancelled; no window can run.
#include "platform/Ui.h"

#include <functional>

namespace kelvane {

class HeadlessUi : public Ui {
public:
    std::function<void(const QString&)> onMessage;

    Button message(MessageKind, const QString& text, Buttons buttons) override
    {
        if (onMessage)
            onMessage(text);
        for (unsigned b = Ok; b <= Help; b <<= 1)
            if (buttons & b)
                return static_cast<Button>(b);
        return Ok;
    }
    // A question with a default is answered with its default.
    Button ask(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton) override
    {
        if (!(buttons & defaultButton))
            return message(kind, text, buttons);
        if (onMessage)
            onMessage(text);
        return defaultButton;
    }
    void beep(BeepKind) override {}
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool printerSetup(Printer&) override { return false; }
    std::optional<PrintChoice> printDialog(Printer&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}
    ModalResult runModal(FormBase&) override { return ModalResult::Cancel; }
};

} // namespace kelvane
