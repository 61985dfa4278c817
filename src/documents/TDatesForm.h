#pragma once
// The dates dialog: asks for a start and an end date, with four preset ranges,
// for the services' date searches and date-range printing. The caller sets
// Prompt, shows the dialog modally and reads StartDate and EndDate when it
// ended with OK. Both edits and the chosen preset stay from one use to the
// next.
#include "ui/FormBase.h"

#include <QDate>
#include <QString>

#include <memory>

namespace Ui {
class TDatesForm;
}

namespace kelvane {

class TDatesForm : public FormBase {
    Q_OBJECT
public:
    // Registers itself in the context's long-lived objects while it exists.
    explicit TDatesForm(Context& context, QWidget* parent = nullptr);
    ~TDatesForm() override;

    // Input: the text shown above the date edits.
    QString Prompt;

    // Results, valid after OK: whole days, EndDate later than StartDate. Before
    // the first successful use both are day 0 of the date-time numbers.
    QDate StartDate{1899, 12, 30};
    QDate EndDate{1899, 12, 30};

    // The pattern the dialog writes dates in: the system's short date format.
    QString DateFormat;

protected:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sets DateFormat and the sample of it.
    void FormCreate();
    QString writeDate(const QDate& date) const;
    void rgSearchDatesClick(int item);
    void bbOkClick();

    std::unique_ptr<::Ui::TDatesForm> form_;
};

} // namespace kelvane
