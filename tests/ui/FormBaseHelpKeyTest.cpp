// F1 on a window: a release of F1 with none of Shift, Ctrl and Alt is help,
// wherever the focus is; F1 pressed with one of them is never help, even when
// the modifier goes up before F1 does (the window system then reports a plain
// release of F1, which travels up through every parent of the widget).
#include "ui/FormBase.h"
#include "support/TestContext.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvane::test {

namespace {

class HelpCountingForm : public FormBase {
public:
    explicit HelpCountingForm(Context& context) : FormBase(context)
    {
        auto* layout = new QVBoxLayout(this);
        auto* group = new QWidget(this);
        layout->addWidget(group);
        edit = new QLineEdit(group);
        setHandlesF1(true);
    }
    QLineEdit* edit = nullptr;
    int helpShown = 0;

protected:
    void helpRequested() override { ++helpShown; }
};

} // namespace

TEST(FormBaseHelpKey, OnlyAnF1WithoutModifiersIsHelp)
{
    TestContext tc;
    HelpCountingForm form(tc.context);
    form.showForm();

    QTest::keyClick(form.edit, Qt::Key_F1);
    EXPECT_EQ(form.helpShown, 1);

    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        // Held through the release, and let go before F1.
        QTest::keyClick(form.edit, Qt::Key_F1, modifier);
        QTest::keyPress(form.edit, Qt::Key_F1, modifier);
        QTest::keyRelease(form.edit, Qt::Key_F1, Qt::NoModifier);
    }
    EXPECT_EQ(form.helpShown, 1);

    QTest::keyClick(form.edit, Qt::Key_F1);
    EXPECT_EQ(form.helpShown, 2);
    form.closeForm(ModalResult::Cancel);
}

} // namespace kelvane::test
