// The options window chooses its templates through the template chooser window.
#include "AppFixture.h"

#include "config/TOptions.h"

#include <QToolButton>

namespace kelvane::test {
namespace {

class OptionsWiringTest : public AppFixture {};

TEST_F(OptionsWiringTest, ATemplateButtonOpensTheChooserWithItsCaption)
{
    create();
    QString caption;
    // Handlers are keyed by window object name and must be set before the trigger, since each
    // window runs modally inside it; the chooser opens from within the Options window, so this
    // handler runs nested in the Options one and only records the title before cancelling.
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& form) {
        caption = form.windowTitle();
        form.closeWith(ModalResult::Cancel);
    });
    tc.ui.onModal(QStringLiteral("Options"), [](FormBase& form) {
        form.findChild<QToolButton*>(QStringLiteral("sbQuoteTemplate"))->click();
        form.closeWith(ModalResult::Ok);
    });

    action("moKelvaneOptions")->trigger();

    EXPECT_EQ(caption, QStringLiteral("Select Quote Print Template File"));
    EXPECT_TRUE(tc.ui.unhandledWindows.isEmpty()) << tc.ui.unhandledWindows.join(", ").toStdString();
}

} // namespace
} // namespace kelvane::test
