#pragma once
// The confirmation window of the price-list load, one line at a time.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TDBLoadConfirm : public FormBase {
    Q_OBJECT
public:
    explicit TDBLoadConfirm(Context& context, QWidget* parent = nullptr);
};

} // namespace kelvane
