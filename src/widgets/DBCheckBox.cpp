#include "widgets/DBCheckBox.h"

namespace kelvane {

DBCheckBox::DBCheckBox(QWidget* parent) : BoundControl<QCheckBox>(parent) {}

void DBCheckBox::refresh()
{
    const QVariant value = link_.value();
    setChecked(!value.isNull() && value.toBool());
}

// Runs for a click or Space before the state changes; leaving it unchanged
// refuses the change.
void DBCheckBox::nextCheckState()
{
    if (!acceptsInput())
        return;
    const bool ticked = !isChecked();
    try {
        link_.dataset()->setValue(link_.field(), ticked);
    } catch (const std::exception& e) {
        showInputError(link_.ui(), e);
    }
    refresh();
}

} // namespace kelvane
