#include "widgets/DBCheckBox.h"

namespace kelvane {

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    link_.onRefresh = [this] { refresh(); };
}

void DBCheckBox::bind(Ui& ui, DataSource& source, const QString& field)
{
    link_.setUi(&ui);
    link_.setField(field);
    link_.setDataSource(&source);
}

void DBCheckBox::refresh()
{
    const QVariant value = link_.value();
    setChecked(!value.isNull() && value.toBool());
}

// Runs for a click or Space before the state changes; leaving it unchanged
// refuses the change.
void DBCheckBox::nextCheckState()
{
    if (readOnly_ || link_.datasetReadOnly()) {
        if (onKeyWhileReadOnly)
            onKeyWhileReadOnly();
        return;
    }
    if (!link_.startChange(onKeyWhileNotEditing))
        return;
    const bool ticked = !isChecked();
    try {
        link_.dataset()->setValue(link_.field(), ticked);
    } catch (const StoreError& e) {
        if (link_.ui())
            link_.ui()->warning(e.message());
    }
    refresh();
}

} // namespace kelvane
