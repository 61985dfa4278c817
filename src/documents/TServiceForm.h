#pragma once
// The services window: maintenance visits and the parts used on them.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TServiceForm : public FormBase {
    Q_OBJECT
public:
    explicit TServiceForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
