/*
 * Fills the two status bar panels from the navigator button and the data source, and returns
 * whether that button starts editing.
 */
#include "shell/RecordState.h"

#include "data/DataSource.h"
#include "widgets/StatusBar2.h"

namespace kelvane {

bool ShowRecordState(std::optional<NavButton> button, const DataSource& source, StatusBar2& statusBar)
{
    if (button == NavButton::Insert || button == NavButton::Edit) {
        statusBar.setPanelText(0, button == NavButton::Insert ? QStringLiteral("INSERT") : QStringLiteral("EDIT"));
        statusBar.setPanelText(1, QString());
        return true;
    }
    const Dataset* data = source.dataset();
    const int count = data && data->isActive() ? data->recordCount() : 0;
    statusBar.setPanelText(0, QString::number(count));
    // This line runs only when count is above zero, so data is not null here; a missing or
    // inactive dataset shows 0 in both panels.
    statusBar.setPanelText(1, count == 0 ? QStringLiteral("0") : QString::number(data->recNo()));
    return false;
}

} // namespace kelvane
