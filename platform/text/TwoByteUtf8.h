#pragma once
// Valid UTF-8 whose longest sequence has two bytes is either a text in an alphabet (Latin letters
// with accents, Greek, Cyrillic, Hebrew, ...) and symbols such as © ° ± ×, or Japanese text whose
// bytes happen to pair up: a half-width katakana from ﾂ to ﾟ (0xC2..0xDF) followed by one from ｡
// to ｿ (0xA1..0xBF) is a two-byte UTF-8 sequence, and so is some EUC-JP.  The two are told apart
// by what the characters are in the UTF-8 reading.

#include <string_view>

// Whether valid UTF-8 (of sequences of one and two bytes) reads as a text in UTF-8 at least as well
// as a Japanese text: each word that holds a letter of two bytes, and each such symbol, is a vote.
//  - for UTF-8: a word with ASCII letters whose other letters are Latin ("Rincón"); a word of two
//    letters or more in one alphabet other than Latin ("Ελλάδα", "Россия"); a symbol that stands
//    among ASCII ("© 2016", "25°C");
//  - for Japanese: a word whose letters mix alphabets, or a word of Latin letters of two bytes
//    alone (a run of half-width katakana: "ﾃｱ" is "ñ"); a C1 control character (U+0080..U+009F).
// Ties (a text of no such word) go to UTF-8.  Only the first `limit` bytes are judged.
bool ReadsAsUtf8Text(std::string_view utf8, std::size_t limit);
