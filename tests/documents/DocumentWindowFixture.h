#pragma once
// A document window over a fresh database, with what the program gives it:
// the data module and the searching window (DocumentsFixture), the options
// (read from the test's own "config.ini") and the three pick dialogs. The
// dialogs are scripted through the Ui's modal handlers: a handler sets the
// dialog's results as a user's choice would and ends it with OK.
#include "DocumentsFixture.h"

#include "config/TOptions.h"
#include "documents/TDatesForm.h"
#include "documents/TSelectContactForm.h"
#include "documents/TSelectPartForm.h"
#include "widgets/DBGrid.h"

#include <memory>

namespace kelvane::test {

class DocumentWindowFixture : public DocumentsFixture {
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        writeFile(context.path(QStringLiteral("config.ini")), config());
        options = std::make_unique<TOptions>(context.context);
        selectPart = std::make_unique<TSelectPartForm>(context.context);
        selectContact = std::make_unique<TSelectContactForm>(context.context);
        dates = std::make_unique<TDatesForm>(context.context);
    }
    void TearDown() override
    {
        dates.reset();
        selectContact.reset();
        selectPart.reset();
        options.reset();
        DocumentsFixture::TearDown();
    }
    // The "config.ini" the options read at the start.
    virtual QByteArray config() const { return "[service]\nPreString=\"SV\"\nIndex=1\nDigits=4\n"; }

    using DocumentsFixture::press;
    // Clicks a button of the window's navigator.
    static void press(QWidget& form, NavButton button, const char* navigator = "DBNavigator")
    {
        DocumentsFixture::press(form, navigator, button);
    }
    // The user's choice in the part dialog.
    void pickPart(int part, int quantity, double price, double discount = 0)
    {
        ui().onModal(QStringLiteral("SelectPartForm"), [=](FormBase& form) {
            auto& dialog = static_cast<TSelectPartForm&>(form);
            dialog.SelectedPartIndex = part;
            dialog.SelectedQuantity = quantity;
            dialog.SelectedPrice = price;
            dialog.SelectedDiscount = discount;
            dialog.closeWith(ModalResult::Ok);
        });
    }
    // The user's choice in the contact dialog.
    void pickContact(const QString& name, const QString& telephone)
    {
        ui().onModal(QStringLiteral("SelectContactForm"), [=](FormBase& form) {
            auto& dialog = static_cast<TSelectContactForm&>(form);
            dialog.SelectedName = name;
            dialog.SelectedTelephone = telephone;
            dialog.closeWith(ModalResult::Ok);
        });
    }
    // The dates typed into the dates dialog; the prompt it was shown with is
    // kept in datesPrompts.
    void pickDates(const QDate& start, const QDate& end)
    {
        ui().onModal(QStringLiteral("DatesForm"), [=, this](FormBase& form) {
            auto& dialog = static_cast<TDatesForm&>(form);
            datesPrompts << dialog.Prompt;
            dialog.StartDate = start;
            dialog.EndDate = end;
            dialog.closeWith(ModalResult::Ok);
        });
    }
    // A dialog the user cancels.
    void cancelDialog(const char* objectName)
    {
        ui().onModal(QString::fromLatin1(objectName), [](FormBase& form) { form.closeWith(ModalResult::Cancel); });
    }

    std::unique_ptr<TOptions> options;
    std::unique_ptr<TSelectPartForm> selectPart;
    std::unique_ptr<TSelectContactForm> selectContact;
    std::unique_ptr<TDatesForm> dates;
    QStringList datesPrompts;
};

} // namespace kelvane::test
