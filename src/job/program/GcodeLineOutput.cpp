#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcLines.h"
#include "job/program/NcNumbers.h"
#include "job/program/NcProgram.h"
#include "base/TextInPlace.h"

namespace tolvex {
namespace {

EmittedLineWatcher* lineWatcher = nullptr;

// The axis and centre words AppendWord wrote one after the other into a
// line, with the values their texts read as, so that the line need not be
// read back for them. They hold for a written line only if it is, up to
// their end, the very text they were written into: the line as it stood
// then is kept to compare.
class WrittenWords {
public:
    void Append(std::string& out, char letter, const long double& value) {
        const size_t start = out.size();
        Begin(out, start);
        long double unused;
        const int k = Taking(letter);
        if (!AppendNumberWord(out, letter, value, k >= 0 ? known_.words.value[k] : unused)) intact_ = false;
        const size_t added = out.size() - start;
        if (length_ + added > sizeof text_) intact_ = false;
        if (intact_) CopyText(text_ + length_, out.data() + start, added);
        Noted(letter, k, std::string_view(out).substr(start));
    }
    // A number whose text is at hand: one append, no conversion. The word
    // is put together where the line's copy is kept, and the line takes it
    // from there.
    void AppendText(std::string& out, char letter, const long double& value, std::string_view number) {
        Begin(out, out.size());
        char spare[2 + kMaxWordNumber];
        if (length_ + WordLength(number) > sizeof text_) intact_ = false;
        char* word = intact_ ? text_ + length_ : spare;
        out.append(word, Put(word, {letter, &value, number}));
    }

    // AppendWordText of each word after `out = head`, the line put together
    // once where its copy is kept: the line takes it whole, in one call
    // instead of one for each word.
    void WriteTexts(std::string& out, std::string_view head, const WordText* words, size_t count) {
        size_t length = head.size();
        for (size_t i = 0; i < count; ++i) length += WordLength(words[i].number);
        bool blocked, holdsT, holdsG64;
        LookAtHead(head, blocked, holdsT, holdsG64);
        if (blocked || length > sizeof text_) {
            out = head;
            for (size_t i = 0; i < count; ++i) AppendText(out, words[i].letter, *words[i].value, words[i].number);
            return;
        }
        line_ = &out;
        intact_ = true;
        known_.holdsT = holdsT;
        known_.holdsG64 = holdsG64;
        for (bool& p : known_.words.present) p = false;
        CopyText(text_, head.data(), head.size());
        length_ = head.size();
        for (size_t i = 0; i < count; ++i) Put(text_ + length_, words[i]);
        out.assign(text_, length_);
    }

    // What is known of a line about to be written, when its words are.
    const NcLineKnown* For(const std::string& text) {
        if (&text != line_ || !intact_ || text.size() < length_ || !SameText(text.data(), text_, length_))
            return nullptr;
        // Nothing but blanks may follow them before the comment.
        size_t i = length_;
        for (; i < text.size() && text[i] != ';' && text[i] != '('; ++i)
            if (text[i] != ' ') return nullptr;
        known_.codeEnd = i;
        return &known_;
    }

private:
    // The longest number AppendTrimNumber writes below a million: a sign,
    // six digits, the point and twelve decimals.
    static constexpr size_t kMaxWordNumber = 20;

    // The first word appended to a line since it was last written starts
    // what is known of it.
    void Begin(std::string& out, size_t start) {
        if (&out == line_ && start == length_) return;
        line_ = &out;
        length_ = start;
        bool blocked;
        LookAtHead(std::string_view(out).substr(0, start), blocked, known_.holdsT, known_.holdsG64);
        intact_ = start <= sizeof text_ && !blocked;
        if (intact_) CopyText(text_, out.data(), start);
        for (bool& p : known_.words.present) p = false;
    }
    // What " <letter><number>" takes, the number cut to kMaxWordNumber.
    static size_t WordLength(std::string_view number) { return std::min(number.size(), kMaxWordNumber) + 2; }
    // Writes the word with its number's text at `word` and notes it; its
    // length.
    size_t Put(char* word, const WordText& w) {
        const int k = Taking(w.letter);
        if (k >= 0) CopyValue(known_.words.value[k], *w.value);
        const size_t n = WordLength(w.number);
        word[0] = ' ';
        word[1] = w.letter;
        CopyText(word + 2, w.number.data(), n - 2);
        Noted(w.letter, k, std::string_view(word, n));
        return n;
    }
    // The axis index of a word about to be appended when it is the first
    // of its axis, whose value then goes straight into what is known of
    // the line; -1 otherwise.
    int Taking(char letter) const {
        const int k = AxisIndex(letter);
        return k >= 0 && !known_.words.present[k] ? k : -1;
    }
    // Notes a word appended, `word` as it was written.
    void Noted(char letter, int k, std::string_view word) {
        if (k >= 0) known_.words.present[k] = true;
        if (letter == 'T') known_.holdsT = true;
        // No writer words its lines with G, but such a word is told all the same.
        if (letter == 'G' && word.find("G64") != std::string_view::npos) known_.holdsG64 = true;
        length_ += word.size();
    }

    static int AxisIndex(char c) {
        switch (c) {
            case 'X': return 0;
            case 'Y': return 1;
            case 'Z': return 2;
            case 'A': return 3;
            case 'I': return 4;
            case 'J': return 5;
            case 'K': return 6;
            default: return -1;
        }
    }
    // What stands before the words must hold no word they could shadow and
    // no comment (else `blocked`); whether it holds a T and "G64" is told
    // in the same walk.
    static void LookAtHead(std::string_view s, bool& blocked, bool& holdsT, bool& holdsG64) {
        blocked = holdsT = holdsG64 = false;
        const size_t end = s.size();
        for (size_t i = 0; i < end; ++i) {
            const char c = s[i];
            if (AxisIndex(c) >= 0 || c == ';' || c == '(') blocked = true;
            if (c == 'T') holdsT = true;
            if (c == 'G' && i + 2 < end && s[i + 1] == '6' && s[i + 2] == '4') holdsG64 = true;
        }
    }

    const std::string* line_ = nullptr;
    // The line up to the end of the words, as it was written.
    char text_[NcLineMaxLength + 1];
    size_t length_ = 0;
    NcLineKnown known_;
    bool intact_ = false;
};
WrittenWords writtenWords;

}  // namespace

void EmitLine(const std::string& text) {
    const std::string_view held = NcLineList.Append(text);
    if (lineWatcher) lineWatcher->Line(held, text.size() <= NcLineMaxLength ? writtenWords.For(text) : nullptr);
}

EmittedLineWatch::EmittedLineWatch(EmittedLineWatcher& watcher) : previous_(lineWatcher) { lineWatcher = &watcher; }
EmittedLineWatch::~EmittedLineWatch() { lineWatcher = previous_; }

void AppendWord(std::string& out, char letter, const long double& value) { writtenWords.Append(out, letter, value); }

void AppendWordText(std::string& out, char letter, const long double& value, std::string_view number) {
    writtenWords.AppendText(out, letter, value, number);
}

void WriteWordTexts(std::string& out, std::string_view head, const WordText* words, size_t count) {
    writtenWords.WriteTexts(out, head, words, count);
}

void WriteWords(std::string& out, std::string_view head, const WordText* words, size_t count) {
    bool allAsRead = count > 0;
    for (size_t i = 0; i < count; ++i)
        if (words[i].number.empty()) allAsRead = false;
    if (allAsRead) {
        WriteWordTexts(out, head, words, count);
        return;
    }
    out = head;
    for (size_t i = 0; i < count; ++i) {
        if (words[i].number.empty())
            AppendWord(out, words[i].letter, *words[i].value);
        else
            AppendWordText(out, words[i].letter, *words[i].value, words[i].number);
    }
}

}  // namespace tolvex
