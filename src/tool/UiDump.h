#pragma once
// A description of windows as JSON: each window's class, caption and controls
// (object name, kind, caption or text, hint, visible, enabled) and its menus
// with their entries in order. It is how a help writer or tester lists what a
// window holds.
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

class QWidget;

namespace kelvane {

class FormBase;

QJsonObject DescribeWindow(const QWidget& window);
// {"windows": [...]} in the given order.
QJsonObject DescribeWindows(const std::vector<FormBase*>& windows);

} // namespace kelvane
