#pragma once
// Dataset: the cursor every window works through. A Table presents one table's
// rows in its order, a Query the result of a SELECT. Both offer the same
// navigation, bookmarks, locate, filter, editing and events.
#include "data/DataError.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace kelvane {

enum class FieldType { Index, Link, Integer, Number, Money, Boolean, Date, Text, Memo };
enum class DatasetState { Inactive, Browse, Insert, Edit };

struct LocateOptions {
    bool caseInsensitive = false;
};

// A saved position: the row's key. Survives posts of other rows; a bookmark of a
// deleted row cannot be returned to.
struct Bookmark {
    qint64 key = 0;
    bool valid = false;
};

// A bookmark with the ends as they stood there, so that a scan that comes back
// leaves the dataset exactly as it found it (a navigator then offers the same
// moves as before).
struct SavedPosition {
    Bookmark bookmark;
    bool bof = true;
    bool eof = true;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    using Hook = std::function<void()>;

    explicit Dataset(QString componentName, QObject* parent = nullptr);
    ~Dataset() override;

    // The component's name ("Company", "ServiceItemsList"), used in messages.
    QString name() const { return name_; }

    // Open and close. open() throws StoreError when the table or query cannot be
    // read; the dataset then stays inactive.
    virtual void open() = 0;
    virtual void close() = 0;
    bool isActive() const { return state_ != DatasetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Insert || state_ == DatasetState::Edit; }

    // Rows that pass the filter.
    virtual int recordCount() const = 0;
    // Number of the current row, first row 1; 0 when there are none or while a
    // new row is being inserted.
    virtual int recNo() const = 0;
    bool isEmpty() const { return recordCount() == 0; }
    // bof: a move tried to go before the first row (or first() was called);
    // eof: a move tried to go past the last row (or last() was called on the last).
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    virtual void first() = 0;
    virtual void last() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    // Makes row number recNo (1-based) current.
    virtual void moveTo(int recNo) = 0;

    virtual Bookmark bookmark() const = 0;
    // Returns to the row; false (and no move) when the row is gone or filtered out.
    virtual bool gotoBookmark(const Bookmark& bookmark) = 0;
    SavedPosition savePosition() const { return {bookmark(), bof_, eof_}; }
    // Goes back to the bookmark and its ends; false when the row is gone.
    bool restorePosition(const SavedPosition& position);

    // Makes the first row (in the dataset's order, among the rows passing the
    // filter) whose fields equal the values current. False and no move when none.
    virtual bool locate(const QStringList& fields, const QVariantList& values,
                        LocateOptions options = {}) = 0;
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {})
    {
        return locate(QStringList{field}, QVariantList{value}, options);
    }

    // Filter expressions: "Field=123" (an integer, possibly negative) or
    // "Field = true" / "Field = false"; blanks around '=' allowed, names and
    // true/false in any case. An empty text is no filter. Anything else throws
    // StoreError. The filter applies while filtered is on.
    virtual void setFilter(const QString& expression) = 0;
    QString filter() const { return filter_; }
    virtual void setFiltered(bool on) = 0;
    bool isFiltered() const { return filtered_; }

    // Editing. append() starts a new row (no index until it is posted; right
    // after post() the row holds its index and is current). post() writes the row
    // (throws FieldValueError / StoreError and stays in edit on failure).
    virtual void append() = 0;
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;
    // Deletes the current row (with its dependants where the data module says so).
    virtual void remove() = 0;
    // Re-reads the rows, keeping the current row where it still exists.
    virtual void refresh() = 0;
    virtual bool isReadOnly() const { return false; }

    // Fields.
    virtual QStringList fieldNames() const = 0;
    virtual FieldType fieldType(const QString& field) const = 0;
    bool hasField(const QString& field) const;
    // The current row's value (the edit buffer while editing); a null QVariant
    // for an empty field. Names are matched without regard to case; an unknown
    // name throws StoreError.
    virtual QVariant value(const QString& field) const = 0;
    // Sets a value of the edit buffer; throws StoreError when not editing.
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    // The value as a user sees it: dates in the short date format, numbers
    // plainly, booleans "True"/"False", empty for null.
    QString text(const QString& field) const;
    // The stored value and text of row recNo (1-based, among the rows passing
    // the filter) without moving to it; null / empty when there is no such row.
    virtual QVariant valueAt(int recNo, const QString& field) const = 0;
    QString textAt(int recNo, const QString& field) const;
    // Sets a value from typed text, converted by the field's type; empty text is
    // null. Throws FieldValueError with a message for the user when the text does
    // not fit the type.
    void setText(const QString& field, const QString& text);
    int intValue(const QString& field) const { return value(field).toInt(); }

    // Suspends and resumes the updating of bound controls (nesting counts).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // Hooks, run before / after the operation. A before-hook may throw Abort to
    // cancel the operation, or any other exception, which reaches the caller.
    void addBeforeInsert(Hook hook) { beforeInsert_.push_back(std::move(hook)); }
    void addBeforeEdit(Hook hook) { beforeEdit_.push_back(std::move(hook)); }
    void addBeforePost(Hook hook) { beforePost_.push_back(std::move(hook)); }
    void addBeforeDelete(Hook hook) { beforeDelete_.push_back(std::move(hook)); }
    void addBeforeCancel(Hook hook) { beforeCancel_.push_back(std::move(hook)); }
    void addAfterPost(Hook hook) { afterPost_.push_back(std::move(hook)); }
    void addAfterDelete(Hook hook) { afterDelete_.push_back(std::move(hook)); }

signals:
    // Each is suppressed while controls are disabled; enableControls() emits
    // rowsChanged() and currentChanged() once if anything happened meanwhile.
    void stateChanged();
    void currentChanged();                  // another row is current, or its values were re-read
    void fieldChanged(const QString& field); // a value of the edit buffer was set
    void rowsChanged();                     // rows added, removed, re-ordered, re-filtered, opened, closed
    // Emitted first thing in post() (never suppressed): bound controls write the
    // text they hold into the edit buffer with setText(); a FieldValueError they
    // throw aborts the post and the row stays in edit.
    void updateRecord();

protected:
    void setState(DatasetState state);
    void setBofEof(bool bof, bool eof) { bof_ = bof; eof_ = eof; }
    void notifyCurrentChanged();
    void notifyFieldChanged(const QString& field);
    void notifyRowsChanged();
    static void runHooks(const std::vector<Hook>& hooks);

    QString filter_;
    bool filtered_ = false;
    std::vector<Hook> beforeInsert_, beforeEdit_, beforePost_, beforeDelete_, beforeCancel_;
    std::vector<Hook> afterPost_, afterDelete_;

private:
    QString name_;
    DatasetState state_ = DatasetState::Inactive;
    bool bof_ = true;
    bool eof_ = true;
    int disableCount_ = 0;
    bool pendingCurrent_ = false;
    bool pendingRows_ = false;
    bool pendingState_ = false;
};

} // namespace kelvane
