#pragma once
// DBMemo: a multi-line text bound to a memo field, with a vertical scroll bar.
// Lines end in CR LF in the stored text and in "\n" in the widget. It shows,
// guards and writes its field as DBEdit does: the checks of BoundControl.h
// before any change (Return included), writing on the dataset's post and when
// the focus leaves while the row is edited, only when the user changed the text.
// Pasted and dropped text passes the same checks (every way of pasting ends in
// insertFromMimeData).
#include "widgets/BoundControl.h"

#include <QPlainTextEdit>

namespace kelvane {

class DBMemo : public BoundControl<QPlainTextEdit> {
    Q_OBJECT
    // The field and data source the window binds the control to (see DataAware.h).
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
    // Shadows QPlainTextEdit's readOnly so that .ui files set the control's own flag.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBMemo(QWidget* parent = nullptr);

    // The user changed the text since it was last shown or written.
    bool isModified() const { return modified_; }
    // Writes the changed text into the row now (lines joined with CR LF).
    void updateRecord() override;
    void refresh() override;

    // Line-end conversions between the stored text and the widget.
    static QString fromStored(const QString& stored);
    static QString toStored(const QString& shown);

protected:
    void updateEditable() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool modified_ = false;
    bool loading_ = false;
};

} // namespace kelvane
