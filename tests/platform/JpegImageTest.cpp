/*
 * Checks decodeJpegFile and decodeJpegData against JPEGs written by Qt's own writer at quality
 * 100: a 32 by 16 picture of four coloured quarters, in colour and in greyscale. Colours are
 * compared loosely with near(), since compression shifts pixels a little. Each kind of bad input
 * must give no image, and the file variant must also give an error text.
 */
#include "platform/JpegImage.h"

#include "support/TestContext.h"

#include <QBuffer>
#include <QColor>

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

// A picture of four coloured quarters, written by Qt's own JPEG writer.
QByteArray quartersJpeg(QImage::Format format)
{
    // Left half red above blue, right half green above black, each quarter 16 by 8; the sample
    // points at x 4 or 28 and y 4 or 12 lie well inside a quarter, away from blurred edges.
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelColor(x, y, x < 16 ? (y < 8 ? Qt::red : Qt::blue) : (y < 8 ? Qt::green : Qt::black));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting first makes the greyscale case write a greyscale file.
    EXPECT_TRUE(image.convertToFormat(format).save(&buffer, "JPG", 100));
    return bytes;
}

// Each channel must be within 23 of the other colour's.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
           && std::abs(a.blue() - b.blue()) < 24;
}

TEST(JpegImage, DecodesAColourFile)
{
    test::TestContext t;
    const QString path = test::writeFile(t.path("company.jpg"), quartersJpeg(QImage::Format_RGB32));

    QString error;
    const auto image = decodeJpegFile(path, &error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->size(), QSize(32, 16));
    EXPECT_TRUE(near(image->pixelColor(4, 4), Qt::red));
    EXPECT_TRUE(near(image->pixelColor(4, 12), Qt::blue));
    EXPECT_TRUE(near(image->pixelColor(28, 4), Qt::green));
    EXPECT_TRUE(near(image->pixelColor(28, 12), Qt::black));
}

TEST(JpegImage, DecodesAGreyscalePicture)
{
    const auto image = decodeJpegData(quartersJpeg(QImage::Format_Grayscale8));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format(), QImage::Format_Grayscale8);
    EXPECT_EQ(image->size(), QSize(32, 16));
    // Black must read darker than grey 24 and red lighter than 48.
    EXPECT_LT(qGray(image->pixel(28, 12)), 24);
    EXPECT_GT(qGray(image->pixel(4, 4)), 48);
}

TEST(JpegImage, RefusesBadInputWithAReason)
{
    test::TestContext t;
    const QByteArray good = quartersJpeg(QImage::Format_RGB32);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"header only", good.left(200)},
        {"garbage", QByteArray("this is not a picture at all, just some text")},
        {"empty", QByteArray()},
        {"jpeg marker then garbage", QByteArray("\xFF\xD8\xFF\xE0 rubbish rubbish rubbish", 28)},
    };
    // Each bad input must fail both from a file, with a reason, and from memory.
    for (const auto& c : cases) {
        const QString path = test::writeFile(t.path(QString::fromLatin1(c.name) + ".jpg"), c.bytes);
        QString error;
        EXPECT_FALSE(decodeJpegFile(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_FALSE(decodeJpegData(c.bytes)) << c.name;
    }
}

TEST(JpegImage, MissingFileIsAnError)
{
    test::TestContext t;
    QString error;
    EXPECT_FALSE(decodeJpegFile(t.path("no such.jpg"), &error));
    // The error names the file that could not be opened.
    EXPECT_TRUE(error.contains("no such.jpg"));
}

} // namespace
