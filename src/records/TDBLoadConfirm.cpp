#include "records/TDBLoadConfirm.h"

namespace kelvane {

TDBLoadConfirm::TDBLoadConfirm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("DBLoadConfirm"));
    setWindowTitle(QStringLiteral("Parts Database Load Confirmation"));
}

} // namespace kelvane
