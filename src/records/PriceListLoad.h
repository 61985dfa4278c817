#pragma once
// The load of a supplier's price list into the parts catalogue, without a
// window: the load window runs it and gives it the confirmation window, the
// event pump, the gauge and the log through the hooks below.
//
// Each line is split into fields; the part number, description and price are
// taken from the fields the settings name into the values shared with the
// confirmation window. A line is shown for confirmation unless the last answer
// was All; a line with a missing field or a price that is not a number is
// always shown, with the values of the line before for what was missing. OK
// and All store the line, Ignore skips it, Cancel skips it and ends the load.
//
// The rows are written in batches, each one transaction, committed at least
// every commitIntervalMs, before every confirmation, and when the load ends
// however it ends; so a crash loses at most the batch in hand and never leaves
// half a row. A row the store refuses ends the load with the store's message
// and the line's number; the rows stored before it stay.
#include "records/PriceListText.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

namespace kelvane {

class Table;
class Transaction;

// The answers of the confirmation window; None before the first of a load.
enum class LoadAnswer { None, Ok, All, Ignore, Cancel };

// What is changed on a part that exists already.
enum class UpdateOption { UnitPriceOnly, UnitPriceAndDescription, NoUpdates, PriceDescriptionAndReorder };

// The values handed between the load and the confirmation window; each keeps
// its last value from line to line and from load to load.
struct LoadValues {
    QString PartNumber;
    QString PartDescription;
    float UnitPrice = 0.0f; // converted by the exchange rate
    int ReorderLevel = 0;
    int ReorderQuantity = 0;
};

struct LoadSettings {
    QString fileName;
    int supplierIndex = 0;
    // Field numbers, counting from 1; 0 means the line has no such field.
    int partNumberField = 1;
    int descriptionField = 2;
    int priceField = 3;
    int startLine = 0; // lines skipped at the start of the file
    FieldSeparator separator = FieldSeparator::Tab;
    SpaceOption spaces = SpaceOption::ReplaceWithComma;
    QString exchangeRate = QStringLiteral("1.0");
    UpdateOption update = UpdateOption::UnitPriceOnly;
    bool includeFileLines = true; // each line read is copied into the log
};

struct LoadOutcome {
    int added = 0;
    int updated = 0;
    int ignored = 0;
    // Why the load stopped before the end of the file, as told to the user;
    // empty when it read the file through or was cancelled.
    QString failure;
};

class PriceListLoad {
public:
    PriceListLoad(Table& parts, LoadValues& values);
    ~PriceListLoad();
    PriceListLoad(const PriceListLoad&) = delete;
    PriceListLoad& operator=(const PriceListLoad&) = delete;

    // Shows the values for confirmation and returns the answer (Cancel when
    // unset). The rows stored so far are committed before it is called.
    std::function<LoadAnswer()> confirm;
    // Lets waiting window events run; called before the first line and then
    // whenever eventIntervalMs have passed since the last call.
    std::function<void()> processEvents;
    // The share of the file read, 0 to 100, after each line.
    std::function<void(int percent)> progress;
    // One line of the log.
    std::function<void(const QString& line)> log;

    int eventIntervalMs = 50;
    int commitIntervalMs = 500;

    // Asks the running load to stop after the line in hand.
    void requestStop() { stopRequested_ = true; }
    LoadAnswer lastAnswer() const { return LastAnswer; }

    LoadOutcome run(const LoadSettings& settings);

    // Adds the part of the values for the supplier, or changes the existing
    // one (same part number, letter case counting, and supplier) as the option
    // says, and logs what was done. Throws StoreError when the store refuses
    // the row; the table is then back in browse state.
    void StorePart(int supplier, UpdateOption option);

    // The share read: bytesRead * 100 / size rounded to the nearest whole
    // number (halves to the even one), never above 100; 100 for an empty file.
    static int Percent(qint64 bytesRead, qint64 size);

private:
    void pumpEvents(bool always);
    void beginBatch();
    void commitBatch();
    void writeLog(const QString& line);

    Table& parts_;
    LoadValues& values_;
    LoadAnswer LastAnswer = LoadAnswer::None;
    bool stopRequested_ = false;
    LoadOutcome outcome_;
    std::unique_ptr<Transaction> batch_;
    QElapsedTimer batchTimer_;
    QElapsedTimer eventTimer_;
};

} // namespace kelvane
