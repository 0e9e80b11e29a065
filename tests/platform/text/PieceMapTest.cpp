// A slot for every code point's bytes: pieces of one to four bytes, in pages made as met.

#include "platform/text/PieceMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every piece keeps its own slot, starting empty, whatever pieces share its first bytes, its
// length or its last byte, and whichever of them were met first.
TEST(PieceMap, EveryPieceHasASlotOfItsOwn)
{
    const std::vector<std::string> pieces = {
        "A",   "\x81\x40",     "\x81\x41",     "\x82\x40",         "\x81",         "\x40",
        "\xE3\x81\x82",        "\xE3\x81\x83", "\xE3\x82\x82",     "\xE4\x81\x82", "\x81\x40\x40",
        "\xF0\x9F\x98\x80",    "\xF0\x9F\x98\x81", "\x81\x30\x81\x30", std::string("\0", 1), "\xFF\xFF",
    };
    for (size_t start = 0; start < pieces.size(); ++start) {
        PieceMap<int> map(-1);
        // Filled in an order of its own each time: pages are made by whichever piece comes first.
        for (size_t i = 0; i < pieces.size(); ++i) {
            const size_t piece = (start + i) % pieces.size();
            EXPECT_EQ(map[pieces[piece]], -1) << "piece " << piece << " before it was set";
            map[pieces[piece]] = static_cast<int>(piece);
        }
        for (size_t piece = 0; piece < pieces.size(); ++piece)
            EXPECT_EQ(map[pieces[piece]], static_cast<int>(piece)) << "piece " << piece << ", filled from " << start;
    }
}

// A slot is the same place at every look: a caller may keep the reference while looking up others.
TEST(PieceMap, ASlotStaysWhereItIs)
{
    PieceMap<int> map(0);
    int& pair = map["\x88\x9F"];
    int& triple = map["\xE6\xBC\xA2"];
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        const std::string other = {static_cast<char>(lead), '\x40'};
        map[other] = lead;
        map[other + '\x40'] = lead;
    }
    pair = 1;
    triple = 2;
    EXPECT_EQ(&map["\x88\x9F"], &pair);
    EXPECT_EQ(map["\x88\x9F"], 1);
    EXPECT_EQ(map["\xE6\xBC\xA2"], 2);
    EXPECT_EQ(map["\x88\x40"], 0x88);
}
