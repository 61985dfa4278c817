/*
 * Gives the shared behaviour of a document window with an item grid. setDocument must run first:
 * it wires the navigator's before and after hooks, index-text changes, a grid resize watcher and
 * the item buttons to the handlers here. Each handler reaches the data through
 * documentTables(*tables()) and returns early while tables() is null. FEditing, printRunning_ and
 * destroying_ are the state the handlers share: UpdateButtons reads the first two, and
 * displayedDocumentChanged and followLink check destroying_. Changes to items go through the item
 * table, then RefreshItems filters the item-list query again and lays out the grid.
 */
#include "documents/DocumentEditorBase.h"

#include "config/TOptions.h"
#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/TSelectPartForm.h"
#include "platform/NumberFormat.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>

namespace kelvane {

namespace {

// Lays the item grid out again whenever the grid changes its size.
class GridResizeWatcher : public QObject {
public:
    // The watcher is parented to the grid, so it is deleted with the grid, which it also filters.
    GridResizeWatcher(QWidget& grid, std::function<void()> onResize) : QObject(&grid), onResize_(std::move(onResize))
    {
        grid.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            onResize_();
        // The resize is passed on, never swallowed, so the grid still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onResize_;
};

} // namespace

DocumentEditorBase::DocumentEditorBase(Context& context, const Setup& setup, QWidget* parent)
    : RecordWindowBase(context, setup, parent)
{
}

DocumentEditorBase::~DocumentEditorBase()
{
    // Set first so that signals arriving during teardown, such as the index text changing, return
    // early in displayedDocumentChanged and followLink.
    destroying_ = true;
}

void DocumentEditorBase::setDocument(DocumentSetup setup)
{
    setup_ = std::move(setup);
    // The navigator asks this before every button. Only a Post reaches beforePost, whose false
    // stops it.
    setup_.navigator->onBeforeAction = [this](NavButton button) { return navigatorBeforeAction(button); };
    connect(setup_.navigator, &DBNavigator::clicked, this, &DocumentEditorBase::navigatorAfterAction);
    connect(setup_.indexEdit, &QLineEdit::textChanged, this, &DocumentEditorBase::displayedDocumentChanged);
    new GridResizeWatcher(*setup_.itemGrid, [this] { layoutItemGrid(); }); // owned by the grid
    if (setup_.closeButton)
        connect(setup_.closeButton, &QAbstractButton::clicked, this, &DocumentEditorBase::bbCloseClick);
    // A null button is skipped, so a window without a given item button leaves that field null.
    const std::pair<QAbstractButton*, void (DocumentEditorBase::*)()> itemButtons[] = {
        {setup_.addItem, &DocumentEditorBase::btnAddItemClick},
        {setup_.deleteItem, &DocumentEditorBase::btnDeleteItemClick},
        {setup_.checkStock, &DocumentEditorBase::btnCheckStockClick},
        {setup_.removeStock, &DocumentEditorBase::btnRemoveStockClick},
    };
    for (const auto& [button, handler] : itemButtons)
        if (button)
            connect(button, &QAbstractButton::clicked, this, handler);
}

TOptions* DocumentEditorBase::options() const
{
    return context().objects.get<TOptions>();
}

void DocumentEditorBase::controlsBound()
{
    const DocumentTables t = documentTables(*tables());
    if (t.linked) {
        DataSource& documents = defaultDataSource(*tables());
        connect(&documents, &DataSource::currentChanged, this, &DocumentEditorBase::followLink);
        // The link field is matched without regard to case. Changes to other fields are ignored.
        connect(&documents, &DataSource::fieldChanged, this, [this, field = t.linkField](const QString& changed) {
            if (changed.compare(field, Qt::CaseInsensitive) == 0)
                followLink();
        });
    }
}

void DocumentEditorBase::showRecords()
{
    documentShown();
    const bool development = tables()->DevelopmentMode();
    for (QWidget* control : setup_.developmentOnly)
        control->setVisible(development);
    // Link controls start disabled at each showing. navigatorAfterAction turns them on after
    // Insert or Edit.
    for (QWidget* control : setup_.linkControls)
        control->setEnabled(false);
    // Items may have changed while the window was hidden (a part deleted,
    // a database restored): the list is read again for the document shown.
    RefreshItems();
    followLink();
    UpdateButtons(false);
}

std::vector<CloseRefusal> DocumentEditorBase::closeRefusals()
{
    QAbstractButton* close = setup_.closeButton;
    // The lambda reads the button's state at each close attempt, not now. With no Close button it
    // never refuses.
    return {{[close] { return close && !close->isEnabled(); }, QString()}};
}

int DocumentEditorBase::displayedIndex() const
{
    if (!tables())
        return -1;
    if (documentTables(*tables()).documents.state() == DatasetState::Insert)
        return -1;
    bool ok = false;
    // For example, "12" gives 12, while "" or "12a" fail toInt and give -1.
    const int index = setup_.indexEdit->text().toInt(&ok);
    return ok ? index : -1;
}

void DocumentEditorBase::UpdateButtons(bool busy)
{
    if (!tables())
        return;
    const DocumentTables t = documentTables(*tables());
    const bool documents = hasRows(t.documents);
    const bool items = hasRows(t.itemList);
    const bool printers = !context().printer.printerNames().isEmpty();
    for (const ButtonRule& rule : rules_) {
        // Each Need bit that is absent counts as met. With needs Documents|NotBusy, the control is
        // enabled when documents are shown and no print runs, even with no items. The also
        // condition is called only when all the bits pass.
        const bool enabled = (!(rule.needs & Documents) || documents) && (!(rule.needs & NotEditing) || !FEditing)
            && (!(rule.needs & Items) || items) && (!(rule.needs & Printers) || printers)
            && (!(rule.needs & NotBusy) || !busy) && (!rule.also || rule.also());
        rule.control->setEnabled(enabled);
    }
}

void DocumentEditorBase::RefreshItems()
{
    if (!tables())
        return;
    try {
        tables()->FilterItemList(documentTables(*tables()).itemList, displayedIndex());
    } catch (const std::exception& error) {
        showStoreError(error);
    }
    // The grid is laid out even when filtering failed, so the widths match the list's current
    // columns.
    layoutItemGrid();
}

void DocumentEditorBase::layoutItemGrid()
{
    if (!tables())
        return;
    DBGrid& grid = *setup_.itemGrid;
    const bool development = tables()->DevelopmentMode();
    // 16 pixels are kept aside before dividing: a 416-pixel grid with divisor 4 gives 100-pixel
    // columns. A grid narrower than 16 pixels makes the width negative, which is clamped to 0.
    const int width = grid.width() - 16;
    QStringList listed;
    for (const ItemColumn& column : setup_.itemColumns) {
        grid.setFieldWidth(column.field, std::max(0, width / column.divisor));
        grid.setFieldAlignment(column.field, Qt::AlignRight | Qt::AlignVCenter);
        // Lowered so the check against the query's fields below ignores case.
        listed << column.field.toLower();
    }
    // Listed columns keep the widths just set. Only the query's other fields are changed below.
    if (!setup_.otherColumnsOnlyInDevelopment)
        return;
    const Query& list = documentTables(*tables()).itemList;
    for (const QString& field : list.fieldNames())
        if (!listed.contains(field.toLower()))
            grid.setFieldWidth(field, development ? -1 : 0);
}

void DocumentEditorBase::displayedDocumentChanged()
{
    // RefreshItems reads the document table through displayedIndex. The index text can change
    // while that table is closed.
    if (destroying_ || !tables() || !documentTables(*tables()).documents.isActive())
        return;
    RefreshItems();
    // printRunning() rather than false keeps the NotBusy controls off if the document changes
    // while a PrintRun is alive.
    UpdateButtons(printRunning());
}

void DocumentEditorBase::followLink()
{
    if (destroying_ || !tables())
        return;
    const DocumentTables t = documentTables(*tables());
    // Nothing moves while either table is closed or while the linked table is itself being edited.
    if (!t.linked || !t.documents.isActive() || !t.linked->isActive() || t.linked->isEditing())
        return;
    // An empty document table is still followed while a new document is being inserted.
    if (t.documents.isEmpty() && !t.documents.isEditing())
        return;
    try {
        const QVariant index = t.documents.value(t.linkField);
        // A null link leaves the linked row where it was. A locate that finds nothing is ignored.
        if (!index.isNull())
            t.linked->locate(t.linkedKey, index);
    } catch (const std::exception& error) {
        showStoreError(error);
    }
}

bool DocumentEditorBase::navigatorBeforeAction(NavButton button)
{
    if (button != NavButton::Post || !tables())
        return true;
    Table& documents = documentTables(*tables()).documents;
    // Only an insert advances the series. A Post after Edit goes straight to beforePost.
    if (documents.state() == DatasetState::Insert)
        if (TOptions* settings = options())
            settings->AdvanceAutoReference(setup_.kind);
    return beforePost();
}

void DocumentEditorBase::navigatorAfterAction(NavButton button)
{
    if (!tables())
        return;
    // Any other button, such as Post, Cancel or a move, ends editing.
    FEditing = button == NavButton::Insert || button == NavButton::Edit;
    if (FEditing)
        setup_.referenceEdit->setFocus();
    // With linkOnlyOnInsert set, an Edit leaves the link controls disabled and only an Insert
    // enables them.
    const bool linkLive = setup_.linkOnlyOnInsert ? button == NavButton::Insert : FEditing;
    for (QWidget* control : setup_.linkControls)
        control->setEnabled(linkLive);
    Table& documents = documentTables(*tables()).documents;
    // The fields are filled only if the table is really in Insert state after the click.
    if (button == NavButton::Insert && documents.state() == DatasetState::Insert) {
        try {
            if (TOptions* settings = options()) {
                documents.setValue(setup_.referenceField, settings->FormatAutoReference(setup_.kind));
                if (!setup_.labourRateField.isEmpty())
                    documents.setText(setup_.labourRateField, formatFixed(settings->LabourRate, 2));
            }
        } catch (const std::exception& error) {
            showStoreError(error);
        }
    }
    if (setup_.focusGridAfterPost && (button == NavButton::Post || button == NavButton::Cancel))
        setup_.itemGrid->setFocus();
    // The window's own steps run after FEditing and the link controls are set, and before the
    // buttons are updated.
    navigatorClicked(button);
    UpdateButtons(false);
}

void DocumentEditorBase::btnAddItemClick()
{
    auto* pick = context().objects.get<TSelectPartForm>();
    if (!pick || !tables())
        return;
    // The pick form comes from the context's objects. Its mode and supplier filter are set again
    // before every run.
    pick->PickMode = setup_.pickMode;
    pick->SupplierFilter = pickSupplierFilter();
    if (ui().runModal(*pick) != ModalResult::Ok)
        return;
    // Only an OK result adds the part, with the dialog's quantity, price and discount.
    appendItem(pick->SelectedPartIndex, pick->SelectedQuantity, pick->SelectedPrice, pick->SelectedDiscount);
}

void DocumentEditorBase::appendItem(int partIndex, int quantity, double price, double discount)
{
    const DocumentTables t = documentTables(*tables());
    Table& items = t.items;
    // Read before append, while the document row is current. Its key value becomes the item's link
    // field.
    const QVariant document = t.documents.value(t.documents.definition().keyField());
    try {
        items.append();
        items.setValue(setup_.itemLinkField, document);
        items.setValue(fields::Part_Index, partIndex);
        items.setValue(setup_.itemQuantityField, quantity);
        items.setValue(setup_.itemPriceField, price);
        // A window with no discount field drops the discount passed in.
        if (!setup_.itemDiscountField.isEmpty())
            items.setValue(setup_.itemDiscountField, discount);
        items.post();
    } catch (const std::exception& error) {
        // The item is not added; the list stays as it was.
        if (items.isEditing())
            items.cancel();
        showStoreError(error);
        return;
    }
    // The item list is a separate query, so it is filtered again to show the new row.
    RefreshItems();
    UpdateButtons(false);
}

void DocumentEditorBase::btnDeleteItemClick()
{
    if (!tables())
        return;
    const DocumentTables t = documentTables(*tables());
    if (!hasRows(t.itemList))
        return;
    // Both values are read from the list's current row before the confirmation. The item table is
    // then moved to the same key, because rows are removed through the table.
    const QString partNumber = t.itemList.text(fields::Part_Number);
    const QVariant item = t.itemList.value(setup_.itemKeyField);
    if (!ui().confirm(QStringLiteral("Ok to delete item part number ") + partNumber + QStringLiteral(" ?")))
        return;
    try {
        if (!t.items.locate(setup_.itemKeyField, item))
            return;
        t.items.remove();
    } catch (const std::exception& error) {
        showStoreError(error);
        return;
    }
    RefreshItems();
    UpdateButtons(false);
}

void DocumentEditorBase::btnCheckStockClick()
{
    if (tables())
        tables()->CheckStock(documentTables(*tables()).itemList, true);
}

void DocumentEditorBase::btnRemoveStockClick()
{
    if (!tables())
        return;
    Query& list = documentTables(*tables()).itemList;
    // A shortage stops the command before the user is asked anything.
    if (!tables()->CheckStock(list, false)) {
        ui().warning(QStringLiteral("Stock items missing, cannot remove stock."));
        return;
    }
    if (!ui().confirm(setup_.removeStockQuestion))
        return;
    const bool removed = tables()->RemoveStock(list);
    // The list is read again even when the removal failed part way.
    RefreshItems();
    // A removal that failed part way has told the user so; it is not
    // reported as done.
    if (removed)
        ui().information(setup_.stockRemovedMessage);
}

bool DocumentEditorBase::ensureTemplate(DocumentKind kind)
{
    TOptions* settings = options();
    if (!settings)
        return false;
    const QString file = settings->templateSetting(kind);
    // A setting equal to NoTemplate always leads to the question, as does a path that is not an
    // existing file.
    if (file != TOptions::NoTemplate && QFileInfo(file).isFile())
        return true;
    const Button answer = ui().message(
        MessageKind::Confirmation,
        QStringLiteral("Invalid Print Template File : ") + file + QStringLiteral("\n\nLoad new file ?"), Yes | Cancel);
    // Cancel returns false. After Yes, SelectTemplate's result decides.
    return answer == Yes && settings->SelectTemplate(kind);
}

std::optional<PrintChoice> DocumentEditorBase::printDialog(const std::function<void()>& drawPreview)
{
    Printer& printer = context().printer;
    std::optional<PrintChoice> choice =
        drawPreview ? ui().previewingPrintDialog(printer, drawPreview) : ui().printDialog(printer);
    if (choice) {
        printer.setCurrentPrinter(choice->printerIndex);
        // A copy count below one is raised to 1; for example, 0 becomes 1.
        choice->copies = std::max(1, choice->copies);
    }
    return choice;
}

DocumentEditorBase::PrintRun::PrintRun(DocumentEditorBase& window) : window_(window)
{
    window_.ui().setBusy(true);
    // A counter rather than a flag: with nested runs, the window stays busy until the last one
    // ends.
    ++window_.printRunning_;
    window_.UpdateButtons(true);
}

DocumentEditorBase::PrintRun::~PrintRun()
{
    --window_.printRunning_;
    // printRunning() stays true while another run is still alive.
    window_.UpdateButtons(window_.printRunning());
    window_.ui().setBusy(false);
}

void DocumentEditorBase::showStoreError(const std::exception& error)
{
    // A StoreError shows its own message. Any other exception shows what(), decoded from the local
    // 8-bit encoding.
    if (const auto* store = dynamic_cast<const StoreError*>(&error))
        ui().warning(store->message());
    else
        ui().warning(QString::fromLocal8Bit(error.what()));
}

} // namespace kelvane
