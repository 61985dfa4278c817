#pragma once
// The pick dialogs' tests: the records fixture (a fresh database opened
// through the data module, the searching window, helpers that drive controls
// by their object names) with what the dialogs add: plain edits read and
// filled by name, and the running locale changed for one test.
#include "records/RecordsFixture.h"

#include <QLineEdit>
#include <QLocale>

namespace kelvane::test {

class DocumentsFixture : public RecordsFixture {
protected:
    static QString text(QWidget& form, const char* name) { return child<QLineEdit>(form, name)->text(); }
    static void setText(QWidget& form, const char* name, const QString& text)
    {
        child<QLineEdit>(form, name)->setText(text);
    }
    static bool visible(QWidget& form, const char* name) { return !child(form, name)->isHidden(); }
};

// Runs with another locale as the system's for its lifetime.
class LocaleSwitch {
public:
    explicit LocaleSwitch(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleSwitch() { QLocale::setDefault(saved_); }
    LocaleSwitch(const LocaleSwitch&) = delete;
    LocaleSwitch& operator=(const LocaleSwitch&) = delete;

private:
    QLocale saved_;
};

} // namespace kelvane::test
