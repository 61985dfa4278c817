#pragma once
// The text rules of a supplier's price list: how a line is split into fields,
// how a description is tidied, how a price and the exchange rate are read, and
// how the bytes of a line become text.
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

// The character between the fields of a line, as offered by the load window.
enum class FieldSeparator { Comma, Tab, SemiColon, Colon };

// What becomes of runs of spaces in a description.
enum class SpaceOption { LeaveMultipleSpaces, ReplaceWithSingleSpace, ReplaceWithComma };

QChar SeparatorCharacter(FieldSeparator separator);

// The fields of one line, in order. Each field starts after its leading spaces
// and runs up to the next separator (spaces inside it and at its end stay). A
// field that ends at a separator is always returned, even empty; the last one
// only when it is not empty, so an empty line gives no field and a line ending
// in a separator gives no empty last field.
//
// With Comma or Semi Colon, as spreadsheets write them, a field that starts
// with a double quote runs to the closing quote and may hold the separator;
// two quotes inside stand for one. Such a field is returned even when empty.
// With Tab and Colon quotes are ordinary characters.
QStringList SplitFields(const QString& line, FieldSeparator separator = FieldSeparator::Tab);

// Every run of two or more spaces becomes the one character; single spaces
// stay. The blanks after a run are part of it.
QString ReplaceMultipleSpaces(const QString& text, QChar character);

// The description without blanks and control characters at its ends, with its
// runs of spaces treated as the option says.
QString TidyDescription(const QString& text, SpaceOption option);

// The number a price text holds (blanks around it allowed, a point before the
// decimals, no thousands separators) times factor, in single precision; none
// when the text is not a number or the result is not a finite single value
// ("NaN", "1e999", "12,50", "£5").
std::optional<float> ReadPrice(const QString& text, float factor = 1.0f);

// 1 divided by the exchange rate, in single precision; 1 when the text is not a
// number, is 0, or gives no usable factor.
float ExchangeFactor(const QString& rateText);

// The value a single-precision price is stored with: the shortest decimal that
// reads back as the same single value, so 1.1 is stored as 1.1 and not as
// 1.10000002384185791.
double StoredPrice(float price);

// A line's bytes as text: UTF-8 where the bytes are UTF-8, Windows-1252 for
// every byte that is not part of a valid UTF-8 sequence.
QString DecodeLine(QByteArrayView bytes);

} // namespace kelvane
