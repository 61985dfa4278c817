#pragma once
// An INI text file ("config.ini", "access.inf"): sections in square brackets and
// key=value lines below them. Names of sections and keys are matched without
// regard to case.
//
// The file is read whole when the object is made; reads and writes then work on
// the lines held in memory, and save() writes them back all at once. A write
// replaces a key's value where the key stands, or adds the key at the end of its
// section; a missing section is added at the end of the file. Every other line
// (comments, unknown keys, blank lines, values in another encoding) is written
// back byte for byte as it was; only the line ends become CR LF.
//
// Encodings: a line is read as UTF-8 when its bytes are valid UTF-8, otherwise
// as the single-byte Windows code page (1252) that older files were written in.
// A file holding such a line is a single-byte file, and the lines the program
// writes into it are written in that code page too; a text the code page cannot
// hold is written in UTF-8, so that it still reads back the same. A new file is
// UTF-8. A byte-order mark at the start is kept.
//
// save() writes a temporary file in the same folder and puts it in the old
// file's place only when it is complete, so a crash or a full disk leaves the
// old file untouched.
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

class IniFile {
public:
    // What was found when the file was read.
    enum class Status {
        Missing,    // no such file: an empty file that save() creates
        Loaded,     // read
        Unreadable, // exists but could not be read: reads give defaults, save() refuses
    };

    // The longest text value read; longer values are cut.
    static constexpr int MaxValueLength = 2047;

    // Reads the file at the path (see Status).
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    Status status() const { return status_; }
    // Reads the file again, dropping unsaved changes.
    void reload();

    // Reading. A missing section or key gives the default.
    // A value enclosed in double quotes is given without them.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal when the value has more than two characters and
    // begins "0x" or "0X"; a value that is not a whole number, or too large for
    // an int, gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // As readInteger, but a whole number outside minimum..maximum, however many
    // digits it has, is brought to the nearest bound.
    int readInteger(const QString& section, const QString& key, int defaultValue, int minimum,
                    int maximum) const;
    // A whole number other than 0 (however many digits it has) is true; a value
    // that is not a number gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // A number with a decimal point; a value that is not a number gives the default.
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Section names, in file order (the first spelling of each).
    QStringList sections() const;
    // Key names of a section, in file order.
    QStringList keys(const QString& section) const;

    // Writing, in memory until save(). The value is written as given (a line
    // break in it becomes a blank, so a value can never add lines).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Removes a key, or a section with all its lines.
    void eraseKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // True when there are changes not yet saved.
    bool isModified() const { return modified_; }

    // Writes every line back, all or nothing. With permissions, the saved file
    // gets them (for instance owner read/write only); otherwise an existing
    // file keeps its own. False on failure, with errorString() saying why. An
    // unreadable file is never overwritten: its lines are not known.
    bool save(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    QString errorString() const { return error_; }

    // The text as save() writes it.
    QByteArray contents() const;

    // The encoding the program's own lines are written in.
    enum class Encoding { Utf8, WindowsCodePage };
    Encoding encoding() const { return encoding_; }

private:
    struct Line {
        QString text;     // as read
        QByteArray bytes; // as written back, without the line end
    };
    Line makeLine(const QString& text) const;
    void insertLine(qsizetype at, const QString& text);

    struct Span {
        int header = -1; // line of "[section]"
        int end = 0;     // one past the section's last line
    };
    std::optional<Span> findSection(const QString& section) const;
    int findKey(const Span& span, const QString& key) const;
    std::optional<QString> rawValue(const QString& section, const QString& key) const;

    QString path_;
    Status status_ = Status::Missing;
    QList<Line> lines_;
    QByteArray byteOrderMark_;
    Encoding encoding_ = Encoding::Utf8;
    bool modified_ = false;
    QString error_;
};

} // namespace kelvane
