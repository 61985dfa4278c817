#pragma once
// The customer window: the customer companies and, on the same screen, the
// contacts of the company shown. It works on the data module's Company and
// Contacts tables through their data sources; the contacts are filtered to the
// shown company while the window is shown.
#include "ui/FormBase.h"
#include "widgets/DBNavigator.h"

#include <memory>
#include <optional>

namespace Ui {
class TCustomerForm;
}

namespace kelvane {

class TDatabaseTables;

class TCustomerForm : public FormBase {
    Q_OBJECT
public:
    explicit TCustomerForm(Context& context, QWidget* parent = nullptr);
    ~TCustomerForm() override;

protected:
    void formShow() override;
    bool formCloseQuery() override;
    void formClose() override;
    void helpRequested() override;

private:
    // The data module is made after this window, so the controls are bound to
    // its data sources when the window is first shown.
    void bindControls();

    // The shown company changed: the contact list follows it.
    void dbedCompanyIndexChange();
    void filterContacts();

    // Company navigator: before its action, and the window's state after it.
    bool DBCompanyNavigatorBeforeAction(NavButton button);
    void DBCompanyNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    // Contact navigator, after its action.
    void DBContactNavigatorClick(NavButton button, bool moveFocus = true);
    // An edit started by typing (automatic editing) or ended without the
    // navigator puts the controls into the matching state.
    void companyStateChanged();
    void contactStateChanged();
    void fillInvoiceAddress();

    void sbDeleteClick();
    void btnFindClick();
    void btnNextClick();
    void edFindChange();
    void bbCloseClick();
    void bbHelpClick();
    void showEditGuard();

    void updateFindButtons();
    void refreshStatusBar();
    bool companyHasRows() const;
    QString searchField() const;

    std::unique_ptr<::Ui::TCustomerForm> form_;
    TDatabaseTables* tables_ = nullptr;
    bool companyEditing_ = false; // the controls are in the company's editing state
    bool contactEditing_ = false; // ... in the contact's editing state
};

} // namespace kelvane
