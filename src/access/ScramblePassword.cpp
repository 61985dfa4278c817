#include "access/ScramblePassword.h"

#include <QStringList>

namespace kelvane {

QString ScramblePassword(const QString& text)
{
    // The whole text is upper-cased, not just a to z: the edits of the login window
    // upper-case every letter typed, so a password set with a lower-case accented
    // letter (the first-run input box keeps what was typed) must still match.
    const QByteArray bytes = text.toUpper().toUtf8();
    QStringList pieces;
    pieces.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        const unsigned position = static_cast<unsigned>(i + 1) & 0xFFu;
        const unsigned scrambled = (~code & 0xFFu) ^ position;
        pieces << QStringLiteral("%1").arg(scrambled, 2, 16, QLatin1Char('0')).toUpper();
    }
    return pieces.join(QLatin1Char('-'));
}

} // namespace kelvane
