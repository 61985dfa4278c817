#pragma once
// DocumentEditorBase: the document editor pattern that the services, the
// quotations and invoices, and the purchase orders windows stand on, so that
// each states only how it differs.
//
// A document editor shows one document row at a time through bound controls
// and a navigator, with automatic editing off (Insert or Edit first), and
// below it the document's items in a read-only grid over an item-list query
// filtered to the displayed document. Items are added and deleted by buttons,
// never in the grid, and only while the document is not being edited.
//
// What the piece does for every document window:
// - FEditing: true from a navigator Insert or Edit until the next navigator
//   button; false at each showing.
// - Navigator, before the action: a Post while inserting advances the
//   window's reference series first (beforePost() follows, for more).
// - Navigator, after the action: FEditing; the focus to the reference field
//   after Insert or Edit; the link controls enabled while editing (or only
//   after Insert); after Insert the reference field gets the series' next
//   reference and the labour rate field (if any) the configured rate with two
//   decimals; after Post or Cancel the focus goes to the item grid (if the
//   window says so); navigatorClicked() for the window's own steps;
//   UpdateButtons(false).
// - The displayed document changes (the text of the index field changes):
//   nothing while the window is being destroyed or the document table is
//   closed; otherwise RefreshItems (the item list filtered to the displayed
//   document's index, -1 while inserting or when the index text is not a
//   number, and the grid laid out) and UpdateButtons, kept busy while a print
//   run goes on.
// - The linked row (the company of a service or quotation, the supplier of an
//   order): whenever the document's link field changes (another document, or
//   another entry chosen in the look-up list), the linked table's current row
//   moves to the row with that index, so the controls bound to it follow. An
//   empty link leaves the linked table where it was.
// - UpdateButtons(busy): each control of the window's rule table is enabled
//   exactly when what it needs holds: documents shown, not editing, items
//   listed, a printer installed, no print run.
// - Add Item (the part pick dialog, then a new item row), Delete Item (after
//   "Ok to delete item part number ... ?"), Check Stock and Remove Stock.
// - Printing: the template check with "Invalid Print Template File : ", the
//   print dialog with its preview, and a print run that keeps the window busy
//   (hourglass, buttons and navigator off) until it ends, however it ends.
// - Closing is refused (silently) whenever the Close button is disabled.
#include "config/DocumentKind.h"
#include "platform/Ui.h"
#include "shell/RecordWindowBase.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace kelvane {

class DBEdit;
class DBGrid;
class DBNavigator;
class Query;
class TOptions;

class DocumentEditorBase : public RecordWindowBase {
    Q_OBJECT
public:
    ~DocumentEditorBase() override;

    // Enables the window's controls by its rule table; busy while a print
    // run goes on.
    void UpdateButtons(bool busy);
    // Filters the item list to the displayed document and lays out the grid.
    void RefreshItems();
    // The displayed document's index: -1 while a new document is being
    // inserted or when the index text is not a whole number.
    int displayedIndex() const;
    // True while a print run holds the window busy.
    bool printRunning() const { return printRunning_ > 0; }

protected:
    // What a control needs in order to be enabled; combine with |.
    enum Need : unsigned {
        Documents = 1,  // at least one document shown
        NotEditing = 2, // FEditing is false
        Items = 4,      // at least one item listed
        Printers = 8,   // at least one printer installed
        NotBusy = 16,   // no print run
    };
    struct ButtonRule {
        QWidget* control;
        unsigned needs;
        std::function<bool()> also = {}; // a further condition of the window's own
    };

    // An item-grid column shown with (grid width - 16) / divisor pixels,
    // right-aligned.
    struct ItemColumn {
        QString field;
        int divisor;
    };

    // The tables a document window works on; they exist once the data module
    // does.
    struct DocumentTables {
        Table& documents;
        Query& itemList;
        Table& items;
        Table* linked = nullptr;  // the row the document links to (company, supplier); none: null
        QString linkField = {};   // the document's field holding the linked row's index
        QString linkedKey = {};   // the linked table's index field
    };

    // How the window differs, given once in its constructor after its
    // controls exist. Controls left null are not there.
    struct DocumentSetup {
        DocumentKind kind;             // reference series and template
        DBNavigator* navigator;
        DBGrid* itemGrid;
        DBEdit* indexEdit;             // shows the document's index field
        QWidget* referenceEdit;        // focus after Insert or Edit
        QString referenceField;        // filled from the series on Insert
        QString labourRateField = {};  // filled with the labour rate on Insert (empty: none)
        bool focusGridAfterPost = true;
        std::vector<QWidget*> linkControls = {}; // the link's look-up list and the like
        bool linkOnlyOnInsert = false;           // link controls live after Insert only (else Insert or Edit)
        QAbstractButton* closeButton = nullptr;
        std::vector<QWidget*> developmentOnly = {}; // visible exactly in development mode
        // The item grid.
        std::vector<ItemColumn> itemColumns = {};
        bool otherColumnsOnlyInDevelopment = true; // the query's other columns: zero width unless development mode
        // Items.
        QAbstractButton* addItem = nullptr;
        QAbstractButton* deleteItem = nullptr;
        QAbstractButton* checkStock = nullptr;
        QAbstractButton* removeStock = nullptr;
        int pickMode = 0;              // the part pick dialog's PickMode
        QString itemKeyField = {};     // the index of an item, in the list and in the item table
        QString itemLinkField = {};    // the item's field holding its document's index
        QString itemQuantityField = {};
        QString itemPriceField = {};
        QString itemDiscountField = {}; // empty: no discount
        QString removeStockQuestion = {};
        QString stockRemovedMessage = {};
    };

    DocumentEditorBase(Context& context, const Setup& setup, QWidget* parent = nullptr);
    // Connects the controls; call once, from the window's constructor.
    void setDocument(DocumentSetup setup);
    void setButtonRules(std::vector<ButtonRule> rules) { rules_ = std::move(rules); }

    virtual DocumentTables documentTables(TDatabaseTables& tables) const = 0;
    // The supplier whose parts the part pick dialog lists (below 1: all).
    virtual int pickSupplierFilter() { return -1; }
    // Before a navigator Post, after the series was advanced (the row is
    // inserted or edited). Returning false cancels the post.
    virtual bool beforePost() { return true; }
    // The window's own steps after a navigator button, before UpdateButtons.
    virtual void navigatorClicked(NavButton button) {}
    // At each showing, first (a window's mode, filters and captions), before
    // the item list is read and the buttons are updated.
    virtual void documentShown() {}

    // The options (settings, series, templates); null before they exist.
    TOptions* options() const;
    DocumentKind documentKind() const { return setup_.kind; }

    // The template of the kind names an existing file, or the user chose one
    // after "Invalid Print Template File : ...". False: print nothing.
    bool ensureTemplate(DocumentKind kind);
    // The print dialog, offering a preview drawn by drawPreview (none: no
    // preview). The printer chosen becomes the current one.
    std::optional<PrintChoice> printDialog(const std::function<void()>& drawPreview = {});

    // Holds the window busy for a print run: the hourglass, UpdateButtons(true)
    // and, when it ends, UpdateButtons(false) and the cursor back.
    class PrintRun {
    public:
        explicit PrintRun(DocumentEditorBase& window);
        ~PrintRun();
        PrintRun(const PrintRun&) = delete;
        PrintRun& operator=(const PrintRun&) = delete;

    private:
        DocumentEditorBase& window_;
    };

    // The displayed document changed; the index field's text changing calls
    // it, and a window may call it on more (a print date shown anew).
    void displayedDocumentChanged();

    void btnAddItemClick();
    void btnDeleteItemClick();
    void btnCheckStockClick();
    void btnRemoveStockClick();

    // RecordWindowBase
    void controlsBound() override;
    void showRecords() final;
    std::vector<CloseRefusal> closeRefusals() override;

private:
    bool navigatorBeforeAction(NavButton button);
    void navigatorAfterAction(NavButton button);
    void followLink();
    void layoutItemGrid();
    void appendItem(int partIndex, int quantity, double price, double discount);
    // Shows a failure of the table store met by a command.
    void showStoreError(const std::exception& error);

    DocumentSetup setup_{};
    std::vector<ButtonRule> rules_;
    int printRunning_ = 0;
    bool destroying_ = false;
};

} // namespace kelvane
