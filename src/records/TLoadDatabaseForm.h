#pragma once
// The window that loads a supplier's price list into the parts catalogue.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TLoadDatabaseForm : public FormBase {
    Q_OBJECT
public:
    explicit TLoadDatabaseForm(Context& context, QWidget* parent = nullptr);
};

} // namespace kelvane
