#pragma once
// The supplier pick dialog: the user chooses one supplier from the list of
// all suppliers and the caller reads its index from SelectedSupplierIndex.
// It works on the data module's Supplier table through a data source of its
// own, so choosing a supplier here moves the table's current row.
#include "data/DataSource.h"
#include "ui/FormBase.h"

#include <memory>

namespace Ui {
class TSelectSupplierForm;
}

namespace kelvane {

class TDatabaseTables;

class TSelectSupplierForm : public FormBase {
    Q_OBJECT
public:
    // What SelectedSupplierIndex holds when no supplier was current as the
    // dialog closed (the table is empty or closed); a real index is at least 1.
    static constexpr int NoSupplier = -1;

    explicit TSelectSupplierForm(Context& context, QWidget* parent = nullptr);
    ~TSelectSupplierForm() override;

    // Supplier_Index of the supplier that was current when the dialog last
    // closed, however it closed (OK or the close box); NoSupplier when none.
    int SelectedSupplierIndex = NoSupplier;

protected:
    void formShow() override;
    void formClose() override;
    void helpRequested() override;

private:
    void bindControls();
    void bbOkClick();
    void bbHelpClick();

    std::unique_ptr<::Ui::TSelectSupplierForm> form_;
    DataSource source_; // the dialog's own data source on the Supplier table
    TDatabaseTables* tables_ = nullptr;
};

} // namespace kelvane
