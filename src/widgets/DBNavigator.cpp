/*
 * Drives a dataset from a row of nine tool buttons. Each press runs its action through runAction
 * and emits clicked only when the action took place. updateButtons enables each button from the
 * dataset's state, and it runs again on each of the source's four change signals. The buttons
 * never take focus: the navigator holds the focus and keeps a keyboard position, current_, which
 * the arrow keys and Home or End move, Space or Enter press, and MarkedButton draws as a frame.
 * settleCurrent moves current_ to a nearby usable button whenever visibility or enabled state
 * changes.
 */
#include "widgets/DBNavigator.h"

#include "platform/Ui.h"
#include "widgets/FieldLink.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace kelvane {

namespace {

// name goes into the buttons' object names, glyph is the default button text, and hint is the
// default tooltip.
struct ButtonLook {
    const char* name;
    const char* glyph;
    const char* hint;
};

// Entries are read with int(NavButton), so their order must follow NavButton.
constexpr ButtonLook kLooks[kNavButtonCount] = {
    {"First", "|\u25C0", "First record"},
    {"Prior", "\u25C0", "Prior record"},
    {"Next", "\u25B6", "Next record"},
    {"Last", "\u25B6|", "Last record"},
    {"Insert", "+", "Insert record"},
    {"Delete", "\u2212", "Delete record"},
    {"Edit", "\u25B2", "Edit record"},
    {"Post", "\u2714", "Post edit"},
    {"Cancel", "\u2716", "Cancel edit"},
};

} // namespace

// A navigator button that can carry the keyboard mark: a frame in the
// highlight colour drawn over the button, two pixels wide so that it shows in
// every style and at every size.
class DBNavigator::MarkedButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    bool isMarked() const { return marked_; }
    void setMarked(bool marked)
    {
        // An unchanged mark does not schedule a repaint.
        if (marked_ == marked)
            return;
        marked_ = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        if (!marked_)
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on its path, so insetting the rectangle by 2 keeps the whole
        // frame inside the button.
        painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }

private:
    bool marked_ = false;
};

QString navButtonName(NavButton button)
{
    return QString::fromLatin1(kLooks[int(button)].name);
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    // The navigator takes the focus while its buttons take none (see below), so all keys reach
    // keyPressEvent here.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kNavButtonCount; ++i) {
        auto* button = new MarkedButton(this);
        button->setText(QString::fromUtf8(kLooks[i].glyph));
        button->setToolTip(QString::fromLatin1(kLooks[i].hint));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(button);
        buttons_[i] = button;
        const auto which = NavButton(i);
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
    }
    // A navigator named "nav1" gets buttons "nav1_First", "nav1_Prior", and so on; an unnamed one
    // gets "nav_First", and so on.
    connect(this, &QObject::objectNameChanged, this, &DBNavigator::nameButtons);
    nameButtons();
    updateButtons();
}

QToolButton* DBNavigator::button(NavButton which) const
{
    return buttons_[int(which)];
}

void DBNavigator::nameButtons()
{
    const QString prefix = objectName().isEmpty() ? QStringLiteral("nav") : objectName();
    for (int i = 0; i < kNavButtonCount; ++i)
        buttons_[i]->setObjectName(prefix + QLatin1Char('_') + navButtonName(NavButton(i)));
}

void DBNavigator::bind(Ui& ui, DataSource& source)
{
    ui_ = &ui;
    setDataSource(&source);
}

void DBNavigator::setDataSource(DataSource* source)
{
    // The old source's connections are dropped first, so its signals no longer update these
    // buttons.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        for (auto signal : {&DataSource::stateChanged, &DataSource::currentChanged,
                            &DataSource::rowsChanged, &DataSource::datasetChanged})
            connections_ << connect(source, signal, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(NavButtons buttons)
{
    // visible_ is stored for usable(). settleCurrent then moves the keyboard position off any
    // button that is now hidden.
    visible_ = buttons;
    for (int i = 0; i < kNavButtonCount; ++i)
        buttons_[i]->setVisible(buttons.contains(NavButton(i)));
    settleCurrent();
}

void DBNavigator::setHint(NavButton which, const QString& hint)
{
    button(which)->setToolTip(hint);
}

void DBNavigator::setHints(const QStringList& hints)
{
    // Extra hints are ignored; with fewer hints, the remaining buttons keep their tooltips.
    for (int i = 0; i < kNavButtonCount && i < hints.size(); ++i)
        buttons_[i]->setToolTip(hints[i]);
}

QString DBNavigator::hint(NavButton which) const
{
    return button(which)->toolTip();
}

QStringList DBNavigator::hints() const
{
    QStringList all;
    for (const QToolButton* button : buttons_)
        all << button->toolTip();
    return all;
}

void DBNavigator::setCaption(NavButton which, const QString& caption)
{
    // An empty caption brings back the default glyph.
    button(which)->setText(caption.isEmpty() ? QString::fromUtf8(kLooks[int(which)].glyph) : caption);
}

void DBNavigator::updateButtons()
{
    Dataset* data = source_ ? source_->dataset() : nullptr;
    const bool active = data && data->isActive();
    const bool editing = active && data->isEditing();
    const bool canModify = active && !data->isReadOnly();
    const bool hasRows = active && data->recordCount() > 0;
    // Moving is disabled while a row is edited. First and Prior are disabled at bof; Next and Last
    // are disabled at eof.
    const bool up = active && !editing && !data->bof();
    const bool down = active && !editing && !data->eof();
    auto set = [this](NavButton which, bool on) { button(which)->setEnabled(on); };
    set(NavButton::First, up);
    set(NavButton::Prior, up);
    set(NavButton::Next, down);
    set(NavButton::Last, down);
    set(NavButton::Insert, canModify && !editing);
    set(NavButton::Delete, canModify && !editing && hasRows);
    set(NavButton::Edit, canModify && !editing && hasRows);
    set(NavButton::Post, canModify && editing);
    set(NavButton::Cancel, canModify && editing);
    settleCurrent();
}

bool DBNavigator::usable(int index) const
{
    // Checks visible_ rather than isVisible(), which is false while the window is hidden.
    // isEnabledTo(this) ignores whether the navigator itself is disabled.
    return index >= 0 && index < kNavButtonCount && visible_.contains(NavButton(index))
           && buttons_[index]->isEnabledTo(this);
}

std::optional<NavButton> DBNavigator::currentButton() const
{
    if (!usable(current_))
        return std::nullopt;
    return NavButton(current_);
}

void DBNavigator::settleCurrent()
{
    // The nearest usable button, looking one step further each time, the next
    // one before the previous one.
    for (int distance = 0; distance < kNavButtonCount && !usable(current_); ++distance) {
        // For example, while a row is edited with current_ on Insert (4), distance 1 tries Delete
        // (5) and Last (3), distance 2 tries Edit and Next, and distance 3 reaches Post (7). If no
        // button is usable, current_ stays where it is and currentButton() returns nothing.
        // Indexes out of range are rejected by usable().
        if (usable(current_ + distance))
            current_ += distance;
        else if (usable(current_ - distance))
            current_ -= distance;
    }
    markCurrent();
}

void DBNavigator::moveCurrent(int step)
{
    // A step of at least kNavButtonCount in either direction means Home or End.
    if (step <= -kNavButtonCount || step >= kNavButtonCount) {
        // Home and End: the first or last usable button.
        const int first = step < 0 ? 0 : kNavButtonCount - 1;
        const int direction = step < 0 ? 1 : -1;
        for (int i = first; i >= 0 && i < kNavButtonCount; i += direction)
            if (usable(i)) {
                current_ = i;
                break;
            }
    } else {
        // Unusable buttons are skipped; when none is usable in that direction, current_ stays
        // where it is.
        for (int i = current_ + step; i >= 0 && i < kNavButtonCount; i += step)
            if (usable(i)) {
                current_ = i;
                break;
            }
    }
    markCurrent();
}

void DBNavigator::markCurrent()
{
    // The frame shows only while the navigator has the focus, and focusOutEvent calls this to
    // remove it.
    const bool focused = hasFocus();
    for (int i = 0; i < kNavButtonCount; ++i)
        buttons_[i]->setMarked(focused && i == current_ && usable(i));
}

void DBNavigator::keyPressEvent(QKeyEvent* event)
{
    // Keys with Ctrl, Alt or Meta go to the base class, so shortcuts still reach the window.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveCurrent(-1); break;
    case Qt::Key_Right: moveCurrent(1); break;
    case Qt::Key_Home: moveCurrent(-kNavButtonCount); break;
    case Qt::Key_End: moveCurrent(kNavButtonCount); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const auto which = currentButton())
            press(*which);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DBNavigator::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    settleCurrent();
}

void DBNavigator::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    markCurrent();
}

void DBNavigator::press(NavButton which)
{
    // The pressed button becomes current; when it is disabled after its
    // action, the nearest enabled one takes its place.
    current_ = int(which);
    // clicked is emitted only for an action that took place.
    if (!runAction(which))
        return;
    // The window's reaction runs from a Qt event: what fails in it is shown.
    try {
        emit clicked(which);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showInputError(ui_, e);
    }
}

bool DBNavigator::runAction(NavButton which)
{
    Dataset* data = source_ ? source_->dataset() : nullptr;
    // With no dataset, nothing runs and clicked is not emitted.
    if (!data)
        return false;
    // Whether the action took place: a before-hook of the dataset may have
    // refused it without an error.
    bool done = true;
    try {
        // onBeforeAction can refuse the press; the action is then skipped and clicked is not
        // emitted.
        if (onBeforeAction && !onBeforeAction(which))
            return false;
        switch (which) {
        case NavButton::First: data->first(); break;
        case NavButton::Prior: data->prior(); break;
        case NavButton::Next: data->next(); break;
        case NavButton::Last: data->last(); break;
        case NavButton::Insert:
            data->append();
            // A hook of the dataset may refuse the append without an error; the action counts as
            // done only when the dataset is in Insert state.
            done = data->state() == DatasetState::Insert;
            break;
        case NavButton::Delete:
            // Without a Ui to ask, a confirmed delete is not made.
            if (!confirmDelete_)
                data->remove();
            else if (ui_ && ui_->message(MessageKind::Confirmation, QStringLiteral("Delete record?"), Ok | Cancel) == Ok)
                data->remove();
            break;
        case NavButton::Edit:
            data->edit();
            done = data->isEditing();
            break;
        case NavButton::Post:
            data->post();
            done = !data->isEditing();
            break;
        case NavButton::Cancel:
            data->cancel();
            done = !data->isEditing();
            break;
        }
    } catch (const Abort&) {
        done = false;
    } catch (const std::exception& e) {
        showInputError(ui_, e);
        done = false;
    }
    // Runs after every attempted action, including failed ones, so the enabled states match the
    // dataset's actual state.
    updateButtons();
    return done;
}

} // namespace kelvane
