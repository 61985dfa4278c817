#pragma once
// The four kinds of document that have a print template and a reference series,
// and the section of "config.ini" that holds both.
#include <QString>

#include <array>

namespace kelvane {

enum class DocumentKind { Quote, Invoice, PurchaseOrder, Service };

inline constexpr std::array<DocumentKind, 4> AllDocumentKinds{
    DocumentKind::Quote, DocumentKind::Invoice, DocumentKind::PurchaseOrder, DocumentKind::Service};

// "quote", "invoice", "purchase_order" or "service".
QString ConfigSection(DocumentKind kind);

} // namespace kelvane
