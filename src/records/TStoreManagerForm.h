#pragma once
// The stores manager: stock booked in and out by hand.
// For now only the window itself: its controls and behaviour follow.
#include "platform/ui/FormBase.h"

namespace kelvane {

class TStoreManagerForm : public FormBase {
    Q_OBJECT
public:
    explicit TStoreManagerForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
