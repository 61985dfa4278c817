#pragma once
// The two-panel status bar of the customer, supplier and parts windows: the
// editing state, or the row count and the current row's number.
#include "widgets/DBNavigator.h"

#include <optional>

namespace kelvane {

class DataSource;
class StatusBar2;

// Shows the state after the navigator button just pressed (std::nullopt: no
// button, only refresh the counts):
// - Insert: "INSERT" and an empty second panel; true.
// - Edit: "EDIT" and an empty second panel; true.
// - anything else: the row count, and the current row's number (first row 1,
//   "0" without rows); false.
// The windows enable the controls that belong to editing by the result.
bool ShowRecordState(std::optional<NavButton> button, const DataSource& source, StatusBar2& statusBar);

} // namespace kelvane
