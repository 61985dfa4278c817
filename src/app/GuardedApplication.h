#pragma once
// The program's application object. A failure that no operation catches ends
// only the operation that raised it: the user is told in an error message and
// the program carries on, instead of the failure unwinding through Qt's event
// loop and ending the program with the work of the run unsaved.
#include <QApplication>

#include <exception>

namespace kelvane {

class Ui;

// Tells the user about failures that escaped an operation.
class FailureReporter {
public:
    explicit FailureReporter(Ui& ui) : ui_(ui) {}

    // Runs the delivery of one event; when a failure escapes it, reports it and
    // returns false (the event counts as not handled).
    template <typename Delivery>
    bool deliver(Delivery&& delivery)
    {
        try {
            return delivery();
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }

    // Shows the failure's text as an error (OK). A cancelled operation is
    // silent, and a failure raised while a report is on the screen is not
    // reported again, so that one fault cannot pile up message boxes.
    void report(std::exception_ptr failure);

private:
    Ui& ui_;
    bool reporting_ = false;
};

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Failures are reported through the reporter from now on (none: they are
    // not caught).
    void setFailureReporter(FailureReporter* reporter) { reporter_ = reporter; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    FailureReporter* reporter_ = nullptr;
};

} // namespace kelvane
