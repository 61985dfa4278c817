/*
 * Loads a price list into the parts table: run reads each line, splits it into values_, asks
 * confirm unless the answer is All, and hands the part to StorePart to add, update or ignore.
 * Writes go into the Transaction in batch_, which is committed before each question and every
 * commitIntervalMs, so the parts already stored stay when the load stops. log, progress, confirm
 * and processEvents are optional callbacks, and LastAnswer and stopRequested_ are checked before
 * each line.
 */
#include "records/PriceListLoad.h"

#include "data/FieldNames.h"
#include "data/Store.h"
#include "data/Table.h"
#include "platform/Ui.h"
#include "records/PriceListReader.h"

#include <QStringList>
#include <QVariantList>

namespace kelvane {

namespace {

// The field numbered number (counting from 1) when the line has it.
const QString* fieldNumbered(const QStringList& fields, int number)
{
    // A number of 0, a negative one or one past the last field gives null, which run treats as a
    // missing field.
    return number >= 1 && number <= fields.size() ? &fields[number - 1] : nullptr;
}

// The table's updating of bound controls stays off for the load's lifetime:
// the windows over the parts catalogue are redrawn once, at the end.
class ControlsOff {
public:
    // The destructor turns the controls back on at every exit from run, including an exception
    // passing through it.
    explicit ControlsOff(Table& table) : table_(table) { table_.disableControls(); }
    ~ControlsOff() { table_.enableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    Table& table_;
};

const QString StoppedAtLine = QStringLiteral("The load has stopped. The parts before that line have been stored.");

// Why the reader stopped, as told to the user; a load that had begun says that
// what came before the line is stored.
QString readerFailure(const PriceListReader& reader, const QString& path)
{
    // CannotOpen leaves out StoppedAtLine because nothing has been stored; None gives the empty
    // text, which run reads as no failure.
    const int line = reader.lineNumber();
    switch (reader.failure()) {
    case PriceListReader::Failure::CannotOpen:
        return paragraphs(QStringLiteral("Cannot open price list file : ") + path, reader.errorString());
    case PriceListReader::Failure::CannotRead:
        return paragraphs(paragraphs(QStringLiteral("Cannot read price list file : ") + path, reader.errorString()),
                          StoppedAtLine);
    case PriceListReader::Failure::NotText:
        if (line == 0)
            return paragraphs(QStringLiteral("This file is not a text price list : ") + path,
                              QStringLiteral("A price list is plain text with one part on each line. Save it from "
                                             "the spreadsheet as text or CSV and load that file."));
        return paragraphs(QStringLiteral("Line %1 of the price list is not text : ").arg(line) + path, StoppedAtLine);
    case PriceListReader::Failure::LineTooLong:
        return paragraphs(paragraphs(QStringLiteral("Line %1 of the price list is too long : ").arg(line) + path,
                                     QStringLiteral("A line may hold at most %1 characters.")
                                         .arg(PriceListReader::MaxLineBytes)),
                          StoppedAtLine);
    case PriceListReader::Failure::None:
        break;
    }
    return {};
}

} // namespace

PriceListLoad::PriceListLoad(Table& parts, LoadValues& values) : parts_(parts), values_(values) {}

PriceListLoad::~PriceListLoad() = default;

int PriceListLoad::Percent(qint64 bytesRead, qint64 size)
{
    // Rounds to the nearest percent, ties to even. Example: 3 of 8 bytes gives 37 remainder 4, and
    // since twice 4 equals 8 and 37 is odd, the result is 38; 1 of 8 gives 12 remainder 4 and
    // stays 12.
    if (size <= 0 || bytesRead >= size)
        return 100;
    const qint64 numerator = bytesRead * 100;
    qint64 quotient = numerator / size;
    const qint64 twiceRemainder = 2 * (numerator % size);
    if (twiceRemainder > size || (twiceRemainder == size && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
}

void PriceListLoad::writeLog(const QString& line)
{
    if (log)
        log(line);
}

void PriceListLoad::pumpEvents(bool always)
{
    // Runs at most once per eventIntervalMs unless always is set; the timer invalidated in run
    // lets the first call through.
    if (!always && eventTimer_.isValid() && eventTimer_.elapsed() < eventIntervalMs)
        return;
    if (processEvents)
        processEvents();
    eventTimer_.start();
}

void PriceListLoad::beginBatch()
{
    if (batch_)
        return;
    batch_ = std::make_unique<Transaction>(parts_.store());
    batchTimer_.start();
}

void PriceListLoad::commitBatch()
{
    if (!batch_)
        return;
    // Whether or not the commit succeeds, the batch is over: a failed one has
    // been rolled back by the time the transaction is gone.
    const std::unique_ptr<Transaction> batch = std::move(batch_);
    // batch_ is empty before the commit, so a commit that throws leaves no batch behind; the
    // exception reaches run's outer catch.
    batch->commit();
}

LoadOutcome PriceListLoad::run(const LoadSettings& settings)
{
    // Resets the state of a previous run; LastAnswer None means the first line is always
    // confirmed.
    outcome_ = {};
    LastAnswer = LoadAnswer::None;
    stopRequested_ = false;
    eventTimer_.invalidate();

    PriceListReader reader(settings.fileName);
    // Returns before ControlsOff and the try, so a failed open touches neither the table nor the
    // store.
    if (!reader.open()) {
        outcome_.failure = readerFailure(reader, settings.fileName);
        return outcome_;
    }
    const float factor = ExchangeFactor(settings.exchangeRate);
    const ControlsOff controlsOff(parts_);

    for (int skipped = 0; skipped < settings.startLine && reader.hasLine(); ++skipped)
        reader.readLine();

    try {
        while (reader.failure() == PriceListReader::Failure::None && reader.hasLine()
               && LastAnswer != LoadAnswer::Cancel && !stopRequested_) {
            pumpEvents(false);
            const std::optional<QString> line = reader.readLine();
            if (!line)
                break;
            if (progress)
                progress(Percent(reader.bytesRead(), reader.size()));

            QStringList fields = SplitFields(*line, settings.separator);
            bool complete = true;
            // Tidied in place before fieldNumbered reads it, so values_ gets the tidied
            // description.
            if (settings.descriptionField >= 1 && settings.descriptionField <= fields.size()) {
                QString& description = fields[settings.descriptionField - 1];
                description = TidyDescription(description, settings.spaces);
            }
            const QString* price = fieldNumbered(fields, settings.priceField);
            const std::optional<float> unitPrice = price ? ReadPrice(*price, factor) : std::nullopt;
            if (unitPrice)
                values_.UnitPrice = *unitPrice;
            else
                complete = false;
            if (const QString* description = fieldNumbered(fields, settings.descriptionField))
                values_.PartDescription = *description;
            else
                complete = false;
            if (const QString* number = fieldNumbered(fields, settings.partNumberField))
                values_.PartNumber = *number;
            else
                complete = false;
            // A line missing a field undoes an All answer: after All, a line with no price field
            // sets None and the user is asked again.
            if (!complete)
                LastAnswer = LoadAnswer::None;

            if (settings.includeFileLines)
                writeLog(*line);
            if (LastAnswer != LoadAnswer::All) {
                // What is stored so far is safe before the user is asked.
                commitBatch();
                // With no confirm callback the answer is Cancel, which ends the loop at the next
                // check.
                LastAnswer = confirm ? confirm() : LoadAnswer::Cancel;
                eventTimer_.start(); // the confirmation window ran the events
            }
            // Cancel also skips storing this line; Ignore skips only this line and the load goes
            // on.
            if (LastAnswer == LoadAnswer::Cancel || LastAnswer == LoadAnswer::Ignore)
                continue;
            beginBatch();
            try {
                StorePart(settings.supplierIndex, settings.update);
            } catch (const StoreError& refused) {
                outcome_.failure = paragraphs(
                    paragraphs(QStringLiteral("The part on line %1 could not be stored : ").arg(reader.lineNumber())
                                   + values_.PartNumber,
                               refused.message()),
                    StoppedAtLine);
                // The commit after the loop still stores the parts before this line, as
                // StoppedAtLine says.
                break;
            }
            // Commits once the batch has been open for commitIntervalMs, which bounds what a later
            // failure loses.
            if (batchTimer_.elapsed() >= commitIntervalMs)
                commitBatch();
        }
        if (outcome_.failure.isEmpty() && reader.failure() != PriceListReader::Failure::None)
            outcome_.failure = readerFailure(reader, settings.fileName);
        commitBatch();
    } catch (const StoreError& failure) {
        // The batch in hand could not be written; what the table shows is read
        // again from what the store now holds.
        batch_.reset();
        // The dropped batch is not committed; an open edit is cancelled and the table refreshed,
        // and an error from this recovery is swallowed so the first message is the one reported.
        try {
            if (parts_.isEditing())
                parts_.cancel();
            parts_.refresh();
        } catch (const StoreError&) {
        }
        outcome_.failure = paragraphs(QStringLiteral("The parts could not be written to the database :"),
                                      failure.message());
    }
    return outcome_;
}

void PriceListLoad::StorePart(int supplier, UpdateOption option)
{
    const QString& number = values_.PartNumber;
    // A part is identified by its number and supplier together, so the same number under another
    // supplier is a new part.
    const bool found = parts_.locate(QStringList{fields::Part_Number, fields::Supplier_Index},
                                     QVariantList{number, supplier});
    if (found && option == UpdateOption::NoUpdates) {
        ++outcome_.ignored;
        writeLog(QStringLiteral("Ignored : ") + number);
        return;
    }
    try {
        if (found) {
            parts_.edit();
        } else {
            parts_.append();
            parts_.setValue(fields::Part_Number, number);
            parts_.setValue(fields::Supplier_Index, supplier);
            // A new part starts with stock 0 and gets every field below, whatever the option.
            parts_.setValue(fields::Stock_Quantity, 0);
        }
        parts_.setValue(fields::Price_Per_Unit, StoredPrice(values_.UnitPrice));
        // UnitPriceOnly writes only the price to a part that was found.
        if (!found || option != UpdateOption::UnitPriceOnly)
            parts_.setValue(fields::Description, values_.PartDescription);
        if (!found || option == UpdateOption::PriceDescriptionAndReorder) {
            parts_.setValue(fields::Stock_Reorder_Level, values_.ReorderLevel);
            parts_.setValue(fields::Stock_Reorder_Quantity, values_.ReorderQuantity);
        }
        parts_.post();
    } catch (...) {
        if (parts_.isEditing())
            parts_.cancel();
        throw;
    }
    if (found) {
        ++outcome_.updated;
        writeLog(QStringLiteral("Updated : ") + number);
    } else {
        ++outcome_.added;
        writeLog(QStringLiteral("Added   : ") + number);
    }
}

} // namespace kelvane
