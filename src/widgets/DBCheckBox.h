#pragma once
// DBCheckBox: a check box bound to a boolean field (ticked is true; an empty
// field shows unticked). A click or Space passes the checks of BoundControl.h
// first; when they pass, the new state is written into the row at once.
#include "widgets/BoundControl.h"

#include <QCheckBox>

namespace kelvane {

class DBCheckBox : public BoundControl<QCheckBox> {
    Q_OBJECT
    // The field and data source the window binds the control to (see DataAware.h).
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    void refresh() override;

protected:
    void nextCheckState() override;
};

} // namespace kelvane
