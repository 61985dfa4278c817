#pragma once
// The "Searching" window: runs one record search (a text beginning or a range of
// dates over one field) row by row when it becomes active, with a progress bar
// and a Cancel button, and closes itself on its timer when the search is over.
// One window serves every search; FindText and its twins (Search.h) fill in the
// request and show it.
#include "data/DataSource.h"
#include "ui/FormBase.h"

#include <memory>

namespace Ui {
class TSearchForm;
}

namespace kelvane {

class TSearchForm : public FormBase {
    Q_OBJECT
public:
    explicit TSearchForm(Context& context, QWidget* parent = nullptr);
    ~TSearchForm() override;

    // The request, held while one search runs; the next request overwrites it.
    DataSource* FDataSource = nullptr; // whose dataset is scanned
    QString FFieldName;                // the field compared
    bool FRangeSearch = false;         // false: text search; true: range search
    QString FSearchText;               // the wanted beginning, trimmed and in upper case
    double FLowValue = 0.0;            // inclusive bounds of a range search
    double FHighValue = 0.0;           // (dates as date-time numbers)
    bool FFromFirst = true;            // start at the first row, else at the next one

    // The outcome.
    bool FFound = false;     // the current row matches
    bool FCancelled = false; // the user pressed Cancel
    bool FFinished = false;  // the scan has ended

protected:
    void formShow() override;
    void formActivate() override;
    bool formCloseQuery() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bbCancelClick();
    void TimerTimer();
    // The scan: from the first or the next row until a row matches, the user
    // cancels or the rows run out; back on the starting row unless one was found.
    void Scan();
    bool rowMatches(const Dataset& data) const;
    void showProgress(const Dataset& data);

    std::unique_ptr<::Ui::TSearchForm> form_;
    FormTimer* Timer;
    bool scanStarted_ = false; // the scan runs once per showing
    bool scanning_ = false;
};

} // namespace kelvane
