/*
 * Turns an exception that escapes Qt's event delivery into an error message through
 * FailureReporter, and keeps cancellations silent.
 */
#include "app/GuardedApplication.h"

#include "data/DataError.h"
#include "platform/Ui.h"

namespace kelvane {

namespace {

QString failureText(std::exception_ptr failure)
{
    try {
        // Rethrown so the type can be matched; StoreError is tried before std::exception so that
        // its message() text is the one shown.
        std::rethrow_exception(failure);
    } catch (const StoreError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("An unexpected error stopped the operation.");
    }
}

bool isCancellation(std::exception_ptr failure)
{
    try {
        // An Abort counts as a cancellation and is never shown.
        std::rethrow_exception(failure);
    } catch (const Abort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void FailureReporter::report(std::exception_ptr failure)
{
    if (!failure || reporting_ || isCancellation(failure))
        return;
    reporting_ = true;
    try {
        ui_.message(MessageKind::Error, failureText(failure), Ok);
    } catch (...) {
        // The report itself failed; nothing more can be told.
    }
    reporting_ = false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Without a reporter, events are delivered plainly and failures propagate.
    if (!reporter_)
        return QApplication::notify(receiver, event);
    return reporter_->deliver([&] { return QApplication::notify(receiver, event); });
}

} // namespace kelvane
