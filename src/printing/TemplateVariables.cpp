/*
 * Compares variable names and looks up the declared positions and fonts; each lookup walks the
 * table from its start and returns the first name SameVariableName accepts, so a later duplicate
 * is never found.
 */
#include "printing/TemplateVariables.h"

#include "platform/Ui.h"

namespace kelvane {

namespace {

QChar asciiUpper(QChar c)
{
    // Only ASCII a to z are raised, so an accented lower-case letter and its upper case stay
    // different.
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

} // namespace

bool SameVariableName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

bool FindPositionVariable(const TPositionVariables& positions, const QString& name, TPrintPosition& position)
{
    // Bounded by Capacity as well as Count, so a Count that is too large cannot read past Entries.
    for (int i = 0; i < positions.Count && i < TPositionVariables::Capacity; ++i) {
        const TPositionVariable& entry = positions.Entries[i];
        if (SameVariableName(entry.Name, name)) {
            position = {entry.X, entry.Y};
            return true;
        }
    }
    position = NotFoundPosition;
    return false;
}

TPrintPosition GetPositionVariable(Ui& ui, const TPositionVariables& positions, const QString& name)
{
    TPrintPosition position;
    if (FindPositionVariable(positions, name, position))
        return position;
    ui.information(QStringLiteral("Error could not find PV : ") + name);
    return {0, 0};
}

bool FindFontVariable(const TFontVariables& fonts, const QString& name, TFontSetting& font)
{
    for (int i = 0; i < fonts.Count && i < TFontVariables::Capacity; ++i) {
        if (SameVariableName(fonts.Entries[i].Name, name)) {
            font = fonts.Entries[i].Font;
            return true;
        }
    }
    return false;
}

} // namespace kelvane
