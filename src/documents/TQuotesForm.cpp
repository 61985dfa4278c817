/*
 * Sets up one window for both quotations and invoices. It owns a MainWindowFollower. F1 opens the
 * quotes or the invoice help topic, according to QuoteMode when asked.
 */
#include "documents/TQuotesForm.h"

#include "shell/Help.h"
#include "shell/FollowMainWindow.h"

namespace kelvane {

TQuotesForm::TQuotesForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("QuotesForm"));
    setWindowTitle(QStringLiteral("Quotations"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TQuotesForm::helpRequested()
{
    ShowHelp(context(), QuoteMode ? QStringLiteral("Quotes Database Window")
                                  : QStringLiteral("Invoice Database Window"));
}

} // namespace kelvane
