#pragma once
// CopyAnimation: the picture of a file copy, drawn: two folders, and while
// files are copied, sheets of paper flying from the left one to the right one.
// When it is not running it shows the two folders at rest.
#include <QTimer>
#include <QWidget>

namespace kelvane {

class CopyAnimation : public QWidget {
    Q_OBJECT
public:
    explicit CopyAnimation(QWidget* parent = nullptr);

    void setRunning(bool on);
    bool isRunning() const { return timer_.isActive(); }
    // The flight of the sheets, 0 to kFrames - 1.
    int frame() const { return frame_; }
    static constexpr int kFrames = 24;

    QSize sizeHint() const override { return {280, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int frame_ = 0;
};

} // namespace kelvane
