// Every parameter value the PLC editor's grid stores, typed as the operator
// types it (the cell opened by a double-click, the keys, another page), is
// what the PLC file's reader reads back, or is refused with a box that names
// the parameter.
#include <QTest>
#include <gtest/gtest.h>

#include "base/TextHelpers.h"
#include "config/records/PlcRecord.h"
#include "gui/settings/PlcEditorPage.h"
#include "plc/PlcCfgFile.h"
#include "support/AcceptingOperator.h"
#include "support/FormTest.h"
#include "support/GridTyping.h"
#include "support/TempProgDir.h"
#include "support/TypedEntries.h"

namespace tolvex {
namespace {

using test::kTypedEntries;

TEST(PlcParamEntries, EveryValueTypedIsWhatThePlcFileReadsBack) {
    test::FormTestState state;
    const TRPlc saved = RPlc;
    test::TempProgDir dir;
    test::AcceptingOperator op;
    OperatorScope scope(op);
    TPlcEditorPage page;
    page.resize(900, 600);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const int params = page.PageControlPlc->indexOf(page.StrGridPlcPar->parentWidget());
    ASSERT_GE(params, 0);
    std::vector<std::string> faults;
    for (const char* entry : kTypedEntries) {
        const std::string field = std::string("P5 \"") + entry + "\"";
        RPlc = TRPlc{};
        // One event, the list's last, as a file the reader brings back whole.
        RPlc.EventNames = {kPlcLastEventName};
        RPlc.EventBodies.assign(1, std::string());
        RPlc.EventProps.assign(1, TPlcEventProps{});
        RPlc.EventCount = 1;
        RPlc.SelectedEvent = -1;
        const std::string before = "2.5";
        RPlc.ParamValues[5] = before;
        page.ShowPage();
        page.PageControlPlc->setCurrentIndex(params);
        op.texts.clear();
        bool typed = false;
        if (*entry) {
            typed = test::TypeIntoCell(page.StrGridPlcPar, 4, 1, entry, test::OpenCell::DoubleClick);
        } else {
            test::TypeIntoCell(page.StrGridPlcPar, 4, 1, "9", test::OpenCell::DoubleClick);
            auto* editor = qobject_cast<QLineEdit*>(test::KeyTaker(page.StrGridPlcPar));
            if (editor) QTest::keyClick(editor, Qt::Key_Backspace);
            typed = editor && editor->text().isEmpty();
        }
        ASSERT_TRUE(typed) << field;
        page.PageControlPlc->setCurrentIndex(params == 0 ? 1 : 0);
        const std::string stored = RPlc.ParamValues[5];
        const bool named = !op.texts.empty() && op.texts[0].find("P5") != std::string::npos;
        if (stored == before && !named) faults.push_back(field + ": refused without a word");
        if (stored != before && Trim(stored) != Trim(entry)) faults.push_back(field + ": typed, stored " + stored);
        if (stored == before) continue;

        op.texts.clear();
        SavePlcCfg("typed.plc");
        RPlc.ParamValues[5] = "7";
        LoadPlcCfg("typed.plc");
        for (const std::string& told : op.texts) faults.push_back(field + ": told " + told);
        if (Trim(RPlc.ParamValues[5]) != Trim(stored))
            faults.push_back(field + ": stored \"" + stored + "\", read back \"" + RPlc.ParamValues[5] + "\"");
    }
    RPlc = saved;
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace tolvex
