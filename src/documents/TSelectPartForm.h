#pragma once
// The part pick dialog: the document editors ask it for the part, quantity,
// price and (for quotations and invoices) discount of a new item line. The
// caller sets PickMode (and SupplierFilter for a purchase order), shows the
// dialog modally and reads the Selected* results only when it ended with OK.
// It lists the data module's PartList through a data source of its own, and
// keeps the quantity, price and discount typed last from one use to the next.
#include "data/DataSource.h"
#include "ui/FormBase.h"

#include <memory>
#include <optional>

namespace Ui {
class TSelectPartForm;
}

namespace kelvane {

class TDatabaseTables;

class TSelectPartForm : public FormBase {
    Q_OBJECT
public:
    // PickMode values: which document asks.
    static constexpr int PickQuoteOrInvoice = 0;
    static constexpr int PickService = 1;
    static constexpr int PickPurchaseOrder = 2;

    // Registers itself in the context's long-lived objects while it exists.
    explicit TSelectPartForm(Context& context, QWidget* parent = nullptr);
    ~TSelectPartForm() override;

    // Input: 0 for quotations and invoices (discount shown), 1 for services, 2
    // for purchase orders (no stock caution).
    int PickMode = PickQuoteOrInvoice;
    // Input: list only the parts of this supplier; below 1 lists all parts.
    // Set back to -1 whenever the dialog closes.
    int SupplierFilter = -1;

    // Results, valid after OK.
    int SelectedPartIndex = 0;     // Part_Index of the part current in the list
    int SelectedQuantity = 0;      // the quantity typed
    double SelectedPrice = 0.0;    // the price typed
    double SelectedDiscount = 0.0; // the discount percentage typed (PickMode 0 only)

protected:
    void formShow() override;
    void formClose() override;
    void helpRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bindControls();
    // Filters the list by SupplierFilter and reads it again.
    void showPartList();
    void setColumnWidths();
    int partCount() const;
    std::optional<int> currentPartIndex() const;
    int currentStock() const;

    void PartListDataChange();
    void edPartNumberFindChange();
    void btnFindClick();
    void btnNextClick();
    void bbOkClick();

    std::unique_ptr<::Ui::TSelectPartForm> form_;
    DataSource source_; // the dialog's own data source on PartList
    TDatabaseTables* tables_ = nullptr;
    // The part whose price edPrice was last given.
    std::optional<int> pricedPart_;
};

} // namespace kelvane
