/*
 * Forwards a dataset's change signals as its own, so controls bound to a DataSource connect once
 * and keep their connections when the dataset is swapped. setDataset() drops the connections to
 * the old dataset before connecting the new one. The dataset is held through a QPointer, so a
 * destroyed dataset reads as none. startUserEdit() is the gate a bound control passes before
 * accepting typed input.
 */
#include "data/DataSource.h"

namespace kelvane {

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Dataset* dataset)
{
    // Returning early keeps the same dataset from being connected twice and suppresses a needless
    // datasetChanged().
    if (dataset_ == dataset)
        return;
    // Without this, the old dataset's signals would keep reaching the controls after the switch.
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    dataset_ = dataset;
    if (dataset) {
        connections_ << connect(dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
        connections_ << connect(dataset, &Dataset::currentChanged, this, &DataSource::currentChanged);
        connections_ << connect(dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
        connections_ << connect(dataset, &Dataset::rowsChanged, this, &DataSource::rowsChanged);
    }
    emit datasetChanged();
}

DatasetState DataSource::state() const
{
    // The QPointer turns null when the dataset is destroyed, so this falls back to Inactive
    // instead of dangling.
    return dataset_ ? dataset_->state() : DatasetState::Inactive;
}

bool DataSource::isEditing() const
{
    return dataset_ && dataset_->isEditing();
}

bool DataSource::startUserEdit()
{
    if (!dataset_ || !dataset_->isActive())
        return false;
    if (dataset_->isEditing())
        return true;
    if (autoEdit_ && !dataset_->isReadOnly() && dataset_->state() == DatasetState::Browse)
        dataset_->edit();
    // Reads the state again rather than trusting edit(), so the caller learns whether editing
    // actually began.
    return dataset_->isEditing();
}

} // namespace kelvane
