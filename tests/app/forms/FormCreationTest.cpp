/*
 * Creates forms by ranges of the program's order and looks them up by name, up to their
 * destruction.
 */
#include <gtest/gtest.h>

#include "gui/app/FormCreation.h"
#include "gui/kit/QtOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(FormCreation, CreatesExistingFormsOnceInTheirRuns) {
    test::TempProgDir dir;
    OperatorScope scope(GuiOperator());
    CreateForms(2, 4);
    EXPECT_EQ(FormByName("TMainForm"), nullptr);
    QWidget* box = FormByName("TTolvMsgDialog");
    ASSERT_NE(box, nullptr);
    // This range takes in the earlier 2 to 4, so the same pointer afterwards proves that the
    // existing form was kept.
    CreateForms(1, 64);
    EXPECT_NE(FormByName("TMainForm"), nullptr);
    EXPECT_EQ(FormByName("TTolvMsgDialog"), box);  // not made twice
    EXPECT_NE(FormByName("TPlasmaSetDialog"), nullptr);
    EXPECT_NE(FormByName("TAnaInLinDialog"), nullptr);  // the last of the order
    DestroyForms();
    EXPECT_EQ(FormByName("TMainForm"), nullptr);
}

}  // namespace
}  // namespace tolvex
