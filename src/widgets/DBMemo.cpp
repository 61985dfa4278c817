/*
 * Edits a memo field as plain text. Line ends are converted between stored CR LF and the widget's
 * "\n", and modified_ records whether the user changed the text, so updateRecord writes only then.
 * loading_ keeps refresh's own setPlainText from counting as a user change.
 */
#include "widgets/DBMemo.h"

#include <QKeyEvent>

namespace kelvane {

DBMemo::DBMemo(QWidget* parent) : BoundControl<QPlainTextEdit>(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
    updateEditable();
}

QString DBMemo::fromStored(const QString& stored)
{
    QString shown = stored;
    // CR LF pairs are replaced before lone CRs, so each pair becomes one "\n", not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString DBMemo::toStored(const QString& shown)
{
    // The text is brought to "\n" first, so "a\r\nb" becomes "a\nb" and then "a\r\nb", not
    // "a\r\r\nb".
    QString stored = fromStored(shown);
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

void DBMemo::refresh()
{
    const QString shown = fromStored(link_.text());
    // The text is replaced only when it differs, since setPlainText resets the cursor and the undo
    // history.
    if (toPlainText() != shown) {
        loading_ = true;
        setPlainText(shown);
        loading_ = false;
    }
    modified_ = false;
    updateEditable();
}

void DBMemo::updateEditable()
{
    QPlainTextEdit::setReadOnly(!takesInput());
}

void DBMemo::updateRecord()
{
    if (!modified_ || !writesInput())
        return;
    link_.dataset()->setText(link_.field(), toStored(toPlainText()));
    modified_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys that neither change the text nor break a line pass through unchanged. The others are
    // accepted even when input is refused, so they are not passed on to the parent.
    if (!changesText(event) && !lineBreak) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!acceptsInput())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (acceptsInput())
        QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    writeOnLeaving();
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace kelvane
