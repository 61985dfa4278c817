#pragma once
// The services window over a small business: two companies with contacts, a
// supplier's parts, and services added as a test needs them.
#include "DocumentWindowFixture.h"

#include "documents/TServiceForm.h"

namespace kelvane::test {

class ServiceFixture : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        acme = addCompany(*tables, {.name = "Acme Heating", .address = "1 High St\r\nLeeds", .postCode = "LS1 1AA"});
        addContact(*tables, {.company = acme, .name = "Ann Smith", .telephone = "0113 496 0001"});
        addContact(*tables, {.company = acme, .name = "Bob Jones", .telephone = "0113 496 0002"});
        brook = addCompany(*tables, {.name = "Brook Farm", .address = "Brook Lane", .postCode = "WR10 3EH"});
        quiet = addCompany(*tables, {.name = "Quiet Mill", .postCode = "WR11 4PJ"}); // no contacts
        supplier = addSupplier(*tables, {.name = "Ferris Valves"});
        valve = addPart(*tables, {.number = "AB123", .description = "Gate valve", .supplier = supplier, .stock = 5});
        pump = addPart(*tables, {.number = "CP-6M", .description = "Circulating pump", .supplier = supplier, .stock = 1});
        form = std::make_unique<TServiceForm>(ctx());
    }
    void TearDown() override
    {
        form.reset();
        DocumentWindowFixture::TearDown();
    }

    // A service with the given next service date (none: empty).
    int addServiceDue(const QString& reference, int company, const QDate& next = {})
    {
        QVariantMap values{{"Reference_Number", reference}, {"Company_Index", company}};
        if (next.isValid())
            values.insert("Next_Service_Date", next);
        return addRow(tables->Services, values);
    }
    // Shows the window on the service with that index.
    void showOn(int service)
    {
        ASSERT_TRUE(tables->Services.locate("Service_Index", service));
        form->showForm();
    }
    int itemCount(int service)
    {
        return count(*tables, QStringLiteral("SELECT COUNT(*) FROM serviceitems WHERE Service_Index = %1").arg(service));
    }
    DBGrid& grid() { return *child<DBGrid>(*form, "DBPartsGrid"); }

    int acme = 0, brook = 0, quiet = 0, supplier = 0, valve = 0, pump = 0;
    std::unique_ptr<TServiceForm> form;
};

} // namespace kelvane::test
