#pragma once
// Reads a price list file line by line. A line ends at CR LF, LF or CR; the
// last line needs no line end. A UTF-8 byte-order mark at the start is skipped,
// and each line's bytes become text by DecodeLine (UTF-8, Windows-1252 for the
// bytes that are not). The bytes read so far, line ends and mark included,
// reach the file's size exactly when the last line has been read.
//
// What is not a price list is refused with a reason instead of being read: a
// file that holds NUL bytes (a binary file, or text saved as UTF-16), and a
// line longer than MaxLineBytes (a file without line ends).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace kelvane {

class PriceListReader {
public:
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    enum class Failure { None, CannotOpen, CannotRead, NotText, LineTooLong };

    explicit PriceListReader(const QString& path);

    // Opens the file and looks at its start; false (failure() says why) when
    // it cannot be opened or read or holds no text.
    bool open();

    // Whether the file has lines left.
    bool hasLine();
    // The next line without its line end; none at the end of the file or on a
    // failure (failure() says which).
    std::optional<QString> readLine();

    qint64 size() const { return size_; }
    qint64 bytesRead() const { return bytesRead_; }
    // The number of the line read last, the first being 1.
    int lineNumber() const { return lineNumber_; }

    Failure failure() const { return failure_; }
    // The file system's words for a failure to open or read.
    QString errorString() const { return file_.errorString(); }

private:
    // Reads more of the file behind what is buffered; false when nothing more
    // came (the end, or a failure).
    bool fill();

    QFile file_;
    QByteArray buffer_;
    qsizetype position_ = 0; // in buffer_
    qint64 size_ = 0;
    qint64 bytesRead_ = 0;
    int lineNumber_ = 0;
    bool atEnd_ = false;
    Failure failure_ = Failure::None;
};

} // namespace kelvane
