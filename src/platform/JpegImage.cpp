#include "platform/JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace kelvane {

namespace {

// Pictures larger than this are refused rather than allocated (a logo is small).
constexpr quint64 maxPixels = 100'000'000;

// libjpeg reports a fatal error by calling error_exit, which must not return: it
// jumps back to the decoder with the message formatted.
struct ErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are not printed; data that ends early is corrupt, not a grey picture.
void emitMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        errorExit(info);
}

// Owns the decompression object; destroying it frees everything libjpeg holds,
// also after an error part way.
struct Decompressor {
    Decompressor()
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = errorExit;
        errors.pub.emit_message = emitMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info{};
    ErrorManager errors{};
};

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Reads the picture from the file or the bytes into *image. libjpeg may jump back
// to the setjmp below from any of its calls, so this function keeps no objects
// that need destroying across those calls: the image lives in the caller.
bool decodeInto(Decompressor& d, FILE* file, const unsigned char* bytes, unsigned long size,
                QImage* image, QString* error)
{
    if (setjmp(d.errors.jump)) {
        if (error)
            *error = QString::fromLocal8Bit(d.errors.message);
        return false;
    }
    jpeg_create_decompress(&d.info);
    if (file)
        jpeg_stdio_src(&d.info, file);
    else
        jpeg_mem_src(&d.info, bytes, size);
    jpeg_read_header(&d.info, TRUE);

    QImage::Format format = QImage::Format_RGB888;
    switch (d.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        d.info.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        if (error)
            *error = QStringLiteral("CMYK JPEG pictures are not supported");
        return false;
    default:
        d.info.out_color_space = JCS_RGB;
        break;
    }
    if (quint64(d.info.image_width) * d.info.image_height > maxPixels) {
        if (error)
            *error = QStringLiteral("The picture is too large");
        return false;
    }

    jpeg_start_decompress(&d.info);
    *image = QImage(int(d.info.output_width), int(d.info.output_height), format);
    if (image->isNull()) {
        if (error)
            *error = QStringLiteral("Not enough memory for the picture");
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image->scanLine(int(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

std::optional<QImage> decodeJpegFile(const QString& path, QString* error)
{
    FileHandle file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file) {
        if (error)
            *error = QStringLiteral("Cannot open ") + path;
        return std::nullopt;
    }
    QImage image;
    Decompressor decompressor;
    if (!decodeInto(decompressor, file.get(), nullptr, 0, &image, error))
        return std::nullopt;
    return image;
}

std::optional<QImage> decodeJpegData(const QByteArray& data, QString* error)
{
    QImage image;
    Decompressor decompressor;
    if (!decodeInto(decompressor, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size()), &image, error))
        return std::nullopt;
    return image;
}

} // namespace kelvane
