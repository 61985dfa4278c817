/*
 * Turns a control's data-source name into a DataSource, throwing std::invalid_argument that names
 * the control when the lookup finds none. It also walks a widget tree, letting each data-aware
 * control bind itself through its own bindData.
 */
#include "widgets/DataAware.h"

#include <QWidget>

#include <stdexcept>

namespace kelvane {

DataSource& DataAware::lookUp(const DataSourceLookup& lookup, const QString& name) const
{
    // An empty lookup function counts as knowing no source, so it throws as well.
    DataSource* source = lookup ? lookup(name) : nullptr;
    if (!source) {
        const auto* widget = dynamic_cast<const QWidget*>(this);
        throw std::invalid_argument(QStringLiteral("The control %1 names no known data source \"%2\".")
                                        .arg(widget ? widget->objectName() : QString(), name)
                                        .toStdString());
    }
    return *source;
}

void bindDataControls(Ui& ui, QWidget& root, const DataSourceLookup& lookup)
{
    if (auto* control = dynamic_cast<DataAware*>(&root))
        control->bindData(ui, lookup);
    // findChildren searches recursively by default, so controls nested in inner containers are
    // bound too.
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* control = dynamic_cast<DataAware*>(child))
            control->bindData(ui, lookup);
}

} // namespace kelvane
