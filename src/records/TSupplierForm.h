#pragma once
// The supplier window: keeps the suppliers of parts, one at a time, through
// the data module's DataSourceSupplier.
#include "ui/FormBase.h"
#include "widgets/DBNavigator.h"

#include <memory>
#include <optional>

namespace Ui {
class TSupplierForm;
}

namespace kelvane {

class TDatabaseTables;

class TSupplierForm : public FormBase {
    Q_OBJECT
public:
    explicit TSupplierForm(Context& context, QWidget* parent = nullptr);
    ~TSupplierForm() override;

protected:
    void formShow() override;
    bool formCloseQuery() override;
    void helpRequested() override;

private:
    // Binds the controls to the data module's data sources, once.
    void bindControls();

    // The window's state after a navigator button (none: only the counts).
    void DBSupplierNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    // An edit started by typing (automatic editing) or ended without the
    // navigator puts the controls into the matching state.
    void supplierStateChanged();
    void SupplierNameLookUpCloseUp();
    void sbDeleteClick();
    void btnCloseClick();
    void bbHelpClick();

    void refreshStatusBar();
    bool supplierHasRows() const;

    std::unique_ptr<::Ui::TSupplierForm> form_;
    TDatabaseTables* tables_ = nullptr;
    bool editing_ = false; // the controls are in the editing state
};

} // namespace kelvane
