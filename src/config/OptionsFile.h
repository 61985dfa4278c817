#pragma once
// "config.ini" as the options see it: every setting read from it at the start
// of the run, and written back (keeping every other line of the file) at the
// end of the run, with no window involved. The options window (TOptions) shows
// and edits what this reads; tests read and write files through it directly.
//
// Section and key names, defaults and written forms:
//   [Company]  Name                                  never written
//   [General]  VATRate "17.5" (%.1f), LabourRate "26.0" (%.2f),
//              BackupOnExit, BackupOnLogout (0/1),
//              PrinterTopOffset, PrinterLeftOffset "3.0" (%.2f)
//   [Reports]  PrintMarginLeft/Right/Top/Bottom 25     never written
//   [quote] [invoice] [purchase_order] [service]
//              Template, AutoRefOn, Digits, Index, PreString
#include "config/DocumentKind.h"
#include "config/OptionsSettings.h"

#include <QString>

namespace kelvane {

class IniFile;

class OptionsFile {
public:
    // The file at path; template files named in it are found relative to the
    // start folder, where the default templates ("quote.ptp", ...) also lie.
    OptionsFile(QString path, QString startFolder);

    const QString& path() const { return path_; }

    // The four number settings as the file gives them (their defaults when
    // missing). The options window shows these texts and takes the numbers
    // from what it shows.
    struct NumberTexts {
        QString VATRate;
        QString LabourRate;
        QString PrinterTopOffset;
        QString PrinterLeftOffset;
    };

    // Reads every setting into settings. A missing or unreadable file, section
    // or key gives the defaults. Numbers are taken from their texts as the
    // window takes them, series and margins are brought into their ranges, and
    // each template setting is the file named in the file when it exists, else
    // "<section>.ptp" in the start folder when that exists, else "(none)".
    NumberTexts read(OptionsSettings& settings) const;

    // Writes every setting that the end of the run writes (not the company
    // name, not the margins) in one all-or-nothing rewrite that keeps the
    // file's other lines; false when the file could not be written.
    bool write(const OptionsSettings& settings) const;
    // Writes the series' next number alone, leaving the rest of the file as it is.
    bool writeIndex(DocumentKind kind, int index) const;

    // The numbers in the window's texts, read with a decimal point: a rate that
    // is not a number gives its default (17.5, 26.0), an offset gives 0. A
    // number that is not finite or lies outside its range gives the key's
    // default (17.5, 26.0, 3.0), so that nothing is kept, and written back at
    // the end of the run, that the next start would not read the same.
    static constexpr double MaximumVATRate = 100.0;         // percent
    static constexpr double MaximumLabourRate = 1e9;        // written with 2 decimals
    static constexpr double MaximumPrinterOffset = 1000.0;  // millimetres either way
    static double VATRateFrom(const QString& text);
    static double LabourRateFrom(const QString& text);
    static float PrinterOffsetFrom(const QString& text);

private:
    QString ReadTemplateSetting(const IniFile& file, const QString& section) const;

    QString path_;
    QString startFolder_;
};

} // namespace kelvane
