#pragma once
// The help viewer: opens the program's help collection at a keyword.
#include <QString>
#include <QStringList>

namespace kelvane {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // False when no help viewer can be used at all on this system.
    virtual bool available() const = 0;
    // Opens the help at its start page; false when the help file cannot be opened.
    virtual bool showContents() = 0;
    // Shows the page registered under the keyword, or the index when none is.
    virtual void showKeyword(const QString& keyword) = 0;
};

// Records the requests; for tests and headless tools.
class RecordingHelpViewer : public HelpViewer {
public:
    bool isAvailable = true;
    bool fileOpens = true;
    QStringList keywords;
    int contentsShown = 0;

    bool available() const override { return isAvailable; }
    bool showContents() override { ++contentsShown; return fileOpens; }
    void showKeyword(const QString& keyword) override { keywords << keyword; }
};

} // namespace kelvane
