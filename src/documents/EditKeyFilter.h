#pragma once
// Key filters of the pick dialogs' plain edits. A typed character that the
// edit's rule refuses is dropped with the exclamation beep; the backspace, keys
// that type nothing (arrows, Delete, Enter, Tab) and shortcuts with Ctrl or Alt
// pass as usual.
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace kelvane {

class Ui;

class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    // Whether the character may be typed into an edit holding the text.
    using Rule = std::function<bool(QChar typed, const QString& text)>;

    // Installs itself on the edit, which owns it.
    EditKeyFilter(QLineEdit& edit, Ui& ui, Rule accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit_;
    Ui& ui_;
    Rule accepts_;
};

// IntKeyPress: the digits "0" to "9" and the backspace.
bool IntKeyPress(QChar typed, const QString& text);
// DateKeyPress: the digits, the backspace and the characters of the date
// separator.
bool DateKeyPress(QChar typed, const QString& dateSeparator);

// Typed letters come out as capitals (the edit owns the validator).
void MakeUpperCaseEdit(QLineEdit& edit);

} // namespace kelvane
