/*
 * Appends the post code on its own line; an address already ending in LF, as CR LF does, takes it
 * directly.
 */
#include "records/InvoiceAddress.h"

namespace kelvane {

QString InvoiceAddressFrom(const QString& address, const QString& postCode)
{
    if (address.isEmpty())
        return {};
    if (address.endsWith(u'\n'))
        return address + postCode;
    return address + QStringLiteral("\r\n") + postCode;
}

} // namespace kelvane
