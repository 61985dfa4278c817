#pragma once
// Keeps a dataset's place while a control reads other rows: disables the
// bound controls, and on leaving returns to the row it stood on with its bof
// and eof flags and enables the controls again.
#include "data/Dataset.h"

namespace kelvane {

class DatasetPosition {
public:
    explicit DatasetPosition(Dataset& data);
    ~DatasetPosition();
    DatasetPosition(const DatasetPosition&) = delete;
    DatasetPosition& operator=(const DatasetPosition&) = delete;

private:
    Dataset& data_;
    int recNo_;
    bool bof_;
    bool eof_;
};

// True when a control may move the dataset to read rows: it is open, neither
// inserting nor editing, and nobody else has its controls disabled.
bool mayReadRows(const Dataset* data);

} // namespace kelvane
