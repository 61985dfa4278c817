#pragma once
// Base of every window. It carries the lifecycle the windows are written in:
// show, activation (the first one separately), close query and close. Ui::runModal
// drives it, so the scripted Ui can run a window's whole modal life without a
// nested event loop.
#include "platform/Context.h"
#include "platform/Ui.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace kelvane {

class FormBase;

// Moves the window so that its frame is centred on the screen it is on (the
// primary screen when it has none yet).
void CentreOnScreen(QWidget& window);
// Moves the window so that its frame is centred over the other window's frame,
// kept on the other window's screen.
void CentreOver(QWidget& window, const QWidget& other);

// A window's timer. In the program it is a QTimer; the scripted Ui fires the
// active timers of a modal window itself until the window closes.
class FormTimer : public QObject {
    Q_OBJECT
public:
    FormTimer(FormBase& owner, int intervalMs);
    void start();
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return interval_; }
    void setInterval(int intervalMs) { interval_ = intervalMs; }
    // Runs the timer's handler once (what a tick does).
    void fire();

    std::function<void()> onTimer;

private:
    FormBase& owner_;
    QTimer timer_;
    int interval_;
    bool active_ = false;
};

class FormBase : public QWidget {
    Q_OBJECT
public:
    explicit FormBase(Context& context, QWidget* parent = nullptr);
    ~FormBase() override;

    Context& context() const { return context_; }
    Ui& ui() const { return context_.ui; }

    // Lifecycle steps, in the order Ui::runModal takes them.
    // formShow(), then the widget is shown; the first time it is centred on the
    // screen at the size it will show with.
    void showForm();
    void activateForm();  // firstActivation() the first time, then formActivate()
    // Asks the window to close with the result: formCloseQuery() may refuse
    // (returns false); otherwise formClose() runs and the window hides.
    bool closeForm(ModalResult result);
    // Sets the result and closes, like a button whose ModalResult is set.
    void closeWith(ModalResult result) { closeForm(result); }

    bool isOpen() const { return open_; }
    ModalResult modalResult() const { return result_; }
    const std::vector<FormTimer*>& timers() const { return timers_; }

    // Every window is centred on the screen when first shown; with this on it is
    // centred again at each showing, wherever the user moved it meanwhile.
    void setCentredEachShowing(bool on) { centredEachShowing_ = on; }
    // With this on, the window is centred over the window that was active when
    // it was shown (the one that opened it) instead of on the screen, at each
    // showing.
    void setCentredOnOpener(bool on) { centredOnOpener_ = on; }

    // When true, F1 released without Shift, Ctrl or Alt anywhere in the window is
    // consumed and runs helpRequested(); an F1 pressed with one of them is not
    // help, whenever the modifier is let go.
    bool handlesF1() const { return handlesF1_; }
    void setHandlesF1(bool on) { handlesF1_ = on; }

signals:
    void shown();
    void closed();

protected:
    virtual void formShow() {}
    virtual void firstActivation() {}
    virtual void formActivate() {}
    virtual bool formCloseQuery() { return true; }
    virtual void formClose() {}
    virtual void helpRequested() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormTimer;
    Context& context_;
    std::vector<FormTimer*> timers_;
    ModalResult result_ = ModalResult::None;
    bool open_ = false;
    bool activatedOnce_ = false;
    bool shownOnce_ = false;
    bool centredEachShowing_ = false;
    bool centredOnOpener_ = false;
    bool closing_ = false;
    bool handlesF1_ = false;
    bool f1Modified_ = false; // the last press of F1 came with Shift, Ctrl or Alt
};

} // namespace kelvane
