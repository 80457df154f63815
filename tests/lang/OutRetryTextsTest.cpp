#include "lang/OutRetryTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lang/NamedTexts.h"

namespace tolvex {
namespace {

// Every caller of the retry dialog has its heading, each under its own key,
// and the language file's section replaces one by its key in any case.
TEST(OutRetryTexts, SixtyThreeHeadingsEachReplaceableByItsKey) {
    const auto& headings = OutRetryHeadings();
    EXPECT_EQ(headings.size(), 63u);
    std::set<std::string> keys;
    std::set<const std::string*> texts;
    for (const auto& [key, text] : headings) {
        keys.insert(key);
        texts.insert(text);
        EXPECT_FALSE(text->empty()) << key;
    }
    EXPECT_EQ(keys.size(), 63u);
    EXPECT_EQ(texts.size(), 63u);

    const std::string saved = StrOutIntCycleEnd;
    ApplyOutRetryTextLine("STROUTINTCYCLEEND", "Cycle end failed");
    EXPECT_EQ(StrOutIntCycleEnd, "Cycle end failed");
    ApplyOutRetryTextLine("StrOutIntNoSuchKey", "x");
    StrOutIntCycleEnd = saved;
    EXPECT_EQ(*StrOutIntMCtrl[9], "Chyba PLC kódu M99");
}

}  // namespace
}  // namespace tolvex
