/*
 * Records a dataset's recNo and its bof and eof flags when it is built, and disables the dataset's
 * controls. On destruction it moves back and re-enables them. mayReadRows checks whether such a
 * move is allowed at all.
 */
#include "widgets/DatasetPosition.h"

namespace kelvane {

DatasetPosition::DatasetPosition(Dataset& data)
    : data_(data), recNo_(data.recNo()), bof_(data.bof()), eof_(data.eof())
{
    data_.disableControls();
}

DatasetPosition::~DatasetPosition()
{
    try {
        // last and first are chosen over moveTo at the ends, so that the end flag is set again by
        // the same move that set it before.
        if (eof_ && recNo_ == data_.recordCount())
            data_.last();
        else if (bof_ && recNo_ == 1)
            data_.first();
        else if (recNo_ > 0)
            data_.moveTo(recNo_);
    } catch (const StoreError&) {
    }
    data_.enableControls();
}

bool mayReadRows(const Dataset* data)
{
    return data && data->state() == DatasetState::Browse && !data->controlsDisabled();
}

} // namespace kelvane
