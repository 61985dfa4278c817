#pragma once
// The stores manager: stock booked in and out by hand, one part at a time,
// on the data module's PartsDataSource. Add and Remove change Stock_Quantity
// by the quantity chosen, each as one edit and post of the row; the figure can
// also be corrected through the navigator's Edit. Part number and description
// are shown but cannot be changed here.
//
// An empty stock figure counts as 0: Add sets it to the quantity, Remove says
// there is no stock.
#include "shell/RecordWindowBase.h"

#include <memory>

namespace Ui {
class TStoreManagerForm;
}

namespace kelvane {

class TStoreManagerForm : public RecordWindowBase {
    Q_OBJECT
public:
    explicit TStoreManagerForm(Context& context, QWidget* parent = nullptr);
    ~TStoreManagerForm() override;

protected:
    DataSource& defaultDataSource(TDatabaseTables& tables) override;
    void showRecords() override;
    std::vector<CloseRefusal> closeRefusals() override;
    void formClose() override;

private:
    void DBNavigatorClick(NavButton button);
    void btnAddClick();
    void btnRemoveClick();
    void btnFindClick();
    void btnNextClick();
    void edFindChange();
    // The typed-in quantity, as it stands even before the field is left; a
    // text that is not a whole number counts as 1.
    int quantity() const;
    void adjustStock(bool adding);
    void updateFindButtons();
    // A notice for a key the window refuses; the focus goes to the navigator.
    void refuseKey(const QString& notice);

    std::unique_ptr<::Ui::TStoreManagerForm> form_;
    // The parts data source's automatic editing, switched off while shown:
    // here the stock figure changes only after the navigator's Edit.
    bool savedAutoEdit_ = false;
};

} // namespace kelvane
