#include "widgets/DBEdit.h"

#include <QKeyEvent>

#include <algorithm>

namespace kelvane {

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

void DBEdit::refresh()
{
    const QString shown = link_.text();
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
