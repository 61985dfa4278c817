#pragma once
// The parts window: the parts catalogue with prices, unit sizes, stock figures
// and suppliers, one part at a time, through the data module's PartsDataSource.
#include "shell/RecordWindowBase.h"

#include <memory>

namespace Ui {
class TPartForm;
}

namespace kelvane {

class TPartForm : public RecordWindowBase {
    Q_OBJECT
public:
    explicit TPartForm(Context& context, QWidget* parent = nullptr);
    ~TPartForm() override;

protected:
    DataSource& defaultDataSource(TDatabaseTables& tables) override;
    void controlsBound() override;
    void showRecords() override;
    std::vector<CloseRefusal> closeRefusals() override;

private:
    // The window's state after a navigator button (none: only the counts).
    void DBNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    void edPNFindChange();
    void btnFindClick();
    void sbDeleteClick();

    void updateFindButton();
    bool partsHasRows() const;

    std::unique_ptr<::Ui::TPartForm> form_;
};

} // namespace kelvane
