#pragma once
// The dialog that asks for a start and an end date.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TDatesForm : public FormBase {
    Q_OBJECT
public:
    explicit TDatesForm(Context& context, QWidget* parent = nullptr);
};

} // namespace kelvane
