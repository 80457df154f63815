#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The colour set of a visual style: 110 values kept in 108 four-byte slots,
// laid out as the style's record always was (a flag takes one byte; the three
// state-inversion flags share one slot). Glob begins with the active set.
constexpr int ColourSetSize = 108;
using TColourSet = std::array<int32_t, ColourSetSize>;

// The values in the order of the record, named by their style-file keys.
enum class CsField : uint8_t {
    BtnImg = 1, FormCol, PanelCol, PanelHlCol, PanelShCol, PanelBordWidth, GrBoxCol, GrBoxTextCol,
    GrBoxBold, GrBoxBordCol, GrBoxBordWidth, StatbarCol, StatbarTextCol, StatbarBorderIn,
    StatbarBorderOut, LabNormCol, LabNormBold, LabDescCol, LabDescBold, LabAxisCol, LabAxisBold,
    LabOkTextCol, LabOkTextBold, LabErrTextCol, LabErrTextBold, TextNormCol, TextNormBold,
    TextNormBckCol, TextNotSetCol, TextNotSetBold, TextInactiveCol, TextInactiveBold, LabNumCol,
    LabNumBold, LabNumBckCol, LabInfoWarnTextCol, LabInfoWarnTextBold, LabInfoWarnBckCol,
    LabInfoTextCol, LabInfoTextBold, LabInfoBckCol, StateIdleCol, StateWaitCol, StateRunCol,
    StateIdleInv, StateWaitInv, StateRunInv, HelpTextCol, HelpTextBold, HelpBckCol, ValFrameBckCol,
    ValFramePenCol, VertMnuItemsCol, VertMnuItemsBold, VertMnuBckCol, VertMnuSelCol, VertMnuSelBold,
    VertMnuSelBckCol, VertMnuInactiveCol, VertMnuInactiveBold, BtnCol, BtnBevel, BtnTextCol,
    BtnTextBold, OkBtnCol, OkBtnTextCol, OkBtnTextBold, CancBtnCol, CancBtnTextCol, CancBtnTextBold,
    JogBtnCol, JogBtnTextCol, JogBtnTextBold, TabsActiveTextCol, TabsActiveBckCol, TabsActiveTextBold,
    TabsOtherTextCol, TabsOtherBckCol, TabsOtherTextBold, AxisValText1LocCol, AxisValText1GlobCol,
    AxisValText1BckCol, AxisValText1Bold, CounterTextCol, CounterTextBold, CounterBckCol,
    CounterFrameCol, GcodesTextDoneCol, GcodesTextDoneBold, GcodesTextNextCol, GcodesTextNextBold,
    GcodesBckCol, IntrWarnShBrushOnCol, IntrWarnShBrushOffCol, IntrWarnShPenCol, IntrWarnLabTextCol,
    IntrWarnLabBckCol, TabFixCol, TabEditCol, TabTextCol, TabHiTextCol, TabHiBckCol, TabTextBold,
    EditTextCol, EditBckCol, EditInputBckCol, EditBold, PrgbarValCol, PrgbarBackCol, PrgbarBordCol,
};
constexpr int ColourFieldCount = 110;

// colour: a Windows colour (0x00BBGGRR, or a system colour with the top bit
// set); flag: one byte 0/1; width: pixels; byte: the group-box frame width.
enum class CsKind : uint8_t { Colour, Flag, Width, Byte };
CsKind KindOf(CsField field);

// The value of a field: a colour or width as stored, a flag or the byte as
// its byte (0..255).
int32_t CsValue(const TColourSet& set, CsField field);
// Stores a value; a flag or the byte keeps only the low 8 bits and leaves
// the other bytes of its slot alone.
void SetCsValue(TColourSet& set, CsField field, int32_t value);
inline bool CsFlag(const TColourSet& set, CsField field) { return CsValue(set, field) != 0; }

// The style file's 112 key lines in their order: the key and its field
// ("StatBarCol" and "StatBarTextCol" are second keys of fields 12 and 13).
struct StyleKey {
    const char* key;
    CsField field;
};
constexpr int StyleKeyCount = 112;
const std::array<StyleKey, StyleKeyCount>& StyleKeys();
// The key of a field as the style page and the entries name it.
const char* KeyName(CsField field);

// The set as one line of 108 decimal slots, and back (false, set unchanged,
// for a text that is not such a line): how the core hands a set to the forms.
std::string ColourSetToText(const TColourSet& set);
bool ColourSetFromText(const std::string& text, TColourSet& set);

}  // namespace tolvex
