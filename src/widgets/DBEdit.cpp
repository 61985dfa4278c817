#include "widgets/DBEdit.h"

#include <QKeyEvent>

namespace kelvane {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    link_.onRefresh = [this] { refresh(); };
    link_.onUpdateRecord = [this] { updateRecord(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (upperCase_)
            makeUpperCase();
    });
    updateEditable();
}

void DBEdit::bind(Ui& ui, DataSource& source, const QString& field)
{
    link_.setUi(&ui);
    link_.setField(field);
    link_.setDataSource(&source);
}

void DBEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    updateEditable();
}

void DBEdit::refresh()
{
    const QString shown = link_.text();
    if (text() != shown)
        setText(shown);
    setModified(false);
    updateEditable();
}

// The edit takes input only while its row is being edited; the key handler
// opens it first when automatic editing allows.
void DBEdit::updateEditable()
{
    QLineEdit::setReadOnly(readOnly_ || link_.datasetReadOnly() || !link_.isEditing());
}

void DBEdit::updateRecord()
{
    if (!isModified() || readOnly_ || !link_.isEditing())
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
    if (readOnly_ || link_.datasetReadOnly()) {
        if (onKeyWhileReadOnly)
            onKeyWhileReadOnly();
        return;
    }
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
    if (!link_.startChange(onKeyWhileNotEditing))
        return;
    updateEditable();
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
    // Leaving the field while the row is edited writes it; a value that does
    // not fit stays in the edit and fails the post, which reports it.
    try {
        updateRecord();
    } catch (const StoreError&) {
    }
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
