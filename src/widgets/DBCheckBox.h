#pragma once
// DBCheckBox: a check box bound to a boolean field (ticked is true; an empty
// field shows unticked). A click or Space runs the edit guard first (see
// DBEdit.h); when it passes, the new state is written into the row at once.
#include "platform/Ui.h"
#include "widgets/FieldLink.h"

#include <QCheckBox>

#include <functional>

namespace kelvane {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    void bind(Ui& ui, DataSource& source, const QString& field);
    void setUi(Ui* ui) { link_.setUi(ui); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& field) { link_.setField(field); }
    QString dataField() const { return link_.field(); }

    void setReadOnly(bool on) { readOnly_ = on; }
    bool isReadOnly() const { return readOnly_; }

    std::function<void()> onKeyWhileNotEditing;
    std::function<void()> onKeyWhileReadOnly;

    // Shows the field again.
    void refresh();

protected:
    void nextCheckState() override;

private:
    FieldLink link_;
    bool readOnly_ = false;
};

} // namespace kelvane
