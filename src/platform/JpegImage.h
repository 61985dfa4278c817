#pragma once
// JPEG pictures (the company logo) decoded with libjpeg. Grayscale and colour
// (YCbCr or RGB) pictures are read; CMYK pictures are refused. A file that cannot
// be opened, is not a JPEG picture, or is corrupt or cut short gives nullopt and,
// when asked for, a one-line description of the problem.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace kelvane {

std::optional<QImage> decodeJpegFile(const QString& path, QString* error = nullptr);
std::optional<QImage> decodeJpegData(const QByteArray& data, QString* error = nullptr);

} // namespace kelvane
