#pragma once
// The parts window: the parts catalogue with prices, unit sizes, stock figures
// and suppliers, one part at a time, through the data module's PartsDataSource.
#include "ui/FormBase.h"
#include "widgets/DBNavigator.h"

#include <memory>
#include <optional>

namespace Ui {
class TPartForm;
}

namespace kelvane {

class TDatabaseTables;

class TPartForm : public FormBase {
    Q_OBJECT
public:
    explicit TPartForm(Context& context, QWidget* parent = nullptr);
    ~TPartForm() override;

    // True from an insert or edit until the next navigator button (also while
    // an edit started by typing with automatic editing on); false when shown.
    bool FEditing = false;

protected:
    void formShow() override;
    bool formCloseQuery() override;
    void helpRequested() override;

private:
    // The data module is made after this window, so the controls are bound to
    // its data sources when the window is first shown.
    void bindControls();

    // The window's state after a navigator button (none: only the counts).
    void DBNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    void partsStateChanged();
    void edPNFindChange();
    void btnFindClick();
    void sbDeleteClick();
    void bbCloseClick();
    void bbHelpClick();

    void updateFindButton();
    void refreshStatusBar();
    bool partsHasRows() const;

    std::unique_ptr<::Ui::TPartForm> form_;
    TDatabaseTables* tables_ = nullptr;
};

} // namespace kelvane
