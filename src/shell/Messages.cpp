#include "shell/Messages.h"

#include "shell/Help.h"
#include "platform/Context.h"

#include <QScopeGuard>

namespace kelvane {

Button MessageWithHelp(Context& context, MessageKind kind, const QString& text, Buttons buttons,
                       const QString& helpTopic)
{
    // The program's Ui opens the help itself when Help is pressed, at this topic;
    // a Ui that hands Help back gets the help opened here.
    const QString outerTopic = context.messageHelpTopic;
    context.messageHelpTopic = helpTopic;
    const auto restoreTopic = qScopeGuard([&] { context.messageHelpTopic = outerTopic; });
    for (;;) {
        const Button pressed = context.ui.message(kind, text, buttons | Help);
        if (pressed != Help)
            return pressed;
        ShowHelp(context, helpTopic);
    }
}

void ShowEditGuard(Context& context, const QString& helpTopic)
{
    MessageWithHelp(context, MessageKind::Information,
                    QStringLiteral("You must select the EDIT button before editing any field."), Ok,
                    helpTopic);
}

void ShowProgramFilledNotice(Ui& ui)
{
    ui.information(QStringLiteral("This field is automatically updated by Kelvane and cannot be edited."));
}

void ShowMessageHelp(Context& context)
{
    ShowHelp(context, context.messageHelpTopic.isEmpty() ? QStringLiteral("Contents")
                                                         : context.messageHelpTopic);
}

} // namespace kelvane
