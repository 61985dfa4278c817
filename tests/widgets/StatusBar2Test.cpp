/*
 * Checks that the status bar has two centred label panels and ignores any panel index past them.
 */
#include "widgets/StatusBar2.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace kelvane::test {

TEST(StatusBar2, TwoCentredPanels)
{
    StatusBar2 bar;
    EXPECT_EQ(bar.panelCount(), 2);
    bar.setPanelText(0, "INSERT");
    bar.setPanelText(1, "");
    // Index 2 is past both panels: setting it changes nothing, and reading it gives an empty
    // string.
    bar.setPanelText(2, "ignored");
    EXPECT_EQ(bar.panelText(0), "INSERT");
    EXPECT_EQ(bar.panelText(1), "");
    EXPECT_EQ(bar.panelText(2), "");
    for (QLabel* panel : bar.findChildren<QLabel*>())
        EXPECT_EQ(panel->alignment(), Qt::AlignCenter);
}

} // namespace kelvane::test
