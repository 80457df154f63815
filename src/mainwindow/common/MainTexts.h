#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tolvex {

// The main window's built-in texts: dialog titles, progress texts, state and
// lock-cause names, column headers and labels, in a fixed order that the
// language file follows when it replaces them. Trailing blanks belong to the texts.
inline constexpr int kMainTextCount = 106;
inline constexpr size_t kMainTextCapacity = 255;
extern std::array<std::string, kMainTextCount> MainTexts;
// The YLP screen's folder label ("YLPStrDir").
inline constexpr size_t YlpStrDirText = 65;
// "Měření výšky: ANO" / "NE" ("YLPStrMeaYes", "YLPStrMeaNo").
inline constexpr size_t YlpStrMeaYesText = 68;
inline constexpr size_t YlpStrMeaNoText = 69;

// The job files' dialog titles ("StrOpenDg2D", "StrOpenDg3D", "StrSaveDg2D",
// "StrSaveDg3D") and progress captions ("StrLoadingFile", "StrCreatingLoadLog").
inline constexpr size_t Open2DTitleText = 14;
inline constexpr size_t Open3DTitleText = 15;
inline constexpr size_t LoadingFileText = 16;
inline constexpr size_t CreatingLoadLogText = 20;
inline constexpr size_t Save2DTitleText = 22;
inline constexpr size_t Save3DTitleText = 23;

// The single-block run key's two captions ("StrStart", "StrStop") and the
// YLP screen's "join layers" label ("YLPStrJoinYes", "YLPStrJoinNo").
inline constexpr size_t StartCaptionText = 27;
inline constexpr size_t StopCaptionText = 28;
inline constexpr size_t JoinYesText = 66;
inline constexpr size_t JoinNoText = 67;

// Puts the built-in Czech texts into MainTexts.
void InitMainTexts();

// A line of the language file's section "[MainForm]": a key that names one of
// these texts (StrRefOk, YLPStrFile ...) replaces it with the value's first 255
// characters, a text that ends with a blank keeping it (ReplacementText);
// other keys change nothing.
void ApplyMainTextLine(const std::string& key, const std::string& value);
// Those keys, each with the index of the text it replaces.
std::vector<std::pair<std::string, int>> MainTextKeys();

}  // namespace tolvex
