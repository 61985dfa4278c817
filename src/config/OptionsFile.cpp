#include "config/OptionsFile.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvane {

namespace {

const QString General = QStringLiteral("General");
const QString Reports = QStringLiteral("Reports");

// A number setting's text, read with a decimal point.
struct NumberText {
    enum Kind { NotANumber, OutOfRange, Number } kind = NotANumber;
    double value = 0;
};

// A number within minimum..maximum is a Number; one outside the range, too
// large to be held, or not finite ("inf", "nan") is OutOfRange.
NumberText numberIn(const QString& text, double minimum, double maximum)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return std::isfinite(value) && value >= minimum && value <= maximum ? NumberText{NumberText::Number, value}
                                                                           : NumberText{NumberText::OutOfRange};
    // A number written out whose exponent takes it beyond what a double holds.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return decimal.match(trimmed).hasMatch() ? NumberText{NumberText::OutOfRange} : NumberText{};
}

// The setting from its text: the number when it is one within the range;
// the key's default when it is out of range; notANumber otherwise.
double settingFrom(const QString& text, double minimum, double maximum, double keyDefault, double notANumber)
{
    const NumberText number = numberIn(text, minimum, maximum);
    switch (number.kind) {
    case NumberText::Number:
        return number.value;
    case NumberText::OutOfRange:
        return keyDefault;
    case NumberText::NotANumber:
        break;
    }
    return notANumber;
}

// "%.Nf": fixed decimals, an exact half rounded away from zero.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// The series with its number and digits brought into the window's ranges.
TAutoReference inRange(TAutoReference series)
{
    series.Index = std::clamp(series.Index, OptionsSettings::MinimumIndex, OptionsSettings::MaximumIndex);
    series.Digits = std::clamp(series.Digits, OptionsSettings::MinimumDigits, OptionsSettings::MaximumDigits);
    return series;
}

// A margin of the [Reports] section, brought into the window's range however
// many digits it has.
int readMargin(const IniFile& file, const QString& key)
{
    return file.readInteger(Reports, key, 25, OptionsSettings::MinimumMargin, OptionsSettings::MaximumMargin);
}

} // namespace

OptionsFile::OptionsFile(QString path, QString startFolder)
    : path_(std::move(path)), startFolder_(std::move(startFolder))
{
}

double OptionsFile::VATRateFrom(const QString& text)
{
    return settingFrom(text, 0.0, MaximumVATRate, 17.5, 17.5);
}

double OptionsFile::LabourRateFrom(const QString& text)
{
    return settingFrom(text, 0.0, MaximumLabourRate, 26.0, 26.0);
}

float OptionsFile::PrinterOffsetFrom(const QString& text)
{
    return float(settingFrom(text, -MaximumPrinterOffset, MaximumPrinterOffset, 3.0, 0.0));
}

OptionsFile::NumberTexts OptionsFile::read(OptionsSettings& settings) const
{
    const IniFile file(path_);
    NumberTexts texts;
    settings.CompanyName = file.readString(QStringLiteral("Company"), QStringLiteral("Name"), QString());
    texts.VATRate = file.readString(General, QStringLiteral("VATRate"), QStringLiteral("17.5"));
    texts.LabourRate = file.readString(General, QStringLiteral("LabourRate"), QStringLiteral("26.0"));

    TPrintMargins& margins = settings.PrintMargins;
    margins.Left = readMargin(file, QStringLiteral("PrintMarginLeft"));
    margins.Right = readMargin(file, QStringLiteral("PrintMarginRight"));
    margins.Bottom = readMargin(file, QStringLiteral("PrintMarginBottom"));
    margins.Top = readMargin(file, QStringLiteral("PrintMarginTop"));

    settings.BackupOnExit = file.readBool(General, QStringLiteral("BackupOnExit"), false);
    settings.BackupOnLogout = file.readBool(General, QStringLiteral("BackupOnLogout"), false);

    for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Invoice, DocumentKind::PurchaseOrder,
                              DocumentKind::Service})
        settings.templateSetting(kind) = ReadTemplateSetting(file, ConfigSection(kind));
    for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Invoice, DocumentKind::Service,
                              DocumentKind::PurchaseOrder})
        settings.autoReference(kind) = inRange(ReadAutoReference(file, ConfigSection(kind)));

    texts.PrinterTopOffset = file.readString(General, QStringLiteral("PrinterTopOffset"), QStringLiteral("3.0"));
    texts.PrinterLeftOffset = file.readString(General, QStringLiteral("PrinterLeftOffset"), QStringLiteral("3.0"));

    settings.VATRate = VATRateFrom(texts.VATRate);
    settings.LabourRate = LabourRateFrom(texts.LabourRate);
    settings.VATFraction = settings.VATRate / 100.0;
    settings.PrinterTopOffset = PrinterOffsetFrom(texts.PrinterTopOffset);
    settings.PrinterLeftOffset = PrinterOffsetFrom(texts.PrinterLeftOffset);
    return texts;
}

// The template file of a section: the file named in the section when it
// exists, otherwise "<section>.ptp" in the start folder when that exists,
// otherwise "(none)".
QString OptionsFile::ReadTemplateSetting(const IniFile& file, const QString& section) const
{
    const QDir startFolder(startFolder_);
    const QString fallback = startFolder.absoluteFilePath(section + QStringLiteral(".ptp"));
    const QString named = file.readString(section, QStringLiteral("Template"), QString());
    QString candidate = fallback;
    if (!named.isEmpty() && isFile(startFolder.absoluteFilePath(named)))
        candidate = QDir::cleanPath(startFolder.absoluteFilePath(named));
    return isFile(candidate) ? candidate : OptionsSettings::NoTemplate;
}

// Writes every setting in one rewrite: the four series, the four templates,
// then the general settings.
bool OptionsFile::write(const OptionsSettings& settings) const
{
    IniFile file(path_);
    for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Service, DocumentKind::Invoice,
                              DocumentKind::PurchaseOrder})
        WriteAutoReference(file, ConfigSection(kind), settings.autoReference(kind));
    for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Service, DocumentKind::Invoice,
                              DocumentKind::PurchaseOrder})
        file.writeString(ConfigSection(kind), QStringLiteral("Template"), settings.templateSetting(kind));
    file.writeString(General, QStringLiteral("VATRate"), fixed(settings.VATRate, 1));
    file.writeString(General, QStringLiteral("LabourRate"), fixed(settings.LabourRate, 2));
    file.writeBool(General, QStringLiteral("BackupOnExit"), settings.BackupOnExit);
    file.writeBool(General, QStringLiteral("BackupOnLogout"), settings.BackupOnLogout);
    file.writeString(General, QStringLiteral("PrinterTopOffset"), fixed(settings.PrinterTopOffset, 2));
    file.writeString(General, QStringLiteral("PrinterLeftOffset"), fixed(settings.PrinterLeftOffset, 2));
    return file.save();
}

bool OptionsFile::writeIndex(DocumentKind kind, int index) const
{
    IniFile file(path_);
    file.writeInteger(ConfigSection(kind), QStringLiteral("Index"), index);
    return file.save();
}

} // namespace kelvane
