#include "widgets/DBEdit.h"

#include "platform/NumberFormat.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace kelvane {

namespace {

// Pasted text as one line: the line end a copied line or cell ends with is
// dropped, other line ends and tabs become spaces, other control characters
// (which cannot be typed) are dropped.
QString asOneLine(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QString line;
    line.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            line += QLatin1Char(' ');
        else if (c.isPrint() || c.isSurrogate())
            line += c;
    }
    return line;
}

} // namespace

DBEdit::DBEdit(QWidget* parent) : BoundControl<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (upperCase_)
            makeUpperCase();
    });
    updateEditable();
}

void DBEdit::setMaxLength(int characters)
{
    typedLimit_ = characters > 0 ? characters : 32767;
    applyMaxLength(text());
}

// QLineEdit cuts its text to its maximum length: allow at least the length of
// the value shown.
void DBEdit::applyMaxLength(const QString& shown)
{
    QLineEdit::setMaxLength(std::max(typedLimit_, int(shown.size())));
}

void DBEdit::setDecimals(int decimals)
{
    decimals_ = decimals;
    refresh();
}

QString DBEdit::shownText() const
{
    if (decimals_ >= 0) {
        const QVariant value = link_.value();
        if (value.typeId() == QMetaType::Double)
            return formatFixed(value.toDouble(), decimals_);
    }
    return link_.text();
}

void DBEdit::refresh()
{
    const QString shown = shownText();
    applyMaxLength(shown);
    if (text() != shown)
        setText(shown);
    setModified(false);
    updateEditable();
}

// The edit takes input only while its row is being edited; the key handler
// opens it first when automatic editing allows.
void DBEdit::updateEditable()
{
    QLineEdit::setReadOnly(!takesInput());
}

void DBEdit::updateRecord()
{
    if (!isModified() || !writesInput())
        return;
    link_.dataset()->setText(link_.field(), text());
    setModified(false);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        paste();
        return;
    }
    if (!changesText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (refusedAsReadOnly())
        return;
    const bool typed = typesText(event);
    if (typed && keyFilter) {
        for (QChar c : event->text()) {
            if (!keyFilter(c)) {
                if (link_.ui())
                    link_.ui()->beep(refusedBeep_);
                return;
            }
        }
    }
    if (!passesEditGuard())
        return;
    if (typed && upperCase_) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                        event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    writeOnLeaving();
    QLineEdit::focusOutEvent(event);
}

void DBEdit::paste()
{
    insertPasted(QGuiApplication::clipboard()->text());
}

std::optional<QString> DBEdit::admitPasted(const QString& pasted)
{
    if (refusedAsReadOnly())
        return std::nullopt;
    QString admitted;
    bool refused = false;
    for (QChar c : asOneLine(pasted)) {
        if (!keyFilter || keyFilter(c))
            admitted += c;
        else
            refused = true;
    }
    if (refused && link_.ui())
        link_.ui()->beep(refusedBeep_);
    if (admitted.isEmpty() || !passesEditGuard())
        return std::nullopt;
    return upperCase_ ? admitted.toUpper() : admitted;
}

// QLineEdit::insert replaces the selection and keeps to the maximum length.
void DBEdit::insertPasted(const QString& pasted)
{
    if (const std::optional<QString> admitted = admitPasted(pasted))
        insert(*admitted);
}

// The dropped text goes on to QLineEdit's own drop (placing it where it was
// dropped) once the checks have passed, as far as they let it in.
void DBEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const std::optional<QString> admitted = admitPasted(event->mimeData()->text());
    if (!admitted) {
        event->ignore();
        return;
    }
    QMimeData text;
    text.setText(*admitted);
    QDropEvent drop(event->position(), event->possibleActions(), &text, event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

// Where there is a selection clipboard (X11) the middle button pastes it.
void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        event->accept();
        deselect();
        insertPasted(clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void DBEdit::makeUpperCase()
{
    const QString typed = text();
    const QString upper = typed.toUpper();
    if (typed == upper)
        return;
    const int position = cursorPosition();
    setText(upper);
    setCursorPosition(position);
    setModified(true);
}

} // namespace kelvane
