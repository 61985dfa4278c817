/*
 * Adds two companies through the fixture, then checks that they get distinct positive indexes and
 * are read back in name order without regard to case, by field names in any case.
 */
#include "DataFixture.h"

namespace kelvane::test {

using Smoke = DataFixture;

TEST_F(Smoke, AddsAndReadsBack)
{
    const int a = addCompany("Beta", "B1");
    const int b = addCompany("alpha", "A1");
    EXPECT_GE(a, 1);
    EXPECT_NE(a, b);
    tables->Company.first();
    EXPECT_EQ(tables->Company.value("company_name").toString(), "alpha");
    tables->Company.next();
    EXPECT_EQ(tables->Company.text("Company_Name"), "Beta");
    EXPECT_EQ(tables->Company.recordCount(), 2);
}

} // namespace kelvane::test
