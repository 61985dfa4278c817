#pragma once
// The dialog that picks one contact of a company.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TSelectContactForm : public FormBase {
    Q_OBJECT
public:
    explicit TSelectContactForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
