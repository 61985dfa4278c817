#pragma once
// The characters the record windows let into their telephone and post code
// fields; anything else typed there is dropped with a beep.
#include <QChar>

namespace kelvane {

// Telephone, mobile and fax numbers: the digits, the space and "-".
bool IsTelephoneCharacter(QChar c);
// Post codes: the letters, the digits and the space.
bool IsPostCodeCharacter(QChar c);

} // namespace kelvane
