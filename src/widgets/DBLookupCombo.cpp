#include "widgets/DBLookupCombo.h"

#include "widgets/DatasetModel.h"

#include <QListView>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>

namespace kelvane {

DBLookupCombo::DBLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(kVisibleRows);
    // A list of kVisibleRows rows, not the menu-like popup some styles use for
    // a combo box: that one ignores the row count and reads and measures every
    // row of the list before it opens.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Sizing to the contents would read every row of the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupCombo::choose);
}

void DBLookupCombo::bindData(Ui& ui, const DataSourceLookup& lookup)
{
    const QString field = dataField();
    if (field.isEmpty()) {
        setListSource(ui, lookUp(lookup, listSourceName_.isEmpty() ? dataSourceName() : listSourceName_),
                      listField_);
        return;
    }
    setLookup(ui, lookUp(lookup, dataSourceName()), field, lookUp(lookup, listSourceName_), keyField_, listField_);
}

void DBLookupCombo::setListSource(Ui& ui, DataSource& list, const QString& listField)
{
    linkMode_ = false;
    ui_ = &ui;
    link_.setDataSource(nullptr);
    link_.onRefresh = nullptr;
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = &list;
    listField_ = listField;
    keyField_.clear();
    if (!model_) {
        model_ = new DatasetModel(this);
        setModel(model_);
        connect(model_, &DatasetModel::modelReloaded, this, [this] {
            setModelColumn(std::max(0, model_->columnOf(listField_)));
        });
        connect(model_, &DatasetModel::currentRowChanged, this, [this](int row) { setCurrentIndex(row); });
    }
    model_->setDataSource(&list);
    setModelColumn(std::max(0, model_->columnOf(listField_)));
    refresh();
}

void DBLookupCombo::setLookup(Ui& ui, DataSource& source, const QString& dataField, DataSource& list,
                              const QString& keyField, const QString& listField)
{
    linkMode_ = true;
    ui_ = &ui;
    if (model_) {
        setModel(new QStandardItemModel(this)); // the old model, a child, goes with it
        model_ = nullptr;
    }
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = &list;
    listField_ = listField;
    keyField_ = keyField;
    auto listChanged = [this] {
        listDirty_ = true;
        if (isVisible())
            refresh();
    };
    listConnections_ << connect(&list, &DataSource::rowsChanged, this, listChanged)
                     << connect(&list, &DataSource::datasetChanged, this, listChanged);
    link_.setUi(&ui);
    link_.onRefresh = [this] { showLinked(); };
    link_.setField(dataField);
    link_.setDataSource(&source);
    listDirty_ = true;
    refresh();
}

QVariant DBLookupCombo::keyAt(int row) const
{
    return linkMode_ && row >= 0 && row < keys_.size() ? keys_[row] : QVariant();
}

void DBLookupCombo::choose(int row)
{
    if (row < 0)
        return;
    if (linkMode_) {
        if (row >= keys_.size())
            return;
        if (link_.startChange(onKeyWhileNotEditing)) {
            try {
                link_.dataset()->setValue(link_.field(), keys_[row]);
            } catch (const std::exception& e) {
                showInputError(ui_, e);
            }
        }
        showLinked();
        return;
    }
    Dataset* data = list_ ? list_->dataset() : nullptr;
    if (data && data->isActive() && !data->isEditing() && data->recNo() != row + 1) {
        try {
            data->moveTo(row + 1);
        } catch (const std::exception& e) {
            showInputError(ui_, e);
        }
    }
    refresh();
}

void DBLookupCombo::refresh()
{
    if (linkMode_)
        showLinked();
    else
        setCurrentIndex(model_ ? model_->currentRow() : -1);
}

// Reads the key and the shown text of every row of the list dataset.
void DBLookupCombo::loadList()
{
    Dataset* data = list_ ? list_->dataset() : nullptr;
    QStringList texts;
    QVariantList keys;
    if (data && data->isActive()) {
        try {
            const int count = data->recordCount();
            for (int recNo = 1; recNo <= count; ++recNo) {
                texts << data->textAt(recNo, listField_);
                keys << data->valueAt(recNo, keyField_);
            }
        } catch (const StoreError&) {
            texts.clear();
            keys.clear();
        }
    }
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(texts);
    }
    keys_ = keys;
    rowOfKey_.clear();
    for (int row = keys_.size() - 1; row >= 0; --row)
        if (!keys_[row].isNull())
            rowOfKey_.insert(keys_[row].toString(), row);
    listDirty_ = false;
}

void DBLookupCombo::showLinked()
{
    if (listDirty_)
        loadList();
    const QVariant key = link_.value();
    setCurrentIndex(key.isNull() ? -1 : rowOfKey_.value(key.toString(), -1));
}

void DBLookupCombo::showEvent(QShowEvent* event)
{
    // Names may have changed while the window was hidden.
    if (linkMode_) {
        listDirty_ = true;
        refresh();
    }
    QComboBox::showEvent(event);
}

void DBLookupCombo::showPopup()
{
    if (linkMode_ && listDirty_)
        refresh();
    popupOpen_ = true;
    QComboBox::showPopup();
}

void DBLookupCombo::hidePopup()
{
    // Qt also calls this when the combo is disabled (as the editor windows do
    // while a row is edited); only a list that was open closes up.
    const bool wasOpen = std::exchange(popupOpen_, false);
    QComboBox::hidePopup();
    // After the choice made in the list, which Qt reports after closing it.
    if (wasOpen)
        QMetaObject::invokeMethod(this, [this] { emit closedUp(); }, Qt::QueuedConnection);
}

} // namespace kelvane
