/*
 * Draws the copy picture with QPainter: two folders in the widget's lower half and, while running,
 * three sheets flying in an arc from the left folder to the right. A timer advances frame_ by one,
 * wrapping at kFrames, and asks for a repaint; paintEvent turns frame_ into each sheet's position.
 * setRunning resets frame_ to 0 whenever it starts or stops the timer, so every run begins from
 * the same picture.
 */
#include "backup/CopyAnimation.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kelvane {

namespace {

// With kFrames at 24, one full flight of a sheet takes 24 × 50 = 1200 ms.
constexpr int kFrameMilliseconds = 50;

void drawFolder(QPainter& painter, const QRectF& box)
{
    const QColor back(0xd8, 0xa3, 0x3c);
    const QColor front(0xf2, 0xc1, 0x5a);
    painter.setPen(QPen(back.darker(140), 1.2));
    QPainterPath tab;
    // The back panel's outline includes the tab; the front panel drawn afterwards covers its lower
    // 70 percent.
    tab.moveTo(box.left(), box.top() + box.height() * 0.18);
    tab.lineTo(box.left(), box.top() + 3);
    tab.quadTo(box.left(), box.top(), box.left() + 3, box.top());
    tab.lineTo(box.left() + box.width() * 0.38, box.top());
    tab.lineTo(box.left() + box.width() * 0.46, box.top() + box.height() * 0.14);
    tab.lineTo(box.right(), box.top() + box.height() * 0.14);
    tab.lineTo(box.right(), box.bottom());
    tab.lineTo(box.left(), box.bottom());
    tab.closeSubpath();
    painter.setBrush(back);
    painter.drawPath(tab);
    painter.setBrush(front);
    painter.drawRoundedRect(QRectF(box.left(), box.top() + box.height() * 0.3, box.width(), box.height() * 0.7), 2, 2);
}

void drawSheet(QPainter& painter, const QPointF& centre, double size)
{
    // The sheet is 0.76 times as wide as it is tall, centred on centre; its three ruled lines sit
    // at 1/4.5, 2/4.5 and 3/4.5 of its height.
    const QRectF sheet(centre.x() - size * 0.38, centre.y() - size / 2, size * 0.76, size);
    painter.setPen(QPen(QColor(0x70, 0x78, 0x88), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.setPen(QPen(QColor(0x9a, 0xa6, 0xbc), 1));
    for (int line = 1; line <= 3; ++line) {
        const double y = sheet.top() + sheet.height() * line / 4.5;
        painter.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
    }
}

} // namespace

CopyAnimation::CopyAnimation(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 56);
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void CopyAnimation::setRunning(bool on)
{
    // Returning early keeps a repeated call from restarting the timer or resetting the frame.
    if (on == isRunning())
        return;
    if (on)
        timer_.start();
    else
        timer_.stop();
    frame_ = 0;
    update();
}

void CopyAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The folders stand in the lower half; the sheets rise out of the left one
    // and drop into the right one, their arc reaching the top edge.
    const double h = height() - 8;
    const double folderHeight = h * 0.55;
    const double folderWidth = folderHeight * 1.4;
    // The folders' bottom lands at height() - 4, keeping 4 px margins top and bottom.
    const double folderTop = 4 + h - folderHeight;
    const QRectF from(8, folderTop, folderWidth, folderHeight);
    const QRectF to(width() - 8 - folderWidth, folderTop, folderWidth, folderHeight);
    drawFolder(painter, from);
    drawFolder(painter, to);
    if (!isRunning())
        return;
    const double sheetSize = h * 0.38;
    const double startY = folderTop + folderHeight * 0.1;
    // The rise is how far a sheet climbs from startY until its top edge reaches y = 4.
    const double rise = startY - (4 + sheetSize / 2);
    for (int sheet = 0; sheet < 3; ++sheet) {
        // Each sheet is a third of a cycle behind the one before. At frame 6, t is 0.25, about
        // 0.583 and about 0.917.
        const double t = std::fmod(double(frame_) / kFrames + sheet / 3.0, 1.0);
        // x moves linearly between the folder centres, and the sine lifts the sheet highest at t =
        // 0.5.
        const QPointF at(from.center().x() + (to.center().x() - from.center().x()) * t,
                         startY - std::sin(t * M_PI) * rise);
        drawSheet(painter, at, sheetSize);
    }
}

} // namespace kelvane
