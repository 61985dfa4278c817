// The index fields of the supplier, parts and supplier pick windows, with
// their labels, are shown only in development mode.
#include "records/TPartForm.h"
#include "records/TSelectSupplierForm.h"
#include "records/TSupplierForm.h"

#include "RecordsFixture.h"

#include <functional>

namespace kelvane::test {
namespace {

// One window to check: a factory that builds it over the fixture's context, and the object names
// of its index labels and edits.
struct IndexControls {
    std::function<std::unique_ptr<FormBase>(Context&)> make;
    std::vector<const char*> controls;
};

// Adapts each form's constructor to the common factory type, so one table can hold different form
// classes.
template <typename Form>
std::unique_ptr<FormBase> make(Context& context)
{
    return std::make_unique<Form>(context);
}

const IndexControls kWindows[] = {
    {make<TSupplierForm>, {"lbSupplierIndex", "dbedSupplierIndex"}},
    {make<TPartForm>, {"lbPartIndex", "dbedPartIndex", "lbSupplierIndex", "dbedSupplierIndex"}},
    {make<TSelectSupplierForm>, {"lbSupplierIndex", "dbedSupplierIndex"}},
};

class IndexFieldsTest : public RecordsFixture {
protected:
    // Builds and shows each window in turn and checks that every listed control's visibility
    // equals shown. The streamed names identify the window and control that failed, and each
    // window is destroyed at the end of its iteration.
    void expectIndexesShown(bool shown)
    {
        for (const IndexControls& window : kWindows) {
            std::unique_ptr<FormBase> form = window.make(ctx());
            form->showForm();
            for (const char* name : window.controls)
                EXPECT_EQ(child(*form, name)->isVisibleTo(form.get()), shown)
                    << form->objectName().toStdString() << "." << name;
        }
    }
};

// Runs the same checks with "/d" as the program arguments.
class IndexFieldsDevelopmentTest : public IndexFieldsTest {
protected:
    QStringList arguments() const override { return {"/d"}; }
};

TEST_F(IndexFieldsTest, HiddenOutsideDevelopmentMode)
{
    expectIndexesShown(false);
}

TEST_F(IndexFieldsDevelopmentTest, ShownInDevelopmentMode)
{
    expectIndexesShown(true);
}

} // namespace
} // namespace kelvane::test
