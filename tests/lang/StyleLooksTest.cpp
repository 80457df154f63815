/*
 * Checks the pure lookups that turn a colour set and a control's applier into looks: button
 * frames, picture file names, label styles, and text and background colours. Each test fills a
 * local, zeroed TColourSet or a table of cases and compares what the lookup returns, so no widget
 * is created and the tests share no state.
 */
#include "lang/StyleLooks.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// The BtnBevel value alone decides the frame. At 0 the panel is flat with a border of 1; at 3 it
// is raised with a bevel of 3 and the border drops to 0, so the two are not drawn together here.
TEST(StyleLooks, TheButtonBevelGivesARaisedBevelOrAFlatPanelWithABorder) {
    TColourSet set{};
    PanelFrame flat = ButtonFrame(set);
    EXPECT_FALSE(flat.raised);
    EXPECT_EQ(flat.bevelWidth, 0);
    EXPECT_EQ(flat.borderWidth, 1);
    SetCsValue(set, CsField::BtnBevel, 3);
    PanelFrame raised = ButtonFrame(set);
    EXPECT_TRUE(raised.raised);
    EXPECT_EQ(raised.bevelWidth, 3);
    EXPECT_EQ(raised.borderWidth, 0);
}

// The OK row passes both a file and a size of 110x36 and still gets OkBtn88x33.bmp, so neither
// input counts there. For a plain Button a given file wins, and only an empty one lets the size
// build the name, as 63 and 63 give Btn63x63.bmp.
TEST(StyleLooks, PicturesAreNamedByTheApplierOrBySize) {
    const struct {
        Applier applier;
        int w, h;
        const char* file;
        const char* expected;
    } cases[] = {
        {Applier::OkButton, 110, 36, "Btn63x63.bmp", "OkBtn88x33.bmp"},
        {Applier::CancelButton, 110, 36, "", "CancelBtn88x33.bmp"},
        {Applier::Button, 63, 63, "", "Btn63x63.bmp"},
        {Applier::Button, 63, 63, "RepeatBtn138x33.bmp", "RepeatBtn138x33.bmp"},
        {Applier::JogButton, 33, 33, "", "Btn33x33.bmp"},
        {Applier::BackspaceButton, 88, 33, "", "BacksBtn88x33.bmp"},
        {Applier::DisplayPanel, 230, 55, "", "Display230x55.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureNameOf(c.applier, c.w, c.h, c.file), c.expected) << c.expected;
}

// The match is case-sensitive: "N/A" is a number label, while "n/a", the empty text and unknown
// words fall through to the error label.
TEST(StyleLooks, ReferenceStatesTakeTheirStyleByTheExactText) {
    const struct {
        const char* text;
        Applier expected;
    } cases[] = {
        {"N/A", Applier::NumLabel}, {"OK!", Applier::OkLabel}, {"n/a", Applier::ErrLabel},
        {"ok!", Applier::ErrLabel}, {"", Applier::ErrLabel},   {"Chyba", Applier::ErrLabel},
    };
    for (const auto& c : cases) EXPECT_EQ(RefStateApplier(c.text), c.expected) << c.text;
    EXPECT_EQ(LabelColourApplier(LabelColour::Number), Applier::NumLabel);
    EXPECT_EQ(LabelColourApplier(LabelColour::Ok), Applier::OkLabel);
    EXPECT_EQ(LabelColourApplier(LabelColour::Error), Applier::ErrLabel);
}

TEST(StyleLooks, LooksTakeTheirKeys) {
    // The keys get different colour numbers, so a look that reads the wrong key fails on its
    // value.
    TColourSet set{};
    SetCsValue(set, CsField::LabNumCol, 11);
    SetCsValue(set, CsField::LabNumBckCol, 12);
    SetCsValue(set, CsField::AxisValText1BckCol, 13);
    SetCsValue(set, CsField::AxisValText1GlobCol, 14);
    SetCsValue(set, CsField::CounterTextBold, 1);
    SetCsValue(set, CsField::EditInputBckCol, 15);
    SetCsValue(set, CsField::EditBckCol, 16);

    const ControlLook num = LookOf(Applier::NumLabel, set);
    EXPECT_EQ(num.text, 11);
    EXPECT_EQ(num.background, 12);
    EXPECT_EQ(num.bold, false);
    EXPECT_EQ(LookOf(Applier::AxisValueLabel, set, 1).text, 14);
    const ControlLook kind2 = LookOf(Applier::AxisValueLabel, set, 2);
    // Kind 2 leaves the text colour unset, where kind 1 takes 14, yet it still has the background
    // 13.
    EXPECT_FALSE(kind2.text.has_value());
    EXPECT_EQ(kind2.background, 13);
    EXPECT_EQ(LookOf(Applier::Counter, set).bold, true);  // its own flag, not LabNumBold
    EXPECT_EQ(LookOf(Applier::InputEdit, set).background, 15);
    EXPECT_EQ(LookOf(Applier::Edit, set).background, 16);
    EXPECT_EQ(LookOf(Applier::ComboBox, set).background, 16);
    EXPECT_FALSE(LookOf(Applier::DescLabel, set).background.has_value());
}

}  // namespace
}  // namespace tolvex
