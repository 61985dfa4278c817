#pragma once
// The dialog that picks one supplier.
// For now only the window itself: its controls and behaviour follow.
#include "platform/ui/FormBase.h"

namespace kelvane {

class TSelectSupplierForm : public FormBase {
    Q_OBJECT
public:
    explicit TSelectSupplierForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
