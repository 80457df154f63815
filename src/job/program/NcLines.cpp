/*
 * Stores a program's lines end to end in large blocks, each line as one length byte followed by
 * its text. Append writes at the end of the last block and opens another when the line does not
 * fit, so no line is split between blocks. An NcLine is a position (list, block, offset) from
 * which Text reads the line and Next steps over it. Clear frees every block at once and gives the
 * list a new generation number.
 */
#include "job/program/NcLines.h"

#include <atomic>
#include <cstring>

#include "base/Log.h"
#include "config/Glob.h"
#include "platform/BigBlocks.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

// 64 KiB keeps the tail waste of a block (less than one line) far below 1 %
// and costs a small program only one block.
constexpr uint32_t kBlockSize = 64 * 1024;
constexpr uint32_t kBigBlockSize = 2 * 1024 * 1024;
// Lines of a program are rarely shorter than this: a program of more lines
// fills the small blocks.
constexpr long long kShortLineBytes = 16;

}  // namespace

// The size tells which allocator the block came from, so it must stay the one NewBlock used.
void NcLines::BlockRelease::operator()(char* data) const {
    if (size == kBigBlockSize) {
        FreeBigBlock(data, size);
    } else {
        delete[] data;
    }
}

NcLines::Block NcLines::NewBlock() const {
    if (blocks_.size() < smallBlocks_) return Block{{new char[kBlockSize], BlockRelease{kBlockSize}}, 0};
    return Block{{static_cast<char*>(AllocBigBlock(kBigBlockSize)), BlockRelease{kBigBlockSize}}, 0};
}

std::string_view NcLine::Text() const {
    if (!list_) return {};
    const char* at = list_->blocks_[block_].data.get() + offset_;
    return {at + 1, static_cast<unsigned char>(*at)};
}

// The next line starts after the length byte and the text: offset 10 with a length of 5 leads to
// 16. At the block's used end it is offset 0 of the following block, and after the last block an
// empty NcLine.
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

// The text is shortened first because its length has to fit the single byte before it. The
// returned view points into the block, whose bytes stay put when more blocks are added, and is
// valid until the blocks are freed.
std::string_view NcLines::Append(std::string_view text) {
    text = ShortStringPrefix(text);
    const uint32_t need = static_cast<uint32_t>(text.size()) + 1;
    if (blocks_.empty() || blocks_.back().used + need > blocks_.back().Size()) blocks_.push_back(NewBlock());
    Block& block = blocks_.back();
    char* at = block.data.get() + block.used;
    *at = static_cast<char>(text.size());
    std::memcpy(at + 1, text.data(), text.size());
    tailOffset_ = block.used;
    block.used += need;
    ++count_;
    return {at + 1, text.size()};
}

void NcLines::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    smallBlocks_ = kSmallBlocks;
    tailOffset_ = 0;
    count_ = 0;
    generation_ = NewGeneration();
}

// Counts 4096 lines to a small block (65536 / 16). It has an effect only before the first line is
// appended; a larger program then starts with big blocks at once.
void NcLines::ExpectLines(long long lines) {
    const auto smallBlockLines = static_cast<long long>(kSmallBlocks * kBlockSize) / kShortLineBytes;
    if (blocks_.empty() && lines > smallBlockLines) smallBlocks_ = 0;
}

// The generation goes along with the lines, and the emptied source gets a new one. An NcLine holds
// the address of its list object, so one taken before the move does not follow the lines.
NcLines::NcLines(NcLines&& other) noexcept
    : blocks_(std::move(other.blocks_)), smallBlocks_(other.smallBlocks_), tailOffset_(other.tailOffset_),
      count_(other.count_), generation_(other.generation_) {
    other.Clear();
}

NcLines& NcLines::operator=(NcLines&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    smallBlocks_ = other.smallBlocks_;
    tailOffset_ = other.tailOffset_;
    count_ = other.count_;
    generation_ = other.generation_;
    other.Clear();
    return *this;
}

// Counted across all lists and from any thread, so no two calls return the same number; the first
// is 1.
uint64_t NcLines::NewGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

std::string_view ShortStringPrefix(std::string_view text) {
    if (text.size() <= NcLineMaxLength) return text;
    // Index of the first byte dropped: if that is the second byte of a two-byte character, the cut
    // moves back one and the character goes as a whole.
    size_t cut = NcLineMaxLength;
    // Back off over continuation bytes so that a character is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

void AddString(std::string_view text, NcLines& list) { list.Append(text); }

// An empty node leaves the text as it was.
void GetStringNodeText(NcLine node, std::string& text) {
    if (node) text.assign(node.Text());
}

size_t CountStrings(const NcLines& list) { return list.Count(); }

void DeleteAllStrings(NcLines& list) {
    // Freeing blocks cannot fail here, so the failure report of the list
    // release has no path to take.
    if (DebugMode) Log.AddSysLog("Dbg:Del All Strings Start");
    list.Clear();
    if (DebugMode) Log.AddSysLog("Dbg:Del All Strings End");
}

}  // namespace tolvex
