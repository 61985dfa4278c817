// "Load Parts Databases" in the File menu: the load window, with its
// confirmation window, loads a price list for a supplier.
#include "AppFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace kelvane::test {
namespace {

class PriceListMenuTest : public AppFixture {};

TEST_F(PriceListMenuTest, TheLoadWindowLoadsAPriceListThroughItsConfirmationWindow)
{
    makeDatabase();
    start();
    addRow(tables().Supplier, {{"Supplier_Name", QStringLiteral("Ferris Valves")}});
    // The file chooser is answered with this file, two tab-separated lines of code, description
    // and price, which is why two Parts rows are expected at the end.
    tc.ui.fileAnswers.push_back(writeFile(tc.path(QStringLiteral("list.txt")), "A1\tWasher\t0.10\nA2\tNut\t0.20\n"));
    tc.ui.onModal(QStringLiteral("DBLoadConfirm"), [](FormBase& confirm) {
        confirm.findChild<QAbstractButton*>(QStringLiteral("bbAll"))->click();
    });
    // The four clicks run in order inside the load window: choose the file, pick the supplier
    // added above with the keyboard, load, which opens the confirmation window answered by bbAll,
    // then close.
    tc.ui.onModal(QStringLiteral("LoadDatabaseForm"), [](FormBase& load) {
        load.findChild<QAbstractButton*>(QStringLiteral("sbFilename"))->click();
        QTest::keyClick(load.findChild<QComboBox*>(QStringLiteral("dbcbSupplier")), Qt::Key_Down);
        load.findChild<QAbstractButton*>(QStringLiteral("bbLoad"))->click();
        load.findChild<QAbstractButton*>(QStringLiteral("bbClose"))->click();
    });

    action("moLoadPartsDatabases")->trigger();

    // filter keeps only window names containing "Load", so this checks that the confirmation
    // window opened after the load window and that no other such window appeared.
    EXPECT_EQ(tc.ui.modalWindows.filter(QStringLiteral("Load")),
              (QStringList{QStringLiteral("LoadDatabaseForm"), QStringLiteral("DBLoadConfirm")}));
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
    EXPECT_EQ(tables().Parts.recordCount(), 2);
}

} // namespace
} // namespace kelvane::test
