#pragma once
// A table with a slot for every code point's bytes as a code page cuts them (one to four bytes,
// see CodePage::CodePointLength), filled as pieces are met: single bytes and pairs are flat
// arrays (the pairs' made at the first pair), three-byte pieces arrays in pages by their first two
// bytes, so a page of text looks each piece up with one or two indexings.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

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
        if (piece.size() == 2 && !pairs_.empty())
            return pairs_[Byte(piece, 0) << 8 | Byte(piece, 1)];
        if (piece.size() == 3 && !triples_.empty()) {
            if (const std::unique_ptr<Page>& page = triples_[Byte(piece, 0) << 8 | Byte(piece, 1)])
                return (*page)[Byte(piece, 2)];
        }
        return Longer(piece);
    }

private:
    using Page = std::array<T, 256>;

    static unsigned Byte(std::string_view piece, size_t i) { return static_cast<unsigned char>(piece[i]); }

    T& Longer(std::string_view piece)
    {
        if (piece.size() == 2) {
            pairs_.assign(65536, empty_);
            return pairs_[Byte(piece, 0) << 8 | Byte(piece, 1)];
        }
        if (piece.size() == 3) {
            if (triples_.empty())
                triples_.resize(65536);
            std::unique_ptr<Page>& page = triples_[Byte(piece, 0) << 8 | Byte(piece, 1)];
            if (!page) {
                page = std::make_unique<Page>();
                page->fill(empty_);
            }
            return (*page)[Byte(piece, 2)];
        }
        std::uint32_t key = 0;
        for (char byte : piece)
            key = key << 8 | static_cast<unsigned char>(byte);
        return longer_.try_emplace(key, empty_).first->second;
    }

    T empty_;
    Page single_;
    std::vector<T> pairs_;                       // by both bytes, made at the first pair
    std::vector<std::unique_ptr<Page>> triples_; // by the first two bytes, made at the first triple
    std::unordered_map<std::uint32_t, T> longer_;
};
