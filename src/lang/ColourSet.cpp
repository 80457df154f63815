/*
 * Reads and writes single values of a packed colour set, and turns a whole set into a line of text
 * and back. A field goes through PlaceOf for its slot and byte and through KindOf for how much of
 * the slot it uses; KindOf in turn relies on KeyName and the key table. CsValue and SetCsValue use
 * both in the same way, so one reads back what the other stored. The text functions pass over the
 * fields and work on raw slots. The caller owns the set; the code here keeps no changing state.
 */
#include "lang/ColourSet.h"

#include <charconv>

namespace tolvex {
namespace {

using F = CsField;

int Index(F field) { return static_cast<int>(field); }

// Slot and byte of a field. Every value starts a slot of its own, except the
// three state-inversion flags, which follow each other as bytes 0..2 of one.
struct Place {
    int slot;
    int byte;
};
// Field numbers start at 1 and slots at 0, so FormCol (2) gets slot 1. The flags 45, 46 and 47
// share slot 44 as bytes 0, 1 and 2. That saves two slots, so HelpTextCol (48) gets slot 45 and
// the last field (110) gets slot 107, the end of the array. A field put into the middle of CsField
// would move the later slots, and sets already written as text would then be read wrongly.
Place PlaceOf(F field) {
    const int n = Index(field);
    if (n < Index(F::StateIdleInv)) return {n - 1, 0};
    if (n <= Index(F::StateRunInv)) return {Index(F::StateIdleInv) - 1, n - Index(F::StateIdleInv)};
    return {n - 3, 0};
}

// The row order is not that of CsField: GrBoxBordCol stands before GrBoxBold here but after it in
// the enum, so a row's index says nothing about the field number. The StatbarCol and
// StatbarTextCol rows must stay ahead of StatBarCol and StatBarTextCol, because KeyName returns
// the first match.
const std::array<StyleKey, StyleKeyCount> kKeys = {{
    {"BtnImg", F::BtnImg}, {"FormCol", F::FormCol}, {"PanelCol", F::PanelCol},
    {"PanelHlCol", F::PanelHlCol}, {"PanelShCol", F::PanelShCol}, {"PanelBordWidth", F::PanelBordWidth},
    {"GrBoxCol", F::GrBoxCol}, {"GrBoxTextCol", F::GrBoxTextCol}, {"GrBoxBordCol", F::GrBoxBordCol},
    {"GrBoxBold", F::GrBoxBold}, {"GrBoxBordWidth", F::GrBoxBordWidth}, {"StatbarCol", F::StatbarCol},
    {"StatbarTextCol", F::StatbarTextCol}, {"StatbarBorderIn", F::StatbarBorderIn},
    {"StatbarBorderOut", F::StatbarBorderOut}, {"LabNormCol", F::LabNormCol}, {"LabNormBold", F::LabNormBold},
    {"LabDescCol", F::LabDescCol}, {"LabDescBold", F::LabDescBold}, {"LabAxisCol", F::LabAxisCol},
    {"LabAxisBold", F::LabAxisBold}, {"LabNumCol", F::LabNumCol}, {"LabNumBckCol", F::LabNumBckCol},
    {"LabNumBold", F::LabNumBold}, {"LabInfoWarnTextCol", F::LabInfoWarnTextCol},
    {"LabInfoWarnBckCol", F::LabInfoWarnBckCol}, {"LabInfoWarnTextBold", F::LabInfoWarnTextBold},
    {"LabInfoTextCol", F::LabInfoTextCol}, {"LabInfoTextBold", F::LabInfoTextBold},
    {"LabInfoBckCol", F::LabInfoBckCol}, {"LabOkTextCol", F::LabOkTextCol}, {"LabOkTextBold", F::LabOkTextBold},
    {"LabErrTextCol", F::LabErrTextCol}, {"LabErrTextBold", F::LabErrTextBold}, {"HelpTextCol", F::HelpTextCol},
    {"HelpTextBold", F::HelpTextBold}, {"HelpBckCol", F::HelpBckCol}, {"StateIdleCol", F::StateIdleCol},
    {"StateWaitCol", F::StateWaitCol}, {"StateRunCol", F::StateRunCol}, {"PrgbarValCol", F::PrgbarValCol},
    {"PrgbarBackCol", F::PrgbarBackCol}, {"PrgbarBordCol", F::PrgbarBordCol}, {"StateIdleInv", F::StateIdleInv},
    {"StateWaitInv", F::StateWaitInv}, {"StateRunInv", F::StateRunInv},
    {"GcodesTextDoneCol", F::GcodesTextDoneCol}, {"GcodesTextDoneBold", F::GcodesTextDoneBold},
    {"GcodesTextNextCol", F::GcodesTextNextCol}, {"GcodesTextNextBold", F::GcodesTextNextBold},
    {"GcodesBckCol", F::GcodesBckCol}, {"ValFrameBckCol", F::ValFrameBckCol},
    {"ValFramePenCol", F::ValFramePenCol}, {"VertMnuItemsCol", F::VertMnuItemsCol},
    {"VertMnuItemsBold", F::VertMnuItemsBold}, {"VertMnuInactiveCol", F::VertMnuInactiveCol},
    {"VertMnuInactiveBold", F::VertMnuInactiveBold}, {"VertMnuBckCol", F::VertMnuBckCol},
    {"VertMnuSelCol", F::VertMnuSelCol}, {"VertMnuSelBold", F::VertMnuSelBold},
    {"VertMnuSelBckCol", F::VertMnuSelBckCol}, {"TabsActiveTextCol", F::TabsActiveTextCol},
    {"TabsActiveTextBold", F::TabsActiveTextBold}, {"TabsActiveBckCol", F::TabsActiveBckCol},
    {"TabsOtherTextCol", F::TabsOtherTextCol}, {"TabsOtherTextBold", F::TabsOtherTextBold},
    {"TabsOtherBckCol", F::TabsOtherBckCol}, {"TextNormCol", F::TextNormCol}, {"TextNormBold", F::TextNormBold},
    {"TextNormBckCol", F::TextNormBckCol}, {"TextNotSetCol", F::TextNotSetCol},
    {"TextNotSetBold", F::TextNotSetBold}, {"TextInactiveCol", F::TextInactiveCol},
    {"TextInactiveBold", F::TextInactiveBold}, {"BtnCol", F::BtnCol}, {"BtnTextCol", F::BtnTextCol},
    {"BtnTextBold", F::BtnTextBold}, {"JogBtnCol", F::JogBtnCol}, {"JogBtnTextCol", F::JogBtnTextCol},
    {"JogBtnTextBold", F::JogBtnTextBold}, {"OkBtnCol", F::OkBtnCol}, {"OkBtnTextCol", F::OkBtnTextCol},
    {"OkBtnTextBold", F::OkBtnTextBold}, {"CancBtnCol", F::CancBtnCol}, {"CancBtnTextCol", F::CancBtnTextCol},
    {"CancBtnTextBold", F::CancBtnTextBold}, {"StatBarCol", F::StatbarCol}, {"StatBarTextCol", F::StatbarTextCol},
    {"BtnBevel", F::BtnBevel}, {"AxisValText1LocCol", F::AxisValText1LocCol},
    {"AxisValText1GlobCol", F::AxisValText1GlobCol}, {"AxisValText1BckCol", F::AxisValText1BckCol},
    {"AxisValText1Bold", F::AxisValText1Bold}, {"CounterTextCol", F::CounterTextCol},
    {"CounterTextBold", F::CounterTextBold}, {"CounterBckCol", F::CounterBckCol},
    {"CounterFrameCol", F::CounterFrameCol}, {"IntrWarnShBrushOnCol", F::IntrWarnShBrushOnCol},
    {"IntrWarnShBrushOffCol", F::IntrWarnShBrushOffCol}, {"IntrWarnShPenCol", F::IntrWarnShPenCol},
    {"IntrWarnLabTextCol", F::IntrWarnLabTextCol}, {"IntrWarnLabBckCol", F::IntrWarnLabBckCol},
    {"TabFixCol", F::TabFixCol}, {"TabEditCol", F::TabEditCol}, {"TabTextCol", F::TabTextCol},
    {"TabHiTextCol", F::TabHiTextCol}, {"TabHiBckCol", F::TabHiBckCol}, {"TabTextBold", F::TabTextBold},
    {"EditTextCol", F::EditTextCol}, {"EditBckCol", F::EditBckCol}, {"EditInputBckCol", F::EditInputBckCol},
    {"EditBold", F::EditBold},
}};

}  // namespace

// Kinds that the key does not tell are listed by field; the rest are flags if their key ends in
// "Bold" and colours if not. Renaming a key can therefore change how its value is stored.
CsKind KindOf(CsField field) {
    switch (field) {
    case F::PanelBordWidth:
    case F::StatbarBorderIn:
    case F::StatbarBorderOut:
    case F::BtnBevel:
        return CsKind::Width;
    case F::GrBoxBordWidth:
        return CsKind::Byte;
    case F::BtnImg:
    case F::StateIdleInv:
    case F::StateWaitInv:
    case F::StateRunInv:
        return CsKind::Flag;
    default: {
        // The size test keeps the subtraction from wrapping below zero for a short key, such as
        // the empty one KeyName gives for a field without a row; that field counts as a colour.
        const std::string key = KeyName(field);
        return key.size() > 4 && key.compare(key.size() - 4, 4, "Bold") == 0 ? CsKind::Flag : CsKind::Colour;
    }
    }
}

int32_t CsValue(const TColourSet& set, CsField field) {
    const Place p = PlaceOf(field);
    const uint32_t slot = static_cast<uint32_t>(set[static_cast<size_t>(p.slot)]);
    const CsKind kind = KindOf(field);
    if (kind == CsKind::Colour || kind == CsKind::Width) return static_cast<int32_t>(slot);
    // For StateWaitInv (byte 1) a slot of 0x00010100 shifted right by 8 is 0x0101, and the mask
    // leaves 1.
    return static_cast<int32_t>((slot >> (8 * p.byte)) & 0xFF);
}

void SetCsValue(TColourSet& set, CsField field, int32_t value) {
    const Place p = PlaceOf(field);
    int32_t& slot = set[static_cast<size_t>(p.slot)];
    const CsKind kind = KindOf(field);
    if (kind == CsKind::Colour || kind == CsKind::Width) {
        slot = value;
        return;
    }
    // Setting StateWaitInv to 1 in a slot of 0x00010001 uses the mask 0x0000FF00 and the byte
    // 0x00000100, and the slot becomes 0x00010101. A value of 256 would store 0.
    const uint32_t mask = 0xFFu << (8 * p.byte);
    const uint32_t byte = (static_cast<uint32_t>(value) & 0xFF) << (8 * p.byte);
    slot = static_cast<int32_t>((static_cast<uint32_t>(slot) & ~mask) | byte);
}

const std::array<StyleKey, StyleKeyCount>& StyleKeys() { return kKeys; }

const char* KeyName(CsField field) {
    for (const StyleKey& k : kKeys)
        if (k.field == field) return k.key;
    return "";
}

std::string ColourSetToText(const TColourSet& set) {
    std::string text;
    for (int32_t v : set) {
        if (!text.empty()) text += ' ';
        text += std::to_string(v);
    }
    return text;
}

bool ColourSetFromText(const std::string& text, TColourSet& set) {
    // Parsed into a local set first, so a line that fails halfway leaves the caller's set as it
    // was.
    TColourSet read{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (size_t i = 0; i < read.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != ' ') return false;
            ++p;
        }
        // from_chars skips no blanks, so a second space between numbers fails. It takes a minus
        // sign, which system colours need: 0x8000000F is written as -2147483633. A number outside
        // int32_t fails too.
        auto [next, ec] = std::from_chars(p, end, read[i]);
        if (ec != std::errc()) return false;
        p = next;
    }
    // Refuses text after the last slot, even a trailing space or line end.
    if (p != end) return false;
    set = read;
    return true;
}

}  // namespace tolvex
