/*
 * Runs poppler's pdftotext with -bbox on a printed PDF and reads each word's box from its HTML
 * output with a regular expression, converting points to millimetres. wordBoxes reads only the
 * first page into a map keyed by the word. pageWords reads every page into lists in reading order.
 * Both return an empty result when pdftotext does not finish within a minute.
 */
#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kelvane::test {

namespace {
// A PDF point is 1/72 inch and an inch is 25.4 mm, so one point is about 0.3528 mm. A word at xMin
// 72 therefore lies 25.4 mm from the left edge.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::map<QString, WordBox> wordBoxes(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   pdf, QStringLiteral("-")});
    std::map<QString, WordBox> boxes;
    // A timeout returns the empty map. A failed start also ends up here, since waitForFinished
    // returns false for a process that never ran.
    if (!pdftotext.waitForFinished(60000))
        return boxes;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Captures 1 to 4 are xMin, yMin, xMax and yMax, stored as left, top, right and bottom. A
        // word seen twice overwrites its earlier entry, so the map keeps the last box.
        boxes[m.captured(5)] = {m.captured(1).toDouble() * kMillimetresPerPoint,
                                m.captured(2).toDouble() * kMillimetresPerPoint,
                                m.captured(3).toDouble() * kMillimetresPerPoint,
                                m.captured(4).toDouble() * kMillimetresPerPoint};
    }
    return boxes;
}

std::vector<std::vector<PdfWord>> pageWords(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<std::vector<PdfWord>> pages;
    if (!pdftotext.waitForFinished(60000))
        return pages;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The first alternative matches each page's opening tag. It has no captures, and that lets the
    // loop tell a new page from a word.
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        // Any word found before the first page tag is dropped, because there is no page list to
        // hold it yet.
        if (pages.empty())
            continue;
        pages.back().push_back({m.captured(5),
                                {m.captured(1).toDouble() * kMillimetresPerPoint,
                                 m.captured(2).toDouble() * kMillimetresPerPoint,
                                 m.captured(3).toDouble() * kMillimetresPerPoint,
                                 m.captured(4).toDouble() * kMillimetresPerPoint}});
    }
    return pages;
}

} // namespace kelvane::test
