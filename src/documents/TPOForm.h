#pragma once
// The purchase orders window.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TPOForm : public FormBase {
    Q_OBJECT
public:
    explicit TPOForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
