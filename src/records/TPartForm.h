#pragma once
// The parts window: the parts catalogue with its stock figures.
// For now only the window itself: its controls and behaviour follow.
#include "platform/ui/FormBase.h"

namespace kelvane {

class TPartForm : public FormBase {
    Q_OBJECT
public:
    explicit TPartForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
