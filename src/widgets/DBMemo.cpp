#include "widgets/DBMemo.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace kelvane {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    link_.onRefresh = [this] { refresh(); };
    link_.onUpdateRecord = [this] { updateRecord(); };
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
    updateEditable();
}

void DBMemo::bind(Ui& ui, DataSource& source, const QString& field)
{
    link_.setUi(&ui);
    link_.setField(field);
    link_.setDataSource(&source);
}

void DBMemo::setReadOnly(bool on)
{
    readOnly_ = on;
    updateEditable();
}

QString DBMemo::fromStored(const QString& stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString DBMemo::toStored(const QString& shown)
{
    QString stored = fromStored(shown);
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

void DBMemo::refresh()
{
    const QString shown = fromStored(link_.text());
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
    QPlainTextEdit::setReadOnly(readOnly_ || link_.datasetReadOnly() || !link_.isEditing());
}

void DBMemo::updateRecord()
{
    if (!modified_ || readOnly_ || !link_.isEditing())
        return;
    link_.dataset()->setText(link_.field(), toStored(toPlainText()));
    modified_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!changesText(event) && !lineBreak) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (readOnly_ || link_.datasetReadOnly()) {
        if (onKeyWhileReadOnly)
            onKeyWhileReadOnly();
        return;
    }
    if (!link_.startChange(onKeyWhileNotEditing))
        return;
    updateEditable();
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    try {
        updateRecord();
    } catch (const StoreError&) {
    }
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace kelvane
