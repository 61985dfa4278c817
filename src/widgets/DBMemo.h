#pragma once
// DBMemo: a multi-line text bound to a memo field, with a vertical scroll bar.
// Lines end in CR LF in the stored text and in "\n" in the widget. It shows,
// guards and writes its field exactly as DBEdit does (see DBEdit.h): the edit
// guard before any change, writing on the dataset's updateRecord and when the
// focus leaves while the row is edited, only when the user changed the text.
#include "platform/Ui.h"
#include "widgets/FieldLink.h"

#include <QPlainTextEdit>

#include <functional>

namespace kelvane {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
    // Shadows QPlainTextEdit's readOnly so that .ui files set the control's own flag.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void bind(Ui& ui, DataSource& source, const QString& field);
    void setUi(Ui* ui) { link_.setUi(ui); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& field) { link_.setField(field); }
    QString dataField() const { return link_.field(); }

    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    // As DBEdit's: the guard's callback, and a key pressed in a read-only memo.
    std::function<void()> onKeyWhileNotEditing;
    std::function<void()> onKeyWhileReadOnly;

    // The user changed the text since it was last shown or written.
    bool isModified() const { return modified_; }
    // Writes the changed text into the row now (lines joined with CR LF).
    void updateRecord();
    // Shows the field again, dropping what the user typed.
    void refresh();

    // Line-end conversions between the stored text and the widget.
    static QString fromStored(const QString& stored);
    static QString toStored(const QString& shown);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateEditable();

    FieldLink link_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool loading_ = false;
};

} // namespace kelvane
