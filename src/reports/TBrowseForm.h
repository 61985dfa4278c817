#pragma once
// The browse window: the result of a report or a whole table in a grid.
// For now only the window itself: its controls and behaviour follow.
#include "ui/FormBase.h"

namespace kelvane {

class TBrowseForm : public FormBase {
    Q_OBJECT
public:
    explicit TBrowseForm(Context& context, QWidget* parent = nullptr);

protected:
    void helpRequested() override;
};

} // namespace kelvane
