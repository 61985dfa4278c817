#pragma once
// What poppler reads in a printed PDF: where each word of a page lies.
#include <QString>

#include <map>
#include <vector>

namespace kelvane::test {

struct WordBox {
    double left, top, right, bottom; // mm from the page's top-left corner
};

// Whether pdftotext (poppler-utils) is installed.
bool havePdfToText();
// The words of the PDF's first page with their boxes; a word that occurs more
// than once keeps its last box.
std::map<QString, WordBox> wordBoxes(const QString& pdf);

struct PdfWord {
    QString text;
    WordBox box;
};
// Every word of every page, page by page, in the order pdftotext reads them.
std::vector<std::vector<PdfWord>> pageWords(const QString& pdf);

} // namespace kelvane::test
