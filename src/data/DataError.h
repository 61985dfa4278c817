#pragma once
// The errors of the table store.
#include <QString>
#include <stdexcept>

namespace kelvane {

// A failure of the table store: SQLite's error (code and message with the SQL),
// or a misuse such as posting a dataset that is not being edited.
class StoreError : public std::runtime_error {
public:
    StoreError(int code, const QString& message, const QString& sql = {})
        : std::runtime_error(message.toStdString()), code_(code), message_(message), sql_(sql) {}
    int code() const { return code_; }
    QString message() const { return message_; }
    QString sql() const { return sql_; }

private:
    int code_;
    QString message_;
    QString sql_;
};

// A value that does not fit its field's type (letters in a price, a stock figure
// that is not a whole number). message() is fit to show to the user.
class FieldValueError : public StoreError {
public:
    FieldValueError(const QString& field, const QString& message)
        : StoreError(0, message), field_(field) {}
    QString field() const { return field_; }

private:
    QString field_;
};

// Thrown by a before-hook to cancel the operation silently.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

} // namespace kelvane
