#include "job/NcLines.h"

#include <cstring>

#include "app/Log.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

// 64 KiB keeps the tail waste of a block (less than one line) far below 1 %
// and costs a small program only one block.
constexpr uint32_t kBlockSize = 64 * 1024;

}  // namespace

std::string_view NcLine::Text() const {
    if (!list_) return {};
    const char* at = list_->blocks_[block_].data.get() + offset_;
    return {at + 1, static_cast<unsigned char>(*at)};
}

NcLine NcLine::Next() const {
    if (!list_) return {};
    const auto& block = list_->blocks_[block_];
    uint32_t next = offset_ + 1 + static_cast<unsigned char>(block.data[offset_]);
    if (next < block.used) return NcLine(list_, block_, next);
    if (block_ + 1 < list_->blocks_.size()) return NcLine(list_, block_ + 1, 0);
    return {};
}

NcLine NcLines::Tail() const {
    if (Empty()) return {};
    return NcLine(this, static_cast<uint32_t>(blocks_.size() - 1), tailOffset_);
}

void NcLines::Append(std::string_view text) {
    text = ShortStringPrefix(text);
    const uint32_t need = static_cast<uint32_t>(text.size()) + 1;
    if (blocks_.empty() || blocks_.back().used + need > kBlockSize) {
        blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(kBlockSize), 0});
    }
    Block& block = blocks_.back();
    char* at = block.data.get() + block.used;
    *at = static_cast<char>(text.size());
    std::memcpy(at + 1, text.data(), text.size());
    tailOffset_ = block.used;
    block.used += need;
    ++count_;
}

void NcLines::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    tailOffset_ = 0;
    count_ = 0;
}

std::string_view ShortStringPrefix(std::string_view text) {
    if (text.size() <= NcLineMaxLength) return text;
    size_t cut = NcLineMaxLength;
    // Back off over continuation bytes so that a character is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

void AddString(std::string_view text, NcLines& list) { list.Append(text); }

void GetStringNodeText(NcLine node, std::string& text) {
    if (node) text.assign(node.Text());
}

size_t CountStrings(const NcLines& list) { return list.Count(); }

void DeleteAllStrings(NcLines& list) {
    // Freeing blocks cannot fail here, so the failure report of the list
    // release has no path to take.
    if (Glob.DebugMode) Log.AddSysLog("Dbg:Del All Strings Start");
    list.Clear();
    if (Glob.DebugMode) Log.AddSysLog("Dbg:Del All Strings End");
}

}  // namespace tolvex
