/*
 * Routes each language file line to whatever takes its section. ApplySectionLine looks the section
 * up in kSections, feeds the three numbered tables itself and then calls the appliers that
 * RegisterLanguageSection stored under the same index. Appliers have to be registered before the
 * lines come, since no line is kept for later.
 */
#include "lang/LanguageSections.h"

#include <array>
#include <utility>
#include <vector>

#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "lang/DioFuncNames.h"
#include "lang/LanguageLines.h"
#include "lang/MStatNames.h"

namespace tolvex {
namespace {

// The list must fill all LanguageSectionCount entries: a missing one would be a null pointer that
// SectionIndex tries to make a string of.
constexpr std::array<const char*, LanguageSectionCount> kSections = {
    "[AtcRetryDg]",     "[CfgManDg]",       "[CtrlInputCheckDg]", "[ConfirmDg]",      "[CorrectionDg]",
    "[DrillDg]",        "[DrillParamDg]",   "[DxfInDg]",          "[EditGcodeDg]",    "[EndDg]",
    "[GenParDg]",       "[YarvilConfigDg]", "[YarvilIntrDg]",     "[HPInputDg]",      "[IgnoreDg]",
    "[JoblistDg]",      "[JogDg]",          "[NewJobDg]",         "[LengthDg]",       "[LocalDg]",
    "[MainForm]",       "[MessageDg]",      "[MpgDg]",            "[MpgRefBodSetDg]", "[NotesDg]",
    "[NewToolDg]",      "[OutRetryDg]",     "[PlcEventPropDg]",   "[RefBodDg]",       "[StatsDg]",
    "[TimeDg]",         "[ToolDg]",         "[ToolMagDg]",        "[ViewDg]",         "[MStats]",
    "[Messages]",       "[DIoFuncList]",
};

std::array<std::vector<LanguageApplier>, LanguageSectionCount>& Registered() {
    static std::array<std::vector<LanguageApplier>, LanguageSectionCount> appliers;
    return appliers;
}

int SectionIndex(const std::string& section) {
    const std::string wanted = UpperCaseStr(section);
    for (int i = 0; i < LanguageSectionCount; ++i)
        if (UpperCaseStr(kSections[static_cast<size_t>(i)]) == wanted) return i;
    return -1;
}

// Looked up by name, so these stay right when kSections is reordered.
const int kMStats = SectionIndex("[MStats]");
const int kMessages = SectionIndex("[Messages]");
const int kDioFuncs = SectionIndex("[DIoFuncList]");

}  // namespace

const char* LanguageSectionName(int index) {
    return index >= 0 && index < LanguageSectionCount ? kSections[static_cast<size_t>(index)] : "";
}

bool RegisterLanguageSection(const std::string& section, LanguageApplier applier) {
    const int i = SectionIndex(section);
    // An empty function is refused here because calling it later would throw.
    if (i < 0 || !applier) return false;
    Registered()[static_cast<size_t>(i)].push_back(std::move(applier));
    return true;
}

void ClearLanguageSections() {
    for (auto& list : Registered()) list.clear();
}

void ApplySectionLine(const std::string& section, const std::string& key, const std::string& value) {
    const int i = SectionIndex(section);
    if (i < 0) return;
    if (i == kMStats) ApplyMStatLine(key, value);
    if (i == kMessages) ApplyMessageLine(key, value);
    if (i == kDioFuncs) ApplyDioFuncLine(key, value);
    // They run in the order they were registered. An applier must not register another for its own
    // section, since growing the vector would invalidate this loop.
    for (const LanguageApplier& apply : Registered()[static_cast<size_t>(i)]) apply(key, value);
}

void ApplyMStatLine(const std::string& key, const std::string& value) {
    // MSTAT11 sets entry 11; a key that does not match gives -1 and changes nothing.
    if (const int n = NumberedKey(key, "MSTAT", 1, MStatCount); n > 0)
        MStatNames[static_cast<size_t>(n)] = CutShort(value, MStatCapacity);
}

void ApplyMessageLine(const std::string& key, const std::string& value) {
    // The text now in the table decides about the closing blank: built-in message 74 ends with
    // one, so "Bad number:" is stored as "Bad number: ".
    if (const int n = NumberedKey(key, "MSG", 1, MsgTableSize); n > 0) SetMsg(n, ReplacementText(Msg(n), value));
}

void ApplyDioFuncLine(const std::string& key, const std::string& value) {
    // Numbers start at 0 here, so FUNC0 is valid and the test has to let 0 through.
    if (const int n = NumberedKey(key, "FUNC", 0, DioFuncCount - 1); n >= 0)
        DioFuncNames[static_cast<size_t>(n)] = CutShort(value, DioFuncCapacity);
}

}  // namespace tolvex
