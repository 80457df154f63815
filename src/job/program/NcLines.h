#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// A line of an NC program holds at most this many bytes.
constexpr size_t NcLineMaxLength = 255;

class NcLines;

// One line of an NC program, used like a node of a singly linked list:
// `Next()` walks on, a default-constructed (null) line ends the walk.
// It is a small value that refers into its list; it stays valid while lines
// are appended and becomes invalid when the list is emptied, moved or destroyed.
class NcLine {
public:
    NcLine() = default;

    explicit operator bool() const { return list_ != nullptr; }
    // The line's text; empty for a null line. The view stays valid as long as
    // the line does.
    std::string_view Text() const;
    NcLine Next() const;

    friend bool operator==(const NcLine&, const NcLine&) = default;

private:
    friend class NcLines;
    NcLine(const NcLines* list, uint32_t block, uint32_t offset) : list_(list), block_(block), offset_(offset) {}

    const NcLines* list_ = nullptr;
    uint32_t block_ = 0;
    uint32_t offset_ = 0;
};

// An NC program: an append-only list of short text lines in execution order.
//
// Programs of millions of lines must stay small in memory, so the lines are
// not separate nodes: each is stored as a length byte followed by its text in
// large blocks that are filled one after the other. A line never spans two
// blocks, and blocks never move, so the text of a line stays where it is
// while more lines are appended. Apart from the text a line costs one byte.
// The first megabyte is held in small blocks; a longer program goes on in
// big blocks (platform/BigBlocks.h), which a load of millions of lines fills
// far quicker, and one known to be long starts in them.
class NcLines {
public:
    NcLines() = default;
    // The list moved from is left empty.
    NcLines(NcLines&& other) noexcept;
    NcLines& operator=(NcLines&& other) noexcept;
    NcLines(const NcLines&) = delete;
    NcLines& operator=(const NcLines&) = delete;

    // Appends a line; a longer text is cut to NcLineMaxLength bytes, never
    // inside a UTF-8 character. Returns the text as the list holds it (what
    // the tail line's Text() gives).
    std::string_view Append(std::string_view text);
    // Frees every line.
    void Clear();
    // Told before a program of about `lines` lines is appended: one that
    // would outgrow the small blocks starts in big ones, sparing the small
    // blocks' pages, each of which costs a trap of its own when first written.
    void ExpectLines(long long lines);

    NcLine Head() const { return Empty() ? NcLine() : NcLine(this, 0, 0); }
    NcLine Tail() const;
    bool Empty() const { return count_ == 0; }
    size_t Count() const { return count_; }

    // What the list holds, so that what was worked out from a program can
    // tell that it still holds: it changes with every append and clear, and
    // no two lists share one.
    struct Revision {
        uint64_t generation = 0;
        size_t count = 0;
        bool operator==(const Revision&) const = default;
    };
    Revision CurrentRevision() const { return {generation_, count_}; }

    // Range-for over the texts of the lines, in order.
    class Iterator {
    public:
        explicit Iterator(NcLine line) : line_(line) {}
        std::string_view operator*() const { return line_.Text(); }
        Iterator& operator++() {
            line_ = line_.Next();
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        NcLine line_;
    };
    Iterator begin() const { return Iterator(Head()); }
    Iterator end() const { return Iterator(NcLine()); }

private:
    friend class NcLine;
    // Frees a block the way its size says it was taken.
    struct BlockRelease {
        uint32_t size = 0;
        void operator()(char* data) const;
    };
    struct Block {
        std::unique_ptr<char[], BlockRelease> data;
        uint32_t used = 0;
        uint32_t Size() const { return data.get_deleter().size; }
    };
    Block NewBlock() const;

    // After this many small blocks (a program of some 40,000 lines) the list
    // goes on in big blocks, whose tail waste is then still below a tenth.
    static constexpr size_t kSmallBlocks = 16;
    std::vector<Block> blocks_;
    size_t smallBlocks_ = kSmallBlocks;
    uint32_t tailOffset_ = 0;
    size_t count_ = 0;
    uint64_t generation_ = NewGeneration();
    static uint64_t NewGeneration();
};

// The list operations by which producers and consumers of NC programs use a list.
void AddString(std::string_view text, NcLines& list);
// Copies the line's text; a null line leaves `text` unchanged.
void GetStringNodeText(NcLine node, std::string& text);
size_t CountStrings(const NcLines& list);
void DeleteAllStrings(NcLines& list);

// The longest prefix of `text` that fits a short string (NcLineMaxLength
// bytes) without cutting a UTF-8 character.
std::string_view ShortStringPrefix(std::string_view text);

}  // namespace tolvex
