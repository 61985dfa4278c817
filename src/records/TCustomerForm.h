#pragma once
// The customer window: the customer companies and, on the same screen, the
// contacts of the company shown. It works on the data module's Company and
// Contacts tables through their data sources; the contacts are filtered to the
// shown company while the window is shown.
#include "shell/RecordWindowBase.h"

#include <memory>

namespace Ui {
class TCustomerForm;
}

namespace kelvane {

class TCustomerForm : public RecordWindowBase {
    Q_OBJECT
public:
    explicit TCustomerForm(Context& context, QWidget* parent = nullptr);
    ~TCustomerForm() override;

    // True from an Insert or Edit of a contact until the next button of the
    // contact navigator (FEditing is the company's).
    bool FContactEditing = false;

protected:
    DataSource& defaultDataSource(TDatabaseTables& tables) override;
    void controlsBound() override;
    void showRecords() override;
    std::vector<CloseRefusal> closeRefusals() override;
    void formClose() override;

private:
    // The shown company changed: the contact list follows it.
    void dbedCompanyIndexChange();
    void filterContacts();

    // Company navigator: before its action, and the window's state after it.
    bool DBCompanyNavigatorBeforeAction(NavButton button);
    void DBCompanyNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    // Contact navigator, after its action.
    void DBContactNavigatorClick(NavButton button, bool moveFocus = true);
    void fillInvoiceAddress();

    void sbDeleteClick();
    void btnFindClick();
    void btnNextClick();
    void edFindChange();

    void updateFindButtons();
    bool companyHasRows() const;
    QString searchField() const;

    std::unique_ptr<::Ui::TCustomerForm> form_;
};

} // namespace kelvane
