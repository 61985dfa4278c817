// Failures that escape an operation: told to the user as an error, and the
// program carries on.
#include "app/GuardedApplication.h"
#include "data/DataError.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kelvane::test {
namespace {

// deliver runs the handler and returns its result; when the handler throws, the failure is shown
// and deliver returns false, so the event counts as unhandled.
TEST(FailureReporter, EscapedFailureIsShownAsAnErrorAndTheEventCountsAsUnhandled)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QStringList messages;
    };
    // Store errors show their text, standard exceptions show what() read as UTF-8 (the two-byte
    // sequences come back as the guillemet characters), any other thrown value gets a fixed text,
    // and Abort shows nothing.
    const Case cases[] = {
        {"store", [] { throw StoreError(10, QStringLiteral("disk I/O error")); }, {"disk I/O error"}},
        {"standard", [] { throw std::runtime_error("Invalid date \xc2\xab" "31/02\xc2\xbb"); },
         {QStringLiteral("Invalid date \u00ab31/02\u00bb")}},
        {"unknown", [] { throw 42; }, {"An unexpected error stopped the operation."}},
        {"cancelled", [] { throw Abort(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh context for each case, so no message from an earlier case can reach the
        // comparison.
        TestContext tc;
        FailureReporter reporter(tc.ui);

        EXPECT_FALSE(reporter.deliver([&] { c.raise(); return true; }));

        EXPECT_EQ(tc.ui.messageTexts(), c.messages);
        for (const auto& message : tc.ui.messages) {
            EXPECT_EQ(message.kind, MessageKind::Error);
            EXPECT_EQ(message.buttons, Ok);
        }
        // The next event is delivered as usual.
        EXPECT_TRUE(reporter.deliver([] { return true; }));
    }
}

// A Ui whose message box raises another failure while it is on the screen.
class FailingWhileShownUi : public ScriptedUi {
public:
    FailureReporter* reporter = nullptr;
    Button message(MessageKind kind, const QString& text, Buttons buttons) override
    {
        const Button pressed = ScriptedUi::message(kind, text, buttons);
        // A second failure raised while the first report is still on screen; it is swallowed
        // rather than shown, so only the outer failures reach the message list.
        reporter->deliver([]() -> bool { throw std::runtime_error("paint failed"); });
        return pressed;
    }
};

TEST(FailureReporter, FailureDuringAReportIsNotReportedAgain)
{
    FailingWhileShownUi ui;
    FailureReporter reporter(ui);
    ui.reporter = &reporter;

    // Two separate failures are each reported: suppressing nested failures ends once the first
    // report is over.
    reporter.deliver([]() -> bool { throw std::runtime_error("first"); });
    reporter.deliver([]() -> bool { throw std::runtime_error("second"); });

    EXPECT_EQ(ui.messageTexts(), QStringList({"first", "second"}));
}

} // namespace
} // namespace kelvane::test
