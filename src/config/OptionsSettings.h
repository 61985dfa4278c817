#pragma once
// The user-adjustable settings of Kelvane as plain values: what "config.ini"
// holds and the options window edits. TOptions carries them for the whole run;
// OptionsFile reads and writes them.
#include "config/AutoReference.h"
#include "config/DocumentKind.h"

#include <QString>

namespace kelvane {

// Page margins in millimetres for printing browse rows.
struct TPrintMargins {
    int Left = 25;
    int Right = 25;
    int Top = 25;
    int Bottom = 25;
    bool operator==(const TPrintMargins&) const = default;
};

struct OptionsSettings {
    static inline const QString NoTemplate = QStringLiteral("(none)");

    // The ranges the options window holds these numbers in.
    static constexpr int MinimumIndex = 1;
    static constexpr int MaximumIndex = 999999;
    static constexpr int MinimumDigits = 1;
    static constexpr int MaximumDigits = 6;
    static constexpr int MinimumMargin = 0;
    static constexpr int MaximumMargin = 2000;

    TPrintMargins PrintMargins;
    QString CompanyName;
    double VATFraction = 0.175;
    double VATRate = 17.5;
    double LabourRate = 26.0;
    bool BackupOnLogout = false;
    bool BackupOnExit = false;
    // A template setting: the full path of a ".ptp" file, or "(none)".
    QString POTemplate = NoTemplate;
    QString QuoteTemplate = NoTemplate;
    QString InvoiceTemplate = NoTemplate;
    QString ServiceTemplate = NoTemplate;
    TAutoReference QuoteAutoRef;
    TAutoReference ServiceAutoRef;
    TAutoReference POAutoRef;
    TAutoReference InvoiceAutoRef;
    // Millimetres from the paper's corner to the printable area.
    float PrinterTopOffset = 3.0f;
    float PrinterLeftOffset = 3.0f;

    // The template setting and reference series of a document kind.
    QString& templateSetting(DocumentKind kind);
    const QString& templateSetting(DocumentKind kind) const;
    TAutoReference& autoReference(DocumentKind kind);
    const TAutoReference& autoReference(DocumentKind kind) const;
};

} // namespace kelvane
