#pragma once
// The navigator button that stands for a dataset's editing state: Insert while
// a new row is being inserted, Edit while a row is being edited, none otherwise.
// Windows use it to set their controls when an edit starts or ends without the
// navigator (automatic editing starts one when the user types).
#include "data/Dataset.h"
#include "widgets/DBNavigator.h"

#include <optional>

namespace kelvane {

inline std::optional<NavButton> EditingButton(const Dataset& data)
{
    switch (data.state()) {
    case DatasetState::Insert: return NavButton::Insert;
    case DatasetState::Edit: return NavButton::Edit;
    default: return std::nullopt;
    }
}

} // namespace kelvane
