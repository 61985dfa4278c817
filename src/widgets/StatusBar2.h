#pragma once
// StatusBar2: a status bar of equal panels (two unless set otherwise), each
// showing its text centred in a sunken frame. Panels are numbered from 0.
#include <QLabel>
#include <QWidget>

#include <vector>

namespace kelvane {

class StatusBar2 : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar2(QWidget* parent = nullptr);

    void setPanelCount(int count);
    int panelCount() const { return int(panels_.size()); }
    // Out-of-range panels are ignored (and read as empty).
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

private:
    std::vector<QLabel*> panels_;
};

} // namespace kelvane
