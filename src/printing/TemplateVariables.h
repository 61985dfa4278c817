#pragma once
// The named positions and fonts a print template declares, and their lookups.
// The tables are plain values owned by the caller of the interpreter; entries
// beyond Count may hold values of an earlier run and are never read.
#include "platform/Printer.h"
#include "printing/PrintGeometry.h"

#include <QString>

#include <array>

namespace kelvane {

class Ui;

struct TPositionVariable {
    QString Name;
    float X = 0;
    float Y = 0;
};

struct TPositionVariables {
    static constexpr int Capacity = 32;
    int Count = 0;
    std::array<TPositionVariable, Capacity> Entries;
};

struct TFontVariable {
    QString Name;
    TFontSetting Font;
};

struct TFontVariables {
    static constexpr int Capacity = 4;
    int Count = 0;
    std::array<TFontVariable, Capacity> Entries;
};

// True when the names are equal with the letters A to Z compared without
// regard to case (other characters must match exactly).
bool SameVariableName(const QString& a, const QString& b);

// The position of the first entry with that name: true and the position, or
// false and (-1, -1) when there is none.
bool FindPositionVariable(const TPositionVariables& positions, const QString& name, TPrintPosition& position);
// The same for a position a document cannot do without: when there is none the
// user is told ("Error could not find PV : " + name) and (0, 0) is returned.
TPrintPosition GetPositionVariable(Ui& ui, const TPositionVariables& positions, const QString& name);
// The font of the first entry with that name: true and the font, or false and
// the font left untouched.
bool FindFontVariable(const TFontVariables& fonts, const QString& name, TFontSetting& font);

} // namespace kelvane
