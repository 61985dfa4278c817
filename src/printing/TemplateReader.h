#pragma once
// Reads the bytes of a print template the way its commands are written: a
// Ctrl-Z (code 26) ends the file, a line ends at LF, CR LF counts as one line
// end and a CR on its own is skipped; a UTF-8 byte-order mark at the very start
// is skipped too. It counts lines from 1 and never holds
// more than one buffer of the file, so any file, however large or odd, is read
// in bounded memory.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace kelvane {

class TemplateReader {
public:
    explicit TemplateReader(QIODevice& device);

    // True when no byte is left (the end of the file, a Ctrl-Z or a read error).
    bool atEnd();
    // True when the device reported a read error.
    bool failed() const { return failed_; }
    // The number, from 1, of the line the next byte belongs to.
    int lineNumber() const { return line_; }

    // The current line's first two bytes (fewer when it is shorter).
    QByteArray readCode();
    // Skips to the start of the next line.
    void skipLine();

    enum class Status { Ok, Bad };
    // The next number, line ends counting as blanks. A number ends at the first
    // byte of code 32 or below; a number missing at the end of the file reads as
    // 0. Bad when the bytes are no number or do not fit the type.
    Status readInteger(int& value);
    // A decimal number with optional sign, fraction after a point and exponent,
    // in single precision.
    Status readReal(float& value);
    // The rest of the current line, without its line end, with bytes of code 32
    // or below removed at both ends.
    QByteArray readText();

    // The longest text kept of one line; a longer line is cut there (no page
    // holds such a text).
    static constexpr qsizetype MaxTextBytes = 1 << 20;

private:
    int peek();
    int get();
    // The next run of bytes above code 32, after skipping blanks and line ends;
    // false at the end of the file. A run longer than any number is cut short
    // and marked too long.
    bool readToken(QByteArray& token, bool& tooLong);

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool started_ = false; // the first buffer has been read
    bool ended_ = false;
    bool failed_ = false;
    int line_ = 1;
};

// A template's text as characters: UTF-8 when the bytes are valid UTF-8,
// otherwise one character per byte in Windows-1252, the 8-bit code page in
// which templates written on older systems are ("\x80" is the euro sign).
QString DecodeTemplateText(const QByteArray& bytes);

// True for the bytes the template language counts as blanks (code 32 or below).
inline bool isTemplateBlank(int byte) { return byte >= 0 && byte <= 32; }

} // namespace kelvane
