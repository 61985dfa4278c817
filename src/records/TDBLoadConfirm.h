#pragma once
// The confirmation window of the price-list load: it shows the values of one
// line, lets the user correct them and answers OK (store this line and ask
// again), All (store this and the following lines without asking), Ignore
// (skip this line) or Cancel (skip it and end the load). Closing it by its
// close box or Escape answers Cancel; Return answers OK.
//
// It holds the values handed between the load and itself; each keeps its last
// value from line to line (empty and 0 when the program starts).
#include "records/PriceListLoad.h"
#include "ui/FormBase.h"

#include <memory>

namespace Ui {
class TDBLoadConfirm;
}

namespace kelvane {

class TDBLoadConfirm : public FormBase, public LoadValues {
    Q_OBJECT
public:
    explicit TDBLoadConfirm(Context& context, QWidget* parent = nullptr);
    ~TDBLoadConfirm() override;

    // The answer of the last showing.
    LoadAnswer Answer = LoadAnswer::Cancel;

    // Shows the window modally and returns its answer.
    LoadAnswer Confirm();

protected:
    void formShow() override;
    void helpRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OkOrAllClick(LoadAnswer answer);
    void bbIgnoreClick();
    void bbCancelClick();

    std::unique_ptr<::Ui::TDBLoadConfirm> form_;
};

} // namespace kelvane
