#pragma once
// The contact pick dialog: lists the contacts of one company for the services
// window. The caller sets CompanyIndex, shows the dialog modally and reads the
// Selected* results when it ended with OK; with no contact listed they are
// empty. It holds nothing between uses.
#include "ui/FormBase.h"

#include <QString>

#include <memory>

namespace Ui {
class TSelectContactForm;
}

namespace kelvane {

class TDatabaseTables;

class TSelectContactForm : public FormBase {
    Q_OBJECT
public:
    // Registers itself in the context's long-lived objects while it exists.
    explicit TSelectContactForm(Context& context, QWidget* parent = nullptr);
    ~TSelectContactForm() override;

    // Input: the company whose contacts are listed.
    int CompanyIndex = -1;

    // Results, valid after OK: the current contact's Contact_Name,
    // Contact_Telephone and Contact_EMail.
    QString SelectedName;
    QString SelectedTelephone;
    QString SelectedEMail;

protected:
    void formShow() override;
    void formClose() override;
    void helpRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bindControls();
    // The field of the current contact as text; empty when it cannot be read.
    QString currentText(const QString& field) const;
    void bbOkClick();

    std::unique_ptr<::Ui::TSelectContactForm> form_;
    TDatabaseTables* tables_ = nullptr;
};

} // namespace kelvane
