/*
 * Tests DBGrid and its DatasetModel over the contacts, supplier and parts tables. It covers the
 * model under QAbstractItemModelTester while the dataset changes, column layout from setColumns
 * and field widths, and how the grid's current row and the dataset's record number follow each
 * other. It also checks the signals from header and cell clicks. The model reads rows without
 * moving the dataset, which the tests check in Edit, in Insert and at the first row. SetUp gives
 * each test a 640 by 400 grid, and each test binds its own data source.
 */
#include "WidgetFixture.h"

#include "widgets/DBGrid.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>

namespace kelvane::test {

namespace {

// Collects what QAbstractItemModelTester reports.
QStringList* modelTestFailures = nullptr;
QtMessageHandler previousHandler = nullptr;

// Keeps messages from categories starting "qt.modeltest" while a list is set, and passes every
// other message to the handler that was installed before.
void collectModelTestFailures(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (modelTestFailures && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
        *modelTestFailures << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class DBGridTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        grid = new DBGrid(&window);
        // A fixed size gives the width tests a known viewport.
        window.resize(640, 400);
        grid->resize(640, 400);
    }
    void addContacts(int count)
    {
        for (int i = 1; i <= count; ++i)
            addContact(*tables, {.company = 1, .name = QString("Name %1").arg(i), .telephone = QString("0%1").arg(i)});
    }
    QString cell(int row, const QString& field) const
    {
        const DatasetModel& model = *grid->datasetModel();
        // Reads through the model, which leaves the dataset's current row where it was.
        return model.index(row, model.columnOf(field)).data().toString();
    }

    DBGrid* grid = nullptr;
};

TEST_F(DBGridTest, ModelPassesTheModelTesterThroughTheDatasetsChanges)
{
    QStringList failures;
    modelTestFailures = &failures;
    // Installed before the tester is made so its warnings are collected. Warning mode makes it log
    // failures rather than stop the run.
    previousHandler = qInstallMessageHandler(collectModelTestFailures);
    {
        addContacts(3);
        grid->setDataSource(&tables->DataSourceContacts);
        QAbstractItemModelTester tester(grid->datasetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        Table& contacts = tables->Contacts;
        contacts.last();
        contacts.edit();
        contacts.setValue("Contact_Name", "Changed");
        contacts.post();
        contacts.append();
        contacts.setValue("Company_Index", 2);
        contacts.post();
        contacts.setFilter("Company_Index=1");
        contacts.setFiltered(true);
        // The appended row belongs to company 2, so the filter leaves the 3 original contacts.
        // After one is removed, reopening shows 2, and the closed dataset shows 0.
        EXPECT_EQ(grid->model()->rowCount(), 3);
        contacts.first();
        contacts.remove();
        contacts.close();
        EXPECT_EQ(grid->model()->rowCount(), 0);
        contacts.open();
        EXPECT_EQ(grid->model()->rowCount(), 2);
    }
    // Restored only after the tester's block ends, so anything it reports while being destroyed is
    // still collected.
    qInstallMessageHandler(previousHandler);
    modelTestFailures = nullptr;
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(DBGridTest, ColumnsTitlesOrderWidthsAndAlignment)
{
    addContacts(2);
    grid->setDataSource(&tables->DataSourceContacts);
    EXPECT_EQ(grid->visibleFields(), tables->Contacts.fieldNames()) << "every field by default";

    grid->setColumns({{"Contact_Telephone", "Telephone", 80, Qt::AlignRight | Qt::AlignVCenter},
                      {"Contact_Name", "Name", 120, std::nullopt}});
    EXPECT_EQ(grid->visibleFields(), (QStringList{"Contact_Telephone", "Contact_Name"}));
    EXPECT_EQ(grid->columnTitle("Contact_Name"), "Name");
    const DatasetModel& model = *grid->datasetModel();
    EXPECT_EQ(model.headerData(model.columnOf("Contact_Telephone"), Qt::Horizontal).toString(), "Telephone");
    EXPECT_EQ(grid->fieldWidth("Contact_Name"), 120);
    EXPECT_EQ(model.index(0, model.columnOf("Contact_Telephone")).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Only the horizontal part is compared, because the default may carry vertical flags as well.
    EXPECT_EQ(model.index(0, model.columnOf("Contact_Index")).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignRight)
        << "numbers are right-aligned by default";

    // A width of 0 hides the column and drops it from visibleFields.
    grid->setFieldWidth("Contact_Name", 0);
    EXPECT_TRUE(grid->isFieldHidden("Contact_Name"));
    EXPECT_EQ(grid->visibleFields(), QStringList{"Contact_Telephone"});

    // The layout survives closing and opening the dataset.
    tables->Contacts.close();
    tables->Contacts.open();
    EXPECT_EQ(grid->visibleFields(), QStringList{"Contact_Telephone"});
    EXPECT_EQ(grid->columnTitle("Contact_Telephone"), "Telephone");
}

TEST_F(DBGridTest, NoWidthIsLeftEmptyAtTheRight)
{
    addContacts(1);
    grid->setDataSource(&tables->DataSourceContacts);
    window.show();
    // Read after show, so this is the width that columns share out.
    const int viewport = grid->viewport()->width();
    const auto total = [this] {
        int sum = 0;
        for (const QString& field : grid->visibleFields())
            sum += grid->fieldWidth(field);
        return sum;
    };

    // The last column, given no width, takes what is left.
    grid->setColumns({{"Contact_Name", "Name", 120}, {"Contact_Telephone", "Telephone"}});
    // Name keeps 120 and Telephone, the last column with no width, takes viewport minus 120.
    EXPECT_EQ(total(), viewport);
    EXPECT_EQ(grid->fieldWidth("Contact_Name"), 120);

    // A column laid out to fill takes it instead, wherever it stands.
    grid->setColumns({{"Contact_Name", "Name", 120}, {"Contact_EMail", "E-Mail", GridColumn::kFill},
                      {"Contact_Telephone", "Telephone", 90}});
    EXPECT_EQ(total(), viewport);
    EXPECT_EQ(grid->fieldWidth("Contact_Telephone"), 90);
    // 120 for Name plus 90 for Telephone leaves viewport minus 210 for the fill column.
    EXPECT_EQ(grid->fieldWidth("Contact_EMail"), viewport - 210);

    // Widths the window fixes for every column stay as they are.
    grid->setColumns({{"Contact_Name", "Name", 120}, {"Contact_Telephone", "Telephone", 90}});
    // With no fill column and every width given, the 210 is kept and the rest of the viewport
    // stays empty.
    EXPECT_EQ(total(), 210);
}

TEST_F(DBGridTest, CurrentRowFollowsTheDatasetAndAClickMovesIt)
{
    addContacts(5);
    grid->setDataSource(&tables->DataSourceContacts);
    window.show();
    tables->Contacts.moveTo(4);
    // Record numbers count from 1 and model rows from 0, so record 4 is row 3.
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->selectedRecNos(), std::vector<int>{4});

    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    // Row 1 is the second row; clicking it moves the dataset to record 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(tables->Contacts.recNo(), 2);
    EXPECT_EQ(tables->Contacts.text("Contact_Name"), "Name 2");

    // While the row is edited a click does not move it.
    tables->Contacts.edit();
    const QRect fifth = grid->visualRect(grid->model()->index(4, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, fifth.center());
    // Lets any queued handling of the click run before the row is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(tables->Contacts.state(), DatasetState::Edit);
    EXPECT_EQ(tables->Contacts.recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

// Rows are read without moving the dataset, so a grid first shown while a row
// is edited or inserted still shows every row.
TEST_F(DBGridTest, RowsAreReadWhileARowIsEditedOrInserted)
{
    addContacts(3);
    Table& contacts = tables->Contacts;
    contacts.first();
    contacts.edit();
    contacts.setValue("Contact_Name", "Typed");
    grid->setDataSource(&tables->DataSourceContacts);
    EXPECT_EQ(cell(0, "Contact_Name"), "Typed") << "the edited row shows its edit buffer";
    EXPECT_EQ(cell(2, "Contact_Name"), "Name 3");

    contacts.cancel();
    contacts.append();
    // Clearing and setting the source makes the model read its rows again while the dataset is in
    // Insert.
    grid->setDataSource(nullptr);
    grid->setDataSource(&tables->DataSourceContacts);
    EXPECT_EQ(cell(0, "Contact_Name"), "Name 1");
    EXPECT_EQ(cell(2, "Contact_Name"), "Name 3");
    EXPECT_EQ(contacts.state(), DatasetState::Insert);
}

TEST_F(DBGridTest, TitleAndCellClicksNameTheField)
{
    addContacts(3);
    grid->setDataSource(&tables->DataSourceContacts);
    grid->setColumns({{"Contact_Name", "Name"}, {"Contact_Telephone", "Telephone"}});
    window.show();
    QStringList titles;
    QStringList cells;
    QObject::connect(grid, &DBGrid::titleClicked, [&](const QString& field) { titles << field; });
    QObject::connect(grid, &DBGrid::cellClicked, [&](int recNo, const QString& field) {
        cells << QString("%1 %2 %3").arg(recNo).arg(field, tables->Contacts.text(field));
    });
    QHeaderView* header = grid->horizontalHeader();
    const int telephone = grid->datasetModel()->columnOf("Contact_Telephone");
    // Five pixels into the telephone section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(telephone) + 5, header->height() / 2));
    const QRect rect = grid->visualRect(grid->model()->index(2, telephone));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(titles, QStringList{"Contact_Telephone"});
    // Row 2 is record 3. The telephone "03" is read from the dataset inside the slot, so the
    // dataset was moved before cellClicked was sent.
    EXPECT_EQ(cells, QStringList{"3 Contact_Telephone 03"});
}

TEST_F(DBGridTest, MultiSelectKeepsSeveralRows)
{
    addContacts(5);
    grid->setDataSource(&tables->DataSourceContacts);
    grid->setMultiSelect(true);
    window.show();
    for (int row : {0, 2, 4}) {
        const QRect rect = grid->visualRect(grid->model()->index(row, 1));
        // Ctrl-clicks on rows 0, 2 and 4 select records 1, 3 and 5, and the last click leaves the
        // dataset on record 5.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    }
    EXPECT_EQ(grid->selectedRecNos(), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(grid->isRecNoSelected(3));
    EXPECT_FALSE(grid->isRecNoSelected(2));
    EXPECT_EQ(tables->Contacts.recNo(), 5);
}

TEST_F(DBGridTest, MemoCellsShowTheirKindAndGiveTheirFullText)
{
    addSupplier(*tables, {.name = "Acme", .address = "1 High St\r\nTown"});
    addSupplier(*tables, {.name = "Brook"});
    grid->setDataSource(&tables->DataSourceSupplier);
    // The cell text is upper case for Acme's non-empty address and mixed case for Brook's empty
    // one, while FullTextRole gives Acme's text with its CR LF.
    EXPECT_EQ(cell(0, "Supplier_Address"), "(MEMO)");
    EXPECT_EQ(cell(1, "Supplier_Address"), "(Memo)");
    const DatasetModel& model = *grid->datasetModel();
    EXPECT_EQ(model.index(0, model.columnOf("Supplier_Address")).data(DatasetModel::FullTextRole).toString(),
              "1 High St\r\nTown");
}

// 100,000 rows: the grid reads only the rows it shows, and reading them leaves
// the dataset where it was.
TEST_F(DBGridTest, HundredThousandRowsAreReadOnlyWhereShown)
{
    constexpr int rows = 100000;
    addManyParts(rows);
    ASSERT_EQ(tables->Parts.recordCount(), rows);
    tables->Parts.first();

    grid->setDataSource(&tables->PartsDataSource);
    window.show();
    // Each grab paints the grid, so only the rows in view are read: first the top, then the bottom
    // after the scroll.
    grid->grab();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->grab();

    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(cell(rows - 1, "Part_Number"), "P100000");
    // Two views read at most 4 blocks, yet the last row still reads "P100000". The dataset stays
    // at record 1 and bof, and the grid makes no widget per row.
    EXPECT_LE(grid->datasetModel()->cachedRowCount(), 4 * DatasetModel::kBlockRows);
    EXPECT_EQ(tables->Parts.recNo(), 1);
    EXPECT_TRUE(tables->Parts.bof());
    EXPECT_LT(window.findChildren<QWidget*>().size(), 50);
}

} // namespace kelvane::test
