#pragma once
// The help viewer of the program: Qt Help over the help collection that lies
// beside the program (the program's path with ".qhc"). It shows a help window
// with the contents and the keyword index beside the page.
#include "platform/HelpViewer.h"

#include <QUrl>

#include <memory>

namespace kelvane {

class HelpWindow;

class QtHelpViewer : public HelpViewer {
public:
    explicit QtHelpViewer(QString collectionFile);
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    // The collection beside the program: its path with the extension ".qhc".
    static QString collectionBeside(const QString& programPath);

    // Qt Help is built into the program, so a viewer is always there; whether
    // the collection can be read shows in showContents().
    bool available() const override { return true; }
    // Opens the collection (once) and shows the help window at its start page;
    // false when the collection is missing or holds no documentation.
    bool showContents() override;
    // Shows the page registered under the keyword; without one, the index with
    // the keyword typed into its search field.
    void showKeyword(const QString& keyword) override;

    // What the help window shows (for tests): the page, and whether the index
    // tab is in front with which search text.
    QUrl currentPage() const;
    bool indexShown() const;
    QString indexSearchText() const;
    // The entries of the index, once it has been filled (it fills in the background).
    QStringList indexEntries() const;
    bool windowVisible() const;

private:
    bool open();

    QString collectionFile_;
    std::unique_ptr<HelpWindow> window_;
};

} // namespace kelvane
