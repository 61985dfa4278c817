#pragma once
// The quotations and invoices window.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TQuotesForm : public FormBase {
    Q_OBJECT
public:
    explicit TQuotesForm(Context& context, QWidget* parent = nullptr);
    // Set by the main window before each showing: quotations (true) or invoices.
    bool QuoteMode = true;

protected:
    void helpRequested() override;
};

} // namespace kelvane
