#include "ui/QtHelpViewer.h"

#include "ui/FormBase.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// A page viewer that reads pages, pictures and style sheets out of the help
// collection (qthelp:// addresses) and leaves other links to the system.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine)
    {
        setOpenExternalLinks(true);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String("qthelp"))
            return engine_.fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine& engine_;
};

} // namespace

// The help window: contents and index on the left, the page on the right.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const QString& collectionFile)
        : QWidget(nullptr, Qt::Window),
          engine(new QHelpEngine(collectionFile, this))
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Kelvane Help"));
        resize(900, 640);
    }

    // Reads the collection; false when it holds no documentation.
    bool setUp()
    {
        engine->setReadOnly(true);
        if (!engine->setupData() || engine->registeredDocumentations().isEmpty())
            return false;
        build();
        return true;
    }

    void showPage(const QUrl& url)
    {
        tabs->setCurrentIndex(0);
        browser->setSource(url);
        present();
    }

    void showIndex(const QString& searchText)
    {
        tabs->setCurrentIndex(1);
        indexSearch->setText(searchText);
        present();
    }

    // The page of the keyword, if one is registered.
    // The page of a window's topic: the keyword's id. The index shows the
    // keywords' names, the pages' titles.
    QUrl pageOf(const QString& keyword) const
    {
        const QList<QHelpLink> links = engine->documentsForIdentifier(keyword);
        return links.isEmpty() ? QUrl() : links.first().url;
    }

    // The start page: the page of the keyword "Contents", else the first page.
    QUrl startPage() const
    {
        QUrl page = pageOf(QStringLiteral("Contents"));
        if (page.isValid())
            return page;
        for (const QString& ns : engine->registeredDocumentations()) {
            const QList<QUrl> pages = engine->files(ns, QString(), QStringLiteral("html"));
            if (!pages.isEmpty())
                return pages.first();
        }
        return {};
    }

    QHelpEngine* engine;
    QTabWidget* tabs = nullptr;
    QLineEdit* indexSearch = nullptr;
    HelpBrowser* browser = nullptr;

private:
    void build()
    {
        auto* splitter = new QSplitter(this);
        tabs = new QTabWidget(splitter);
        tabs->addTab(engine->contentWidget(), QStringLiteral("Contents"));

        auto* indexPage = new QWidget(tabs);
        auto* indexLayout = new QVBoxLayout(indexPage);
        indexSearch = new QLineEdit(indexPage);
        indexSearch->setObjectName(QStringLiteral("indexSearch"));
        indexSearch->setPlaceholderText(QStringLiteral("Type in the keyword to find"));
        indexLayout->addWidget(indexSearch);
        indexLayout->addWidget(engine->indexWidget());
        tabs->addTab(indexPage, QStringLiteral("Index"));

        browser = new HelpBrowser(*engine, splitter);
        browser->setObjectName(QStringLiteral("helpBrowser"));
        splitter->addWidget(tabs);
        splitter->addWidget(browser);
        splitter->setStretchFactor(1, 3);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);

        QHelpIndexWidget* index = engine->indexWidget();
        connect(indexSearch, &QLineEdit::textChanged, index,
                [index](const QString& text) { index->filterIndices(text); });
        connect(indexSearch, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
        // The index fills in the background; apply the search text once it is there.
        connect(engine->indexModel(), &QHelpIndexModel::indexCreated, this,
                [this] { engine->indexWidget()->filterIndices(indexSearch->text()); });
        connect(index, &QHelpIndexWidget::documentActivated, this,
                [this](const QHelpLink& link, const QString&) { browser->setSource(link.url); });
        connect(index, &QHelpIndexWidget::documentsActivated, this,
                [this](const QList<QHelpLink>& links, const QString&) {
                    if (!links.isEmpty())
                        browser->setSource(links.first().url);
                });
        // The contents also fill in the background; the one book is shown open.
        connect(engine->contentModel(), &QHelpContentModel::contentsCreated, this,
                [this] { engine->contentWidget()->expandToDepth(0); });
        connect(engine->contentWidget(), &QHelpContentWidget::linkActivated, browser,
                [this](const QUrl& url) { browser->setSource(url); });
        // A single click on a contents entry opens its page too, not only a
        // double click or Enter.
        connect(engine->contentWidget(), &QHelpContentWidget::clicked, browser, [this](const QModelIndex& index) {
            if (QHelpContentItem* item = engine->contentModel()->contentItemAt(index); item && item->url().isValid())
                browser->setSource(item->url());
        });
    }

    bool placed_ = false;

    void present()
    {
        // Help asked for from a modal window must not be blocked by it: the help
        // window is then modal itself until the user closes it. When it is
        // already the modal window on top (contents, then the topic) it stays so.
        QWidget* const modal = QApplication::activeModalWidget();
        if (modal != this) {
            const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
            if (windowModality() != wanted) {
                hide();
                setWindowModality(wanted);
            }
        }
        if (!placed_) {
            placed_ = true;
            CentreOnScreen(*this);
        }
        show();
        raise();
        activateWindow();
    }
};

QtHelpViewer::QtHelpViewer(QString collectionFile) : collectionFile_(std::move(collectionFile)) {}

QtHelpViewer::~QtHelpViewer() = default;

QString QtHelpViewer::collectionBeside(const QString& programPath)
{
    const QFileInfo program(programPath);
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".qhc");
}

bool QtHelpViewer::open()
{
    if (window_)
        return true;
    if (!QFileInfo(collectionFile_).isFile())
        return false;
    auto window = std::make_unique<HelpWindow>(collectionFile_);
    if (!window->setUp())
        return false;
    window_ = std::move(window);
    return true;
}

bool QtHelpViewer::showContents()
{
    if (!open())
        return false;
    window_->showPage(window_->startPage());
    return true;
}

void QtHelpViewer::showKeyword(const QString& keyword)
{
    if (!open())
        return;
    const QUrl page = window_->pageOf(keyword);
    if (page.isValid())
        window_->showPage(page);
    else
        window_->showIndex(keyword);
}

QUrl QtHelpViewer::currentPage() const
{
    return window_ ? window_->browser->source() : QUrl();
}

bool QtHelpViewer::indexShown() const
{
    return window_ && window_->tabs->currentIndex() == 1;
}

QString QtHelpViewer::indexSearchText() const
{
    return window_ ? window_->indexSearch->text() : QString();
}

QStringList QtHelpViewer::indexEntries() const
{
    return window_ ? window_->engine->indexModel()->stringList() : QStringList();
}

bool QtHelpViewer::windowVisible() const
{
    return window_ && window_->isVisible();
}

} // namespace kelvane
