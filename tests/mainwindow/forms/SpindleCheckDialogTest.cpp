/*
 * Opens the spindle check window once for a found tool and once for none, and checks the enabled
 * buttons and the returned answer. The Show calls block while the window is up, so the callback
 * given to WhenModal beforehand reads the form and then dismisses it, and the expectations run
 * after the call returns.
 */
#include "gui/mainwindow/SpindleCheckDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "gui/kit/QtOperator.h"
#include "support/FormTest.h"
#include "mainwindow/supervision/SpindleCheck.h"

namespace tolvex {
namespace {

// The buttons the case offers; OK and the window check again.
TEST(SpindleCheckDialogForm, OffersTheCasesButtonsAndChecksAgainAfterOk) {
    test::FormTestState state;
    TSpindleCheckDialog form;
    OperatorScope scope(GuiOperator());
    const struct {
        const char* name;
        bool toolFound;
        std::function<void()> act;
    } cases[] = {
        {"ok, tool found", true, [&] { QTest::mouseClick(form.BitBtnOk, Qt::LeftButton); }},
        {"window, no tool", false, [&] { form.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool freeOn = false, emptyOn = false, setOn = false, ignoreOn = false;
        QString cover;
        test::WhenModal([&] {
            freeOn = form.SbtnToolFree->isEnabled();
            emptyOn = form.SbtnSetSpindleEmpty->isEnabled();
            setOn = form.SbtnSetToolInSpindle->isEnabled();
            ignoreOn = form.SbtnIgnoreSpinCheckErr->isEnabled();
            cover = form.SbtnMagControl->Caption();
            c.act();
        });
        EXPECT_EQ(c.toolFound ? ShowSpindleCheckToolFound() : ShowSpindleCheckNoTool(), SpindleCheckAgain);
        // Freeing and setting a tool need a found tool, declaring the spindle empty needs none;
        // ignoring is offered in both cases.
        EXPECT_EQ(freeOn, c.toolFound);
        EXPECT_EQ(setOn, c.toolFound);
        EXPECT_EQ(emptyOn, !c.toolFound);
        EXPECT_TRUE(ignoreOn);
        EXPECT_EQ(cover, QString::fromUtf8("Otevřít zásobník"));
    }
    // Looked up after the loop, so a line logged by either case is enough.
    EXPECT_TRUE(test::Logged("Sys:SpindleCheckDg Open"));
    EXPECT_TRUE(test::Logged("Usr:Ok"));
}

}  // namespace
}  // namespace tolvex
