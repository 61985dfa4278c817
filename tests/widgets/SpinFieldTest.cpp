/*
 * Tests a numeric entry field that the fixture sets to range 1 to 6, a one-character limit and
 * value 4, reading its text from the inner QLineEdit. Values set in code are clamped at once,
 * while typed text is clamped only when focus leaves. Text that is no number reads as the lower
 * bound, and non-digits are refused.
 */
#include "widgets/SpinField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

class SpinFieldTest : public ::testing::Test {
protected:
    SpinFieldTest()
    {
        field.setRange(1, 6);
        field.setMaxLength(1);
        field.setValue(4);
    }
    // Replaces the field's text by typing.
    void type(const QString& keys)
    {
        // Selecting all and pressing Backspace empties the field, so the typed keys replace its
        // text.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, keys);
    }
    void loseFocus()
    {
        // A focus-out event sent straight to the field stands in for real focus movement, so no
        // window needs showing.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&field, &out);
    }
    QString text() const { return field.findChild<QLineEdit*>()->text(); }

    SpinField field;
};

struct SetCase {
    int set;
    int held;
};

class SpinFieldSetTest : public SpinFieldTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SpinFieldSetTest, ValueSetIsBroughtToTheNearestBound)
{
    field.setValue(GetParam().set);
    EXPECT_EQ(field.value(), GetParam().held);
    EXPECT_EQ(text(), QString::number(GetParam().held));
}

// With range 1 to 6: 9 and 1000000 become 6, 0 and -5 become 1, and 3 is kept.
INSTANTIATE_TEST_SUITE_P(Values, SpinFieldSetTest,
                         ::testing::Values(SetCase{9, 6}, SetCase{0, 1}, SetCase{-5, 1}, SetCase{3, 3},
                                           SetCase{1000000, 6}));

TEST_F(SpinFieldTest, TypedValueIsBroughtIntoRangeWhenFocusIsLost)
{
    type("9");
    EXPECT_EQ(text(), "9");
    loseFocus();
    EXPECT_EQ(text(), "6");
    EXPECT_EQ(field.value(), 6);

    type("0");
    loseFocus();
    EXPECT_EQ(field.value(), 1);
    EXPECT_EQ(text(), "1");
}

TEST_F(SpinFieldTest, TextThatIsNoNumberReadsAsTheLowerBound)
{
    field.setRange(5, 2000);
    field.setMaxLength(4);
    field.setValue(25);
    type("");
    EXPECT_EQ(field.value(), 5);
    type("-");
    EXPECT_EQ(field.value(), 5);
    loseFocus();
    EXPECT_EQ(text(), "5");
}

TEST_F(SpinFieldTest, TakesOnlyDigitsUpToItsCharacterCount)
{
    field.setRange(1, 999999);
    field.setMaxLength(6);
    // Letters, dots and commas are dropped and digits past six are ignored, so "12a3.4,5678"
    // becomes "123456".
    type("12a3.4,5678");
    EXPECT_EQ(text(), "123456");
    EXPECT_EQ(field.value(), 123456);
    EXPECT_EQ(field.maxLength(), 6);
}

} // namespace
