#pragma once
// The customer window: companies and their contacts.
// For now only the window itself: its controls and behaviour follow.
#include "platform/ui/FormBase.h"

namespace kelvane {

class TCustomerForm : public FormBase {
    Q_OBJECT
public:
    explicit TCustomerForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
