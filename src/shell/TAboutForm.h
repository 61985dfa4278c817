#pragma once
// The about window: product version and the maker's contact text.
#include "ui/FormBase.h"

#include <memory>

namespace Ui {
class TAboutForm;
}

namespace kelvane {

class TAboutForm : public FormBase {
    Q_OBJECT
public:
    explicit TAboutForm(Context& context, QWidget* parent = nullptr);
    ~TAboutForm() override;

protected:
    void formActivate() override;
    void helpRequested() override;

private:
    void bbOkClick();
    void bbHelpClick();

    std::unique_ptr<::Ui::TAboutForm> form_;
};

} // namespace kelvane
