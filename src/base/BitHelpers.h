#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// 0..15 for a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);

// Upper-case hex digits: two for a byte, four for a word.
std::string ByteToHex(uint8_t value);
std::string WordToHex4(uint16_t value);

// flags[i] := bit i of the word (flags holds 16 bytes); true when bit 15 is set.
bool WordToBits(uint16_t word, uint8_t* flags);
// The word with bit i set where flags[i] is 1 (flags holds 16 bytes).
uint16_t BitsToWord(const uint8_t* flags);

// 2 to the power n; 0 for n of 16 or more.
uint16_t PowerOfTwo(uint8_t n);

uint8_t DwordByte0(uint32_t value);
uint8_t DwordByte1(uint32_t value);
uint8_t DwordByte2(uint32_t value);

// Each "1" adds 2 to the power of its distance from the last character; any
// other character counts as 0. Digits further than 63 places from the end
// cannot be held and add nothing.
int64_t BinTextToInt(const std::string& text);

// Bits topBit down to 0 as "1"/"0" (topBit + 1 characters); a bit number
// above 31 is taken modulo 32.
void IntToBinText(int32_t value, uint8_t topBit, std::string& out);
// The absolute value in binary without leading zeros; 0 gives 32 zeros.
void IntToBinTextTrim(int32_t value, std::string& out);

// Each pair of hex digits becomes the byte of that code, a last single digit
// counts alone. A pair that is not hex gives false and leaves out unchanged.
bool HexTextToChars(const std::string& hex, std::string& out);

// Binary digits to hex digits, padded on the left to whole groups of four.
// A character other than "0"/"1" shows "This is not binary number" and
// gives the empty text.
void BinTextToHexText(const std::string& text, std::string& out);

}  // namespace tolvex
