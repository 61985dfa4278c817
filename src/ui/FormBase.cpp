#include "ui/FormBase.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace kelvane {

void CentreOnScreen(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void CentreOver(QWidget& window, const QWidget& other)
{
    QRect frame = window.frameGeometry();
    frame.moveCenter(other.frameGeometry().center());
    if (const QScreen* screen = other.screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
    window.move(frame.topLeft());
}

FormTimer::FormTimer(FormBase& owner, int intervalMs)
    : QObject(&owner), owner_(owner), interval_(intervalMs)
{
    owner_.timers_.push_back(this);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &FormTimer::fire);
}

void FormTimer::start()
{
    active_ = true;
    timer_.start(std::max(0, owner_.context().clock.timerInterval(interval_)));
}

void FormTimer::stop()
{
    active_ = false;
    timer_.stop();
}

void FormTimer::fire()
{
    if (active_ && onTimer)
        onTimer();
}

FormBase::FormBase(Context& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog), context_(context)
{
}

FormBase::~FormBase()
{
    if (open_)
        qApp->removeEventFilter(this);
}

void FormBase::showForm()
{
    result_ = ModalResult::None;
    open_ = true;
    qApp->installEventFilter(this);
    // The window that opens this one, when it is to be centred over it.
    QWidget* opener = centredOnOpener_ ? QApplication::activeWindow() : nullptr;
    if (opener == this)
        opener = nullptr;
    formShow();
    const bool centre = !shownOnce_ || centredEachShowing_ || opener;
    const auto place = [this, opener] {
        if (opener)
            CentreOver(*this, *opener);
        else
            CentreOnScreen(*this);
    };
    if (centre) {
        // Windows appear centred on the screen rather than wherever the window
        // system puts a window without a parent (the top-left corner without a
        // window manager). Qt sizes a window to its layout only when it is first
        // shown; that size is taken now so that the centring uses it.
        if (!shownOnce_ && !testAttribute(Qt::WA_Resized))
            adjustSize();
        place();
    }
    shownOnce_ = true;
    show();
    // The frame's size is known only once the window is on the screen.
    if (centre)
        place();
    emit shown();
}

void FormBase::activateForm()
{
    if (!open_)
        return;
    if (!activatedOnce_) {
        activatedOnce_ = true;
        firstActivation();
    }
    if (open_)
        formActivate();
}

bool FormBase::closeForm(ModalResult result)
{
    if (!open_ || closing_)
        return !open_;
    closing_ = true;
    const bool mayClose = formCloseQuery();
    if (mayClose) {
        result_ = result;
        formClose();
        open_ = false;
        for (FormTimer* timer : timers_)
            timer->stop();
        qApp->removeEventFilter(this);
        hide();
    }
    closing_ = false;
    if (mayClose)
        emit closed();
    return mayClose;
}

void FormBase::closeEvent(QCloseEvent* event)
{
    // The close box asks like any other close; a refused close keeps the window.
    if (!open_ || closeForm(ModalResult::Cancel))
        event->accept();
    else
        event->ignore();
}

void FormBase::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close a window by itself; buttons that answer Escape say so.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FormBase::eventFilter(QObject* watched, QEvent* event)
{
    if (handlesF1_ && (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && key->key() == Qt::Key_F1) {
            // A modifier held at the press or at the release makes it another
            // key (Shift+F1 and the like); the window system may report the
            // release after the modifier went up, so the press is remembered.
            const bool modified = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
            if (event->type() == QEvent::KeyPress) {
                if (!key->isAutoRepeat())
                    f1Modified_ = modified;
                return !modified;
            }
            if (key->isAutoRepeat())
                return !modified;
            // The release goes on to the parents of a widget that does not take
            // it, so this runs once for each: the press decides for all of them.
            const bool plain = !modified && !f1Modified_;
            if (plain)
                helpRequested();
            return plain;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvane
