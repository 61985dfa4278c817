#pragma once
// DataAware: a control that shows or edits the data of a data source, named
// with its field in the window's .ui file (the dataSourceName and dataField
// properties). The data module is made after the windows, so a window binds
// all its data-aware controls in one go (bindDataControls) when it is first
// shown with the data module present.
#include <QString>

#include <functional>

class QWidget;

namespace kelvane {

class DataSource;
class Ui;

// Finds a data source by the name a control gives; an empty name stands for
// the window's own data source. Null when there is none of that name.
using DataSourceLookup = std::function<DataSource*(const QString& name)>;

class DataAware {
public:
    virtual ~DataAware() = default;

    // The data source by name; empty: the window's own.
    QString dataSourceName() const { return dataSourceName_; }
    void setDataSourceName(const QString& name) { dataSourceName_ = name; }

    // Connects the control to its data source (and field). A field control
    // without a field is left unbound.
    virtual void bindData(Ui& ui, const DataSourceLookup& lookup) = 0;

protected:
    // The named data source; throws std::invalid_argument naming the control
    // when the lookup knows none of that name (a mistake in the .ui file).
    DataSource& lookUp(const DataSourceLookup& lookup, const QString& name) const;

private:
    QString dataSourceName_;
};

// Binds every data-aware control under root (root included).
void bindDataControls(Ui& ui, QWidget& root, const DataSourceLookup& lookup);

} // namespace kelvane
