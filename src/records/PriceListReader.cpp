#include "records/PriceListReader.h"

#include "records/PriceListText.h"

namespace kelvane {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

PriceListReader::PriceListReader(const QString& path) : file_(path) {}

bool PriceListReader::open()
{
    if (!file_.open(QIODevice::ReadOnly)) {
        failure_ = Failure::CannotOpen;
        return false;
    }
    size_ = file_.size();
    if (!fill() && failure_ != Failure::None)
        return false;
    // A binary file shows itself in its first block: refuse it before anything
    // of it is taken for a line.
    if (buffer_.contains('\0')) {
        failure_ = Failure::NotText;
        return false;
    }
    if (buffer_.startsWith("\xEF\xBB\xBF")) {
        position_ = 3;
        bytesRead_ = 3;
    }
    return true;
}

bool PriceListReader::fill()
{
    if (atEnd_ || failure_ != Failure::None)
        return false;
    if (position_ > 0) {
        buffer_.remove(0, position_);
        position_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + ChunkSize);
    const qint64 got = file_.read(buffer_.data() + had, ChunkSize);
    if (got < 0) {
        buffer_.resize(had);
        failure_ = Failure::CannotRead;
        return false;
    }
    buffer_.resize(had + got);
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

bool PriceListReader::hasLine()
{
    return failure_ == Failure::None && (position_ < buffer_.size() || fill());
}

std::optional<QString> PriceListReader::readLine()
{
    if (!hasLine())
        return std::nullopt;
    qsizetype scanned = position_; // the bytes before it hold no line end
    qsizetype end = -1;
    for (;;) {
        end = -1;
        for (qsizetype i = scanned; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\n' || buffer_[i] == '\r') {
                end = i;
                break;
            }
        }
        // More bytes are needed when no line end is buffered yet, or when a CR
        // ends what is buffered (an LF may follow it).
        const bool crAtEnd = end >= 0 && buffer_[end] == '\r' && end + 1 == buffer_.size();
        if (end >= 0 && !crAtEnd)
            break;
        if (end < 0 && buffer_.size() - position_ > MaxLineBytes)
            break; // too long already
        const qsizetype offset = (end >= 0 ? end : buffer_.size()) - position_;
        if (fill()) {
            scanned = position_ + offset;
            continue;
        }
        if (failure_ != Failure::None)
            return std::nullopt;
        // The end of the file: the line ends there, or at its closing CR.
        end = end >= 0 ? position_ + offset : -1;
        break;
    }
    const qsizetype lineEnd = end >= 0 ? end : buffer_.size();
    ++lineNumber_;
    if (lineEnd - position_ > MaxLineBytes) {
        failure_ = Failure::LineTooLong;
        return std::nullopt;
    }
    const QByteArrayView bytes(buffer_.constData() + position_, lineEnd - position_);
    if (bytes.contains('\0')) {
        failure_ = Failure::NotText;
        return std::nullopt;
    }
    // The line end takes one byte, or two for CR LF.
    qsizetype next = lineEnd;
    if (next < buffer_.size())
        next += buffer_[next] == '\r' && next + 1 < buffer_.size() && buffer_[next + 1] == '\n' ? 2 : 1;
    QString line = DecodeLine(bytes);
    bytesRead_ += next - position_;
    position_ = next;
    return line;
}

} // namespace kelvane
