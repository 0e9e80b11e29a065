#pragma once
// A table with a slot for every code point's bytes as a code page cuts them (one to four bytes,
// see CodePage::CodePointLength), filled as pieces are met: single bytes are a flat array, pairs
// and three-byte pieces pages of 256 slots by their bytes before the last, each made at the first
// piece of its own.  A piece met before is found with one to three indexings, and a table holds
// only the pages its text needs: a flat table of every pair was 256 KiB to fill at the first pair,
// where a Japanese text in Shift-JIS needs the pages of sixty-odd lead bytes.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

template <typename T>
class PieceMap {
public:
    // Every slot starts as `empty`.
    explicit PieceMap(T empty = T()) : empty_(std::move(empty)) { single_.fill(empty_); }

    // Slots met before are looked up here; new pages and four-byte pieces out of line.
    T& operator[](std::string_view piece)
    {
        if (piece.size() == 1)
            return single_[Byte(piece, 0)];
        if (piece.size() == 2) {
            if (const std::unique_ptr<Page>& page = pairs_[Byte(piece, 0)])
                return (*page)[Byte(piece, 1)];
        }
        if (piece.size() == 3) {
            if (const std::unique_ptr<Pages>& pages = triples_[Byte(piece, 0)]) {
                if (const std::unique_ptr<Page>& page = (*pages)[Byte(piece, 1)])
                    return (*page)[Byte(piece, 2)];
            }
        }
        return Longer(piece);
    }

private:
    using Page = std::array<T, 256>;
    using Pages = std::array<std::unique_ptr<Page>, 256>;

    static unsigned Byte(std::string_view piece, size_t i) { return static_cast<unsigned char>(piece[i]); }

    std::unique_ptr<Page> NewPage() const
    {
        auto page = std::make_unique<Page>();
        page->fill(empty_);
        return page;
    }

    T& Longer(std::string_view piece)
    {
        if (piece.size() == 2) {
            std::unique_ptr<Page>& page = pairs_[Byte(piece, 0)];
            if (!page)
                page = NewPage();
            return (*page)[Byte(piece, 1)];
        }
        if (piece.size() == 3) {
            std::unique_ptr<Pages>& pages = triples_[Byte(piece, 0)];
            if (!pages)
                pages = std::make_unique<Pages>();
            std::unique_ptr<Page>& page = (*pages)[Byte(piece, 1)];
            if (!page)
                page = NewPage();
            return (*page)[Byte(piece, 2)];
        }
        std::uint32_t key = 0;
        for (char byte : piece)
            key = key << 8 | static_cast<unsigned char>(byte);
        return longer_.try_emplace(key, empty_).first->second;
    }

    T empty_;
    Page single_;
    std::array<std::unique_ptr<Page>, 256> pairs_;  // by the first byte
    std::array<std::unique_ptr<Pages>, 256> triples_; // by the first byte, then the second
    std::unordered_map<std::uint32_t, T> longer_;
};
