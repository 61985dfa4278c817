/*
 * Turns a template's bytes into its pieces: peek fetches the device one chunk at a time, skipping
 * CRs and treating Ctrl-Z or a failed read as the end, and get consumes the byte peek showed and
 * counts LFs. readCode, skipLine, readToken and readText are built only on peek and get, so they
 * all see the same filtered stream and line count. readInteger and readReal check a token's syntax
 * and range before converting it, and DecodeTemplateText turns bytes from readText into
 * characters.
 */
#include "printing/TemplateReader.h"

#include <QIODevice>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace kelvane {

namespace {

constexpr int LineFeed = '\n';
constexpr int CarriageReturn = '\r';
constexpr int CtrlZ = 26;
constexpr qint64 ChunkBytes = 64 * 1024;
// Longer than any number worth reading; a longer token is not a number.
constexpr qsizetype MaxTokenBytes = 400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Integer: optional sign, then one or more digits.
bool parseInteger(const QByteArray& token, int& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    if (i >= token.size())
        return false;
    // magnitude may reach INT_MAX + 1 so that "-2147483648" parses: 2147483648 passes this check
    // and becomes INT_MIN below.
    long long magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!isDigit(token[i]))
            return false;
        magnitude = magnitude * 10 + (token[i] - '0');
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Only a positive value can still be out of range here: "2147483648" fails, while
    // "-2147483648" was accepted.
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// Real: optional sign, digits with an optional fraction after "." (at least one
// digit in all), optional exponent "e"/"E" with optional sign and digits.
bool isRealSyntax(const QByteArray& token)
{
    qsizetype i = 0;
    const qsizetype n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(token[i])) {
        ++i;
        ++digits;
    }
    if (i < n && token[i] == '.') {
        ++i;
        while (i < n && isDigit(token[i])) {
            ++i;
            ++digits;
        }
    }
    // The point needs a digit on at least one side: "." and "+." fail, while ".5" and "5." pass.
    if (digits == 0)
        return false;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(token[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Trailing bytes are refused: for "1.5x" the scan stops at x with i < n.
    return i == n;
}

bool parseReal(const QByteArray& token, float& value)
{
    if (!isRealSyntax(token))
        return false;
    bool ok = false;
    // QByteArray::toDouble reads with "." whatever the locale.
    const double number = token.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

} // namespace

TemplateReader::TemplateReader(QIODevice& device) : device_(device) {}

int TemplateReader::peek()
{
    for (;;) {
        // A CR is stepped over here, so CR LF reaches callers as one LF and a lone CR disappears.
        if (position_ < buffer_.size()) {
            const int c = static_cast<unsigned char>(buffer_[position_]);
            if (c == CarriageReturn) {
                ++position_;
                continue;
            }
            // Ctrl-Z ends reading for good: the buffer is dropped and ended_ is set, so nothing
            // after it, in this chunk or on the device, is seen.
            if (c == CtrlZ) {
                ended_ = true;
                buffer_.clear();
                position_ = 0;
                return -1;
            }
            return c;
        }
        if (ended_)
            return -1;
        buffer_.resize(ChunkBytes);
        position_ = 0;
        const qint64 count = device_.read(buffer_.data(), ChunkBytes);
        if (count <= 0) {
            buffer_.clear();
            ended_ = true;
            // Zero bytes is the plain end of the file; only a negative count marks a read error,
            // which readInteger and readReal report as Bad.
            failed_ = count < 0;
            return -1;
        }
        buffer_.truncate(count);
        // A byte-order mark that an editor put before the first command is no
        // part of it.
        if (!started_ && buffer_.startsWith("\xEF\xBB\xBF"))
            position_ = 3;
        started_ = true;
    }
}

int TemplateReader::get()
{
    const int c = peek();
    if (c >= 0) {
        // peek has already passed any CR, so this steps over exactly the byte it returned;
        // counting LF here makes line_ the line of the next byte.
        ++position_;
        if (c == LineFeed)
            ++line_;
    }
    return c;
}

bool TemplateReader::atEnd()
{
    return peek() < 0;
}

QByteArray TemplateReader::readCode()
{
    QByteArray code;
    // A line end is left unread, so after a short code line the caller still has to call skipLine
    // or readText to move on.
    while (code.size() < 2) {
        const int c = peek();
        if (c < 0 || c == LineFeed)
            break;
        code.append(static_cast<char>(get()));
    }
    return code;
}

void TemplateReader::skipLine()
{
    for (int c = get(); c >= 0 && c != LineFeed; c = get()) {
    }
}

bool TemplateReader::readToken(QByteArray& token, bool& tooLong)
{
    token.clear();
    tooLong = false;
    int c = peek();
    // Blanks include LF, so a token may lie on a later line, and line_ advances while the blanks
    // are skipped.
    while (c >= 0 && isTemplateBlank(c)) {
        get();
        c = peek();
    }
    if (c < 0)
        return false;
    while (c >= 0 && !isTemplateBlank(c)) {
        get();
        // Bytes past MaxTokenBytes are still consumed, so the next token starts after the whole
        // run, but they are dropped and the token is flagged.
        if (token.size() < MaxTokenBytes)
            token.append(static_cast<char>(c));
        else
            tooLong = true;
        c = peek();
    }
    return true;
}

TemplateReader::Status TemplateReader::readInteger(int& value)
{
    QByteArray token;
    bool tooLong = false;
    if (!readToken(token, tooLong)) {
        // The end of the file with no token gives 0 and Ok, unless that end came from a read
        // error.
        value = 0;
        return failed_ ? Status::Bad : Status::Ok;
    }
    return !tooLong && parseInteger(token, value) ? Status::Ok : Status::Bad;
}

TemplateReader::Status TemplateReader::readReal(float& value)
{
    QByteArray token;
    bool tooLong = false;
    if (!readToken(token, tooLong)) {
        value = 0;
        return failed_ ? Status::Bad : Status::Ok;
    }
    return !tooLong && parseReal(token, value) ? Status::Ok : Status::Bad;
}

QByteArray TemplateReader::readText()
{
    QByteArray text;
    // The LF is peeked but not taken, so it stays for the next read; bytes past MaxTextBytes are
    // consumed and dropped.
    for (int c = peek(); c >= 0 && c != LineFeed; c = peek()) {
        get();
        if (text.size() < MaxTextBytes)
            text.append(static_cast<char>(c));
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTemplateBlank(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && isTemplateBlank(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.mid(begin, end - begin);
}

QString DecodeTemplateText(const QByteArray& bytes)
{
    // Stateless, so each call judges its bytes alone; any invalid sequence sets hasError and
    // switches the whole text to the 8-bit reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 except for the printable characters it puts at
    // 0x80-0x9F (the euro sign, typographic quotes and dashes, ...); the five
    // codes it leaves unassigned stay as they are.
    static constexpr char16_t Cp1252High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // fromLatin1 gives each byte the character of the same code; only codes 0x80 to 0x9F are then
    // replaced, by entry code minus 0x80 (0x85 uses entry 5).
    text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(Cp1252High[c.unicode() - 0x80]);
    return text;
}

} // namespace kelvane
