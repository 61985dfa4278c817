#pragma once
// The supplier window: keeps the suppliers of parts, one at a time, through
// the data module's DataSourceSupplier.
#include "shell/RecordWindowBase.h"

#include <memory>

namespace Ui {
class TSupplierForm;
}

namespace kelvane {

class TSupplierForm : public RecordWindowBase {
    Q_OBJECT
public:
    explicit TSupplierForm(Context& context, QWidget* parent = nullptr);
    ~TSupplierForm() override;

protected:
    DataSource& defaultDataSource(TDatabaseTables& tables) override;
    void controlsBound() override;
    void showRecords() override;
    std::vector<CloseRefusal> closeRefusals() override;

private:
    // The window's state after a navigator button (none: only the counts).
    void DBSupplierNavigatorClick(std::optional<NavButton> button, bool moveFocus = true);
    void sbDeleteClick();

    bool supplierHasRows() const;

    std::unique_ptr<::Ui::TSupplierForm> form_;
};

} // namespace kelvane
