#pragma once
// The services window: maintenance visits, one row of services at a time,
// with the parts used on each as its items. It stands on the document editor
// piece; what is its own: the customer's company with its first contact
// copied in on a new service, Select Contact, the notices of the company
// controls, the searches by next service date and by reference, and the
// service sheets printed one at a time or for every service due between two
// dates (TServiceFormPrinting.cpp).
#include "documents/DocumentEditorBase.h"

#include <QDate>

#include <memory>

namespace Ui {
class TServiceForm;
}

namespace kelvane {

class TServiceForm : public DocumentEditorBase {
    Q_OBJECT
public:
    explicit TServiceForm(Context& context, QWidget* parent = nullptr);
    ~TServiceForm() override;

    // True while Find Date && Print runs; false when the window is shown.
    bool FAutoPrinting = false;
    // The dates of the last date search; null until the first one of the
    // window's life (Next Date needs one).
    QDate FSearchStart;
    QDate FSearchEnd;
    // The last reference number searched for.
    QString FLastReference;

    // Prints one sheet of the displayed service as one print job; automatic
    // only within Find Date && Print (the date rule). False when the sheet was
    // abandoned: the template could not be opened or began no print job.
    bool PrintService(bool automatic);

protected:
    DataSource& defaultDataSource(TDatabaseTables& tables) override;
    DocumentTables documentTables(TDatabaseTables& tables) const override;
    void documentShown() override;

private:
    void dbedCompanyIndexChange();
    void btnSelectContactClick();
    void bbFindDateClick();
    void bbNextDateClick();
    void bbFindReferenceClick();
    // TServiceFormPrinting.cpp
    void bbPrintClick();
    void bbFindAndPrintClick();

    // Asks the dates dialog with the prompt; false when it did not end with OK.
    bool askDates(const QString& prompt);

    std::unique_ptr<::Ui::TServiceForm> form_;
};

} // namespace kelvane
