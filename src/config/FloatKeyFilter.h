#pragma once
// The number key filter of the options window's number edits (FloatKeyPress): a
// typed character is taken when it is a digit or the backspace, or a "." while
// the edit holds no "." yet. Any other character is dropped with the
// exclamation beep. Keys that type nothing (arrows, Delete, Enter, Tab) and
// shortcuts with Ctrl or Alt pass as usual.
#include <QObject>

class QLineEdit;

namespace kelvane {

class Ui;

class FloatKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the edit, which owns it.
    FloatKeyFilter(QLineEdit& edit, Ui& ui);

    // Whether the character may be typed into an edit holding the text.
    static bool accepts(QChar typed, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit_;
    Ui& ui_;
};

} // namespace kelvane
