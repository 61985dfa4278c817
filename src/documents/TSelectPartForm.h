#pragma once
// The dialog that picks the part, quantity, price and discount of a new item line.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TSelectPartForm : public FormBase {
    Q_OBJECT
public:
    explicit TSelectPartForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
