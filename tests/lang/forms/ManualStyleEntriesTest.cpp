#include <QLabel>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "config/AxisAType.h"
#include "config/Glob.h"
#include "gui/kit/PictureButton.h"
#include "lang/StyleEntries.h"
#include "lang/StyleFile.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "gui/machine/UsePosDialog.h"
#include "gui/manual/DrillDialog.h"
#include "gui/manual/DrillParamDialog.h"
#include "gui/manual/JogDialog.h"
#include "gui/manual/MpgDialog.h"
#include "gui/manual/MpgRefBodSet.h"
#include "gui/manual/RefBodDialog.h"
#include "gui/manual/RefQuestDialog.h"
#include "gui/probe/CalProbeDialog.h"
#include "gui/probe/Probe1ParamDialog.h"
#include "gui/probe/Probe3ParamDialog.h"
#include "gui/probe/Probe4ParamDialog.h"
#include "gui/probe/ProbeDialog.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

template <class T>
std::unique_ptr<QWidget> Make() {
    return std::make_unique<T>();
}

// The manual-operation and probing forms, each with its entry.
const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> kForms[] = {
    {"TCalProbeDialog", Make<TCalProbeDialog>},       {"TJogDialog", Make<TJogDialog>},
    {"TProbeDialog", Make<TProbeDialog>},             {"TProbe1ParamDialog", Make<TProbe1ParamDialog>},
    {"TProbe3ParamDialog", Make<TProbe3ParamDialog>}, {"TProbe4ParamDialog", Make<TProbe4ParamDialog>},
    {"TDrillDialog", Make<TDrillDialog>},             {"TDrillParamDialog", Make<TDrillParamDialog>},
    {"TMpgRefBodSet", Make<TMpgRefBodSet>},           {"TMpg", Make<TMpg>},
    {"TRefBodDialog", Make<TRefBodDialog>},           {"TRefQuestDialog", Make<TRefQuestDialog>},
    {"TUsePosDialog", Make<TUsePosDialog>},
};

// The shipped style, read from the program's data folder.
class ManualStyle : public testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("TOLVEX_TEST_DATA");
        ASSERT_TRUE(data);
        Glob.ProgDir = std::string(data) + "/";
        Glob.GuiStyle = "dezazaverazir";
        ReadStyleFile(Glob.ProgDir + "Img/dezazaverazir.ysf", set);
        ASSERT_NE(CsValue(set, CsField::FormCol), 0);
        Glob.ColourSet = set;
        SetCsValue(set, CsField::TextInactiveCol, 0x808080);
        SetCsValue(set, CsField::LabAxisCol, 0xFF00FF);
        SetCsValue(set, CsField::AxisValText1GlobCol, 0x00FF00);
        SetCsValue(set, CsField::BtnTextCol, 0x0000FF);
        SetCsValue(set, CsField::LabDescCol, 0x00FFFF);
    }
    void TearDown() override { ForgetAppliedStyle(); }

    std::unique_ptr<QWidget> Styled(const char* className) {
        for (const auto& [name, make] : kForms)
            if (std::string(name) == className) {
                std::unique_ptr<QWidget> form = make();
                StyleFormPiece(form.get(), FormClassName(form.get()), 1, set);
                return form;
            }
        return nullptr;
    }

    test::FormTestState state;
    TColourSet set{};
};

QColor Text(const QWidget* form, const char* name) {
    const auto* w = form->findChild<QWidget*>(name);
    return w ? w->palette().color(QPalette::WindowText) : QColor();
}

// The walk finds a control by its name in any case: no two controls of a
// form may share a name that way, or the lookup could take the other one.
TEST_F(ManualStyle, NoTwoControlsOfAFormDifferOnlyInCase) {
    for (const auto& [name, make] : kForms) {
        std::unique_ptr<QWidget> form = make();
        EXPECT_EQ(test::NamesDifferingOnlyInCase(*form), std::vector<std::string>{}) << name;
    }
}

// Every form is its entry's class, and every control, picture holder and
// caption its entry names is on it; no picture the entries load is missing
// from the shipped style.
TEST_F(ManualStyle, EveryFormHasEveryControlItsEntryNames) {
    EXPECT_EQ(ManualDialogEntries().size(), std::size(kForms));
    for (const auto& [name, make] : kForms) {
        std::unique_ptr<QWidget> form = make();
        EXPECT_EQ(FormClassName(form.get()), name);
        const FormEntry* entry = FindFormEntry(name, 1);
        ASSERT_TRUE(entry) << name;
        StyleFormByEntry(form.get(), *entry, set);
    }
    for (const std::string& line : test::SysLines()) ADD_FAILURE() << line;
}

// The jog panel's A caption keeps the axis style whatever the A axis type;
// on the probe, drilling and hand-wheel panels it turns inactive while the A
// axis follows another.
TEST_F(ManualStyle, TheACaptionsByTheAxisType) {
    const std::pair<const char*, const char*> captions[] = {
        {"TJogDialog", "LabJogAChar"}, {"TProbeDialog", "LabProbeAChar"},
        {"TDrillDialog", "LabDrillAChar"}, {"TMpg", "LabMpgAchar"}};
    const QColor axis = QtColour(0xFF00FF), inactive = QtColour(0x808080);
    for (const int type : {AxisAFollowsY, AxisAOwn}) {
        Glob.AxisAType = type;
        for (const auto& [form, caption] : captions) {
            const std::unique_ptr<QWidget> f = Styled(form);
            const bool jog = std::string(form) == "TJogDialog";
            EXPECT_EQ(Text(f.get(), caption), type == AxisAOwn || jog ? axis : inactive) << form << " " << type;
        }
    }
}

// Of the drilling panel's A items only the caption, the unit and the panel
// follow the axis type: the A position keeps the live-value style.
TEST_F(ManualStyle, TheDrillingAPositionKeepsTheLiveValueStyle) {
    Glob.AxisAType = AxisAFollowsY;
    const std::unique_ptr<QWidget> drill = Styled("TDrillDialog");
    EXPECT_EQ(Text(drill.get(), "DrillPosA"), QtColour(0x00FF00));
    EXPECT_EQ(Text(drill.get(), "LabDrillPosAUnit"), QtColour(0x808080));
    const auto* panel = drill->findChild<QWidget*>("DrillPanelPosA");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->palette().color(QPalette::Window), QtColour(0x808080));
}

// The captions of the probing dialogs' buttons take the button colours; the
// descriptions beside them the description colours.
TEST_F(ManualStyle, ButtonCaptionsOfTheProbingDialogsTakeTheButtonColours) {
    for (const char* form : {"TProbe1ParamDialog", "TProbe3ParamDialog", "TProbe4ParamDialog"}) {
        const std::unique_ptr<QWidget> f = Styled(form);
        for (const char* caption : {"LabMeaX", "LabMeaZ", "LabSafeTransfer", "LabRapidTransfer"})
            EXPECT_EQ(Text(f.get(), caption), QtColour(0x0000FF)) << form << " " << caption;
        EXPECT_EQ(Text(f.get(), "LabDepth"), QtColour(0x00FFFF)) << form;
    }
}

// Button pictures, display backgrounds and the parameter dialogs' pictures
// come from the style's folder.
TEST_F(ManualStyle, PicturesOfButtonsDisplaysAndParameterDialogsLoad) {
    const std::pair<const char*, const char*> holders[] = {
        {"TJogDialog", "ImgXplus"},       {"TJogDialog", "ImgX"},           {"TProbeDialog", "ImgProbe1"},
        {"TProbe1ParamDialog", "ImgProbeCorner"}, {"TProbe4ParamDialog", "ImgProbe"}, {"TDrillDialog", "ImgDrill4"},
        {"TMpgRefBodSet", "ImgWpUp"},     {"TMpg", "ImgStep"},              {"TRefBodDialog", "ImgRefTab"},
        {"TRefBodDialog", "ImgStop"},     {"TUsePosDialog", "ImgAminusIp3"}, {"TCalProbeDialog", "ImgOk"}};
    for (const auto& [form, holder] : holders) {
        const std::unique_ptr<QWidget> f = Styled(form);
        const auto* picture = f->findChild<QLabel*>(holder);
        ASSERT_TRUE(picture) << form << " " << holder;
        EXPECT_FALSE(picture->pixmap().isNull()) << form << " " << holder;
    }
}

}  // namespace
}  // namespace tolvex
