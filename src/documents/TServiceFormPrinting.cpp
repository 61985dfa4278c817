// The services window's printing: the sheet of the displayed service, and the
// sheets of every service whose next service date lies between two dates.
#include "documents/TServiceForm.h"

#include "config/TOptions.h"
#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/ServicePrinting.h"
#include "search/Search.h"

namespace kelvane {

bool TServiceForm::PrintService(bool automatic)
{
    TOptions* settings = options();
    if (!tables() || !settings)
        return false;
    return PrintDisplayedService(context(), *tables(), settings->ServiceTemplate, automatic);
}

void TServiceForm::bbPrintClick()
{
    if (!ensureTemplate(DocumentKind::Service))
        return;
    const std::optional<PrintChoice> choice = printDialog([this] { PrintService(false); });
    if (!choice)
        return;
    PrintRun run(*this);
    // Each copy is a print job of its own. A sheet that could not be begun
    // would fail the same way again.
    for (int copy = 0; copy < choice->copies; ++copy)
        if (!PrintService(false))
            break;
}

void TServiceForm::bbFindAndPrintClick()
{
    if (!tables())
        return;
    Button answer = ui().message(MessageKind::Confirmation,
                                 QStringLiteral("Print services between dates automatically ?"), Yes | No | Cancel);
    if (answer == Cancel)
        return;
    const bool automatic = answer == Yes;

    FAutoPrinting = true;
    struct AutoPrintingEnds {
        bool& flag;
        ~AutoPrintingEnds() { flag = false; }
    } autoPrintingEnds{FAutoPrinting};

    if (!askDates(QStringLiteral("Enter start/end dates for NEXT SERVICE DATE for printing :")))
        return;
    const std::optional<PrintChoice> choice = printDialog();
    if (!choice)
        return;

    PrintRun run(*this);
    DataSource& services = tables()->DataSourceServices;
    bool found = FindDateRange(context(), services, fields::Next_Service_Date, true, FSearchStart, FSearchEnd);
    while (found && answer != Cancel) {
        if (!automatic)
            answer = ui().message(MessageKind::Confirmation, QStringLiteral("Print service ?"), Yes | No | Cancel);
        if (answer == Yes) {
            for (int copy = 0; copy < choice->copies; ++copy) {
                // The template is not checked before this run: a sheet that
                // cannot be begun ends it, as every further sheet would fail.
                if (!PrintService(true))
                    return;
            }
        }
        if (answer != Cancel)
            found = FindNextDateRange(context(), services, fields::Next_Service_Date, false, FSearchStart, FSearchEnd);
    }
}

} // namespace kelvane
