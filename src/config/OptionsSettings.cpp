/*
 * Maps each document kind to its own template and series member, so callers can loop over the
 * kinds instead of naming four members each time.
 */
#include "config/OptionsSettings.h"

namespace kelvane {

QString& OptionsSettings::templateSetting(DocumentKind kind)
{
    // Reuses the const switch; the const only came from std::as_const, since this overload runs on
    // a non-const object.
    return const_cast<QString&>(std::as_const(*this).templateSetting(kind));
}

const QString& OptionsSettings::templateSetting(DocumentKind kind) const
{
    switch (kind) {
    case DocumentKind::Quote:
        return QuoteTemplate;
    case DocumentKind::Invoice:
        return InvoiceTemplate;
    case DocumentKind::PurchaseOrder:
        return POTemplate;
    case DocumentKind::Service:
        // Service, and any value outside the four enumerators, falls through to the Service
        // member.
        break;
    }
    return ServiceTemplate;
}

TAutoReference& OptionsSettings::autoReference(DocumentKind kind)
{
    return const_cast<TAutoReference&>(std::as_const(*this).autoReference(kind));
}

const TAutoReference& OptionsSettings::autoReference(DocumentKind kind) const
{
    switch (kind) {
    case DocumentKind::Quote:
        return QuoteAutoRef;
    case DocumentKind::Invoice:
        return InvoiceAutoRef;
    case DocumentKind::PurchaseOrder:
        return POAutoRef;
    case DocumentKind::Service:
        break;
    }
    return ServiceAutoRef;
}

} // namespace kelvane
