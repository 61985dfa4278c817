#pragma once
// The invoice address a company gets when it is posted without one.
#include <QString>

namespace kelvane {

// The address followed by the post code: directly when the address already
// ends in a line break, otherwise after a CR LF. An empty address gives the
// empty text (the invoice address is then left empty).
QString InvoiceAddressFrom(const QString& address, const QString& postCode);

} // namespace kelvane
