#pragma once
// The load window: loads a supplier's price list into the parts catalogue.
// The user chooses the file, says which field of a line holds the part
// number, the price and the description, how many heading lines to skip, how
// the fields are separated, the exchange rate, what becomes of runs of spaces,
// the supplier and what may change on a part that exists already; Load runs
// the load (PriceListLoad) with the confirmation window, and its log builds up
// in the window. Cancel, or Escape, asks the running load to stop after the
// line in hand.
//
// The settings, the chosen file and the log stay as they were between loads
// and between showings.
#include "records/LoadLog.h"
#include "records/PriceListLoad.h"
#include "ui/FormBase.h"

#include <memory>

namespace Ui {
class TLoadDatabaseForm;
}

namespace kelvane {

class TDatabaseTables;

class TLoadDatabaseForm : public FormBase {
    Q_OBJECT
public:
    explicit TLoadDatabaseForm(Context& context, QWidget* parent = nullptr);
    ~TLoadDatabaseForm() override;

    // The settings as the controls stand.
    LoadSettings Settings() const;
    // True while a load runs.
    bool isLoading() const { return load_ != nullptr; }

protected:
    void formShow() override;
    bool formCloseQuery() override;
    void helpRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bindControls();
    void sbFilenameClick();
    void bbLoadClick();
    void bbCancelClick();
    void bbCloseClick();
    void bbHelpClick();
    // Shows the gauge and the log as the load has them so far.
    void showProgress();
    LoadAnswer ConfirmLine();

    std::unique_ptr<::Ui::TLoadDatabaseForm> form_;
    TDatabaseTables* tables_ = nullptr;
    LoadLog log_;
    int percent_ = 0;
    PriceListLoad* load_ = nullptr; // the running load
};

} // namespace kelvane
