#pragma once
// The supplier window.
// For now only the window itself: its controls and behaviour follow.
#include "platform/ui/FormBase.h"

namespace kelvane {

class TSupplierForm : public FormBase {
    Q_OBJECT
public:
    explicit TSupplierForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
