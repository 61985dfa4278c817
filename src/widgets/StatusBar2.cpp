/*
 * Keeps a row of label panels in a horizontal layout, each with stretch factor 1 so they share the
 * bar's width evenly. The constructor sets the layout before calling setPanelCount, which relies
 * on layout() being set, and starts with two panels. Text calls check the index first.
 */
#include "widgets/StatusBar2.h"

#include <QHBoxLayout>

namespace kelvane {

StatusBar2::StatusBar2(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setPanelCount(2);
}

void StatusBar2::setPanelCount(int count)
{
    count = std::max(0, count);
    // Shrinking deletes from the back, so panels 0 to count-1 keep their text and names.
    while (int(panels_.size()) > count) {
        delete panels_.back();
        panels_.pop_back();
    }
    while (int(panels_.size()) < count) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(panels_.size()));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        layout()->addWidget(panel);
        static_cast<QHBoxLayout*>(layout())->setStretchFactor(panel, 1);
        panels_.push_back(panel);
    }
}

void StatusBar2::setPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < panelCount())
        panels_[panel]->setText(text);
}

QString StatusBar2::panelText(int panel) const
{
    return panel >= 0 && panel < panelCount() ? panels_[panel]->text() : QString();
}

} // namespace kelvane
