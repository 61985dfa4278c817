#pragma once
// DataSource joins a dataset to the controls bound to it.
#include "data/Dataset.h"

#include <QObject>
#include <QPointer>

namespace kelvane {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);

    // Automatic editing: typing into a bound control starts an edit of the row.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    DatasetState state() const;
    bool isEditing() const;

    // Called by a bound control before it takes typed input: true when the row
    // is (now) being inserted or edited; with automatic editing on, an active
    // dataset in browse state is put into edit first.
    bool startUserEdit();

signals:
    void stateChanged();
    void currentChanged();
    void fieldChanged(const QString& field);
    void rowsChanged();
    void datasetChanged();

private:
    QPointer<Dataset> dataset_;
    bool autoEdit_ = false;
    QList<QMetaObject::Connection> connections_;
};

} // namespace kelvane
