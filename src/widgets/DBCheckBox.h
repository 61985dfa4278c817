#pragma once
// DBCheckBox: a check box bound to a boolean field (ticked is true; an empty
// field shows unticked). A click or Space passes the checks of BoundControl.h
// first; when they pass, the new state is written into the row at once.
#include "widgets/BoundControl.h"

#include <QCheckBox>

namespace kelvane {

class DBCheckBox : public BoundControl<QCheckBox> {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    void refresh() override;

protected:
    void nextCheckState() override;
};

} // namespace kelvane
