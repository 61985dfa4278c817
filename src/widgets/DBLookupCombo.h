#pragma once
// DBLookupCombo: a drop-down list of 16 visible rows over a field of a list
// dataset, in one of two modes.
//
// Row mode (setListSource): lists listField of every row of the list source's
// dataset, in its order; the shown entry follows the dataset's current row,
// and choosing an entry makes that row current (not while the row is edited).
//
// Link mode (setLookup): lists listField of the list source's rows and shows
// the one whose keyField equals dataField of the data source's current row
// (empty when none does). Choosing an entry writes the chosen row's keyField
// into dataField; the edit guard runs first, as in DBEdit. The list dataset's
// current row is left where it was.
//
// closedUp is emitted when the list closes, after a choice made in it.
//
// Bound from the .ui file (see DataAware.h): with a dataField it is in link
// mode over dataSourceName's row, listing listSourceName's rows; without one
// it is in row mode over listSourceName (or, when that is empty,
// dataSourceName).
#include "platform/Ui.h"
#include "widgets/DataAware.h"
#include "widgets/FieldLink.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>

#include <functional>

namespace kelvane {

class DatasetModel;

class DBLookupCombo : public QComboBox, public DataAware {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
    Q_PROPERTY(QString listSourceName READ listSourceName WRITE setListSourceName)
    Q_PROPERTY(QString listField READ listField WRITE setListField)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField)
public:
    static constexpr int kVisibleRows = 16;

    explicit DBLookupCombo(QWidget* parent = nullptr);

    void bindData(Ui& ui, const DataSourceLookup& lookup) override;
    // The names bindData uses; setting them binds nothing yet.
    void setDataField(const QString& field) { link_.setField(field); }
    QString listSourceName() const { return listSourceName_; }
    void setListSourceName(const QString& name) { listSourceName_ = name; }
    void setListField(const QString& field) { listField_ = field; }
    void setKeyField(const QString& field) { keyField_ = field; }

    // Row mode.
    void setListSource(Ui& ui, DataSource& list, const QString& listField);
    // Link mode.
    void setLookup(Ui& ui, DataSource& source, const QString& dataField, DataSource& list,
                   const QString& keyField, const QString& listField);

    bool isLinkMode() const { return linkMode_; }
    DataSource* listSource() const { return list_; }
    QString listField() const { return listField_; }
    QString keyField() const { return keyField_; }
    DataSource* dataSource() const { return link_.dataSource(); }
    QString dataField() const { return link_.field(); }

    // Link mode: the guard's callback (see DBEdit).
    std::function<void()> onKeyWhileNotEditing;

    // Does what picking entry row of the list does.
    void choose(int row);
    // Link mode: the key of entry row; null when there is none.
    QVariant keyAt(int row) const;
    // Shows the current row (row mode) or the linked row (link mode) again;
    // link mode reads the list again first when it changed.
    void refresh();

    void showPopup() override;
    void hidePopup() override;

signals:
    void closedUp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadList();
    void showLinked();

    bool linkMode_ = false;
    bool popupOpen_ = false;                // closedUp only follows a list that was open
    Ui* ui_ = nullptr;
    QPointer<DataSource> list_;
    QString listSourceName_;
    QString listField_;
    QString keyField_;
    FieldLink link_;                        // link mode: the data source's field
    DatasetModel* model_ = nullptr;         // row mode
    QList<QMetaObject::Connection> listConnections_;
    QVariantList keys_;                     // link mode: key of each entry
    QHash<QString, int> rowOfKey_;
    bool listDirty_ = true;
};

} // namespace kelvane
