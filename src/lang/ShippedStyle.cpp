/*
 * Supplies a complete colour set without needing a file on disk. The style is embedded as text in
 * the style file's own key=value form, and ReadStyleText turns it into a TColourSet the first time
 * ShippedColourSet is called. Later calls return that same object without parsing again, so a
 * built-in colour is changed by editing its line in the text.
 */
#include "lang/ShippedStyle.h"

#include "lang/StyleFile.h"

namespace tolvex {
namespace {

// The shipped style file's key lines as they stand there.
constexpr const char* kShippedStyle = R"( BtnImg=TRUE
 FormCol=3551275
 PanelCol=4735034
 PanelHlCol=7103066
 PanelShCol=2499102
 PanelBordWidth=1
 GrBoxCol=4274740
 GrBoxTextCol=7522536
 GrBoxBordCol=7103066
 GrBoxBold=TRUE
 GrBoxBordWidth=1
 StatbarCol=2893603
 StatbarTextCol=14210256
 StatbarBorderIn=1
 StatbarBorderOut=1
 LabNormCol=14210256
 LabNormBold=FALSE
 LabDescCol=13815240
 LabDescBold=FALSE
 LabAxisCol=4699135
 LabAxisBold=TRUE
 LabNumCol=10157180
 LabNumBckCol=1578000
 LabNumBold=TRUE
 LabInfoWarnTextCol=2105376
 LabInfoWarnBckCol=5100287
 LabInfoWarnTextBold=TRUE
 LabInfoTextCol=15525600
 LabInfoTextBold=FALSE
 LabInfoBckCol=9067823
 LabOkTextCol=6084188
 LabOkTextBold=TRUE
 LabErrTextCol=6053119
 LabErrTextBold=TRUE
 HelpTextCol=14867928
 HelpTextBold=FALSE
 HelpBckCol=2959138
 StateIdleCol=6084188
 StateWaitCol=5100287
 StateRunCol=4553471
 PrgbarValCol=16753981
 PrgbarBackCol=2235930
 PrgbarBordCol=7103066
 StateIdleInv=FALSE
 StateWaitInv=TRUE
 StateRunInv=TRUE
 GcodesTextDoneCol=9471871
 GcodesTextDoneBold=FALSE
 GcodesTextNextCol=16777215
 GcodesTextNextBold=TRUE
 GcodesBckCol=2235930
 ValFrameBckCol=1578000
 ValFramePenCol=7103066
 VertMnuItemsCol=13815240
 VertMnuItemsBold=TRUE
 VertMnuInactiveCol=8156011
 VertMnuInactiveBold=FALSE
 VertMnuBckCol=3551275
 VertMnuSelCol=16777215
 VertMnuSelBold=FALSE
 VertMnuSelBckCol=9067823
 TabsActiveTextCol=16777215
 TabsActiveTextBold=TRUE
 TabsActiveBckCol=4735034
 TabsOtherTextCol=11577504
 TabsOtherTextBold=FALSE
 TabsOtherBckCol=3551275
 TextNormCol=14210256
 TextNormBold=FALSE
 TextNormBckCol=3551275
 TextNotSetCol=4562943
 TextNotSetBold=FALSE
 TextInactiveCol=8156011
 TextInactiveBold=FALSE
 BtnCol=4735034
 BtnTextCol=15790320
 BtnTextBold=TRUE
 JogBtnCol=9067823
 JogBtnTextCol=16777215
 JogBtnTextBold=TRUE
 OkBtnCol=3308846
 OkBtnTextCol=16777215
 OkBtnTextBold=TRUE
 CancBtnCol=3816099
 CancBtnTextCol=16777215
 CancBtnTextBold=TRUE
 StatBarCol=2893603
 StatBarTextCol=14210256
 BtnBevel=0
 AxisValText1LocCol=10157180
 AxisValText1GlobCol=16764006
 AxisValText1BckCol=1578000
 AxisValText1Bold=TRUE
 CounterTextCol=5100287
 CounterTextBold=TRUE
 CounterBckCol=1578000
 CounterFrameCol=7103066
 IntrWarnShBrushOnCol=3161087
 IntrWarnShBrushOffCol=4735034
 IntrWarnShPenCol=2499102
 IntrWarnLabTextCol=16777215
 IntrWarnLabBckCol=3816099
 TabFixCol=4735034
 TabEditCol=2959138
 TabTextCol=14867928
 TabHiTextCol=16777215
 TabHiBckCol=9067823
 TabTextBold=FALSE
 EditTextCol=15790320
 EditBckCol=2959138
 EditInputBckCol=1578000
 EditBold=FALSE
)";

}  // namespace

// Every caller shares this one object; copy it before adjusting a colour.
const TColourSet& ShippedColourSet() {
    // The lambda runs once, and threads arriving during the first call wait for it. Nothing that
    // ReadStyleText calls may ask for ShippedColourSet, because re-entering a static's
    // initialisation is undefined behaviour.
    static const TColourSet set = [] {
        TColourSet s{};
        // StatbarCol and StatBarCol differ only in case and both hold 2893603; their text colours
        // both hold 14210256. Keep each pair equal, so the result does not depend on how the
        // reader treats case.
        ReadStyleText(kShippedStyle, s);
        return s;
    }();
    return set;
}

}  // namespace tolvex
