#include "platform/text/Utf8Check.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// The 32-byte check classifies every byte by the byte before it: the high and the low half of
// that byte, and the high half of this one, each look up a set of the errors the pair may make,
// and a pair makes the errors all three share.  What a pair cannot tell (a third or fourth byte
// where a lead two or three bytes before wants one) is checked against the bytes two and three
// before (the method of Keiser and Lemire, "Validating UTF-8 in less than one instruction per
// byte", 2021).
namespace {

// Errors a pair of bytes may make; two share a bit where no pair can make both.
constexpr std::uint8_t TooShort = 1 << 0;  // a lead, then no continuation
constexpr std::uint8_t TooLong = 1 << 1;   // ASCII, then a continuation
constexpr std::uint8_t Overlong3 = 1 << 2; // E0 80..9F
constexpr std::uint8_t TooLarge = 1 << 3;  // F4 90..BF, F5..FF 90..BF
constexpr std::uint8_t Surrogate = 1 << 4; // ED A0..BF
constexpr std::uint8_t Overlong2 = 1 << 5; // C0 or C1, then a continuation
constexpr std::uint8_t TooLarge1000 = 1 << 6; // F5..FF 80..8F
constexpr std::uint8_t Overlong4 = 1 << 6;    // F0 80..8F
constexpr std::uint8_t TwoContinuations = 1 << 7; // right only as a third or fourth byte
constexpr std::uint8_t AnyLow = TooShort | TooLong | TwoContinuations; // whatever the low half

struct Tables {
    __m256i FirstHigh; // by the high half of the byte before
    __m256i FirstLow;  // by its low half
    __m256i SecondHigh; // by the high half of this byte
};

// A table of sixteen bytes, in both lanes (the shuffle looks up within a lane).
__attribute__((target("avx2"))) __m256i Table(const std::uint8_t (&entries)[16])
{
    const __m128i lane = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
    return _mm256_broadcastsi128_si256(lane);
}

__attribute__((target("avx2"))) Tables MakeTables()
{
    constexpr std::uint8_t firstHigh[16] = {
        TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, // ASCII
        TwoContinuations, TwoContinuations, TwoContinuations, TwoContinuations, // continuations
        TooShort | Overlong2, TooShort, TooShort | Overlong3 | Surrogate, TooShort | TooLarge | TooLarge1000 | Overlong4};
    constexpr std::uint8_t tooLargeFrom5 = AnyLow | TooLarge | TooLarge1000;
    constexpr std::uint8_t firstLow[16] = {
        AnyLow | Overlong3 | Overlong2 | Overlong4, AnyLow | Overlong2, AnyLow, AnyLow, AnyLow | TooLarge,
        tooLargeFrom5, tooLargeFrom5, tooLargeFrom5, tooLargeFrom5, tooLargeFrom5, tooLargeFrom5, tooLargeFrom5, tooLargeFrom5,
        tooLargeFrom5 | Surrogate, tooLargeFrom5, tooLargeFrom5};
    constexpr std::uint8_t continuation = TooLong | Overlong2 | TwoContinuations;
    constexpr std::uint8_t secondHigh[16] = {
        TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, // ASCII
        continuation | Overlong3 | TooLarge1000 | Overlong4, // 80..8F
        continuation | Overlong3 | TooLarge,                 // 90..9F
        continuation | Surrogate | TooLarge, continuation | Surrogate | TooLarge, // A0..BF
        TooShort, TooShort, TooShort, TooShort}; // leads
    return {Table(firstHigh), Table(firstLow), Table(secondHigh)};
}

struct Scan {
    __m256i Previous; // the block before
    __m256i Errors;   // any bit: not UTF-8
    __m256i Highest;  // the highest byte at each place
};

__attribute__((target("avx2"))) void CheckBlock(const Tables& tables, Scan& scan, __m256i block)
{
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    // The bytes one, two and three before each byte of the block.
    const __m256i carried = _mm256_permute2x128_si256(scan.Previous, block, 0x21);
    const __m256i before1 = _mm256_alignr_epi8(block, carried, 15);
    const __m256i before2 = _mm256_alignr_epi8(block, carried, 14);
    const __m256i before3 = _mm256_alignr_epi8(block, carried, 13);
    const __m256i pairErrors = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(tables.FirstHigh, _mm256_and_si256(_mm256_srli_epi16(before1, 4), lowHalf)),
                         _mm256_shuffle_epi8(tables.FirstLow, _mm256_and_si256(before1, lowHalf))),
        _mm256_shuffle_epi8(tables.SecondHigh, _mm256_and_si256(_mm256_srli_epi16(block, 4), lowHalf)));
    // A third byte follows a lead from E0 two bytes before, a fourth one from F0 three before:
    // there, and only there, two continuations in a row are right.
    const __m256i third = _mm256_subs_epu8(before2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(before3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m256i wanted = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    scan.Errors = _mm256_or_si256(scan.Errors, _mm256_xor_si256(wanted, pairErrors));
    scan.Highest = _mm256_max_epu8(scan.Highest, block);
    scan.Previous = block;
}

std::size_t LongestForHighestByte(unsigned highest)
{
    return highest >= 0xF0 ? 4 : highest >= 0xE0 ? 3 : highest >= 0xC0 ? 2 : 1;
}

} // namespace

bool ProcessorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) Utf8Check CheckUtf8Avx2(std::string_view text)
{
    const Tables tables = MakeTables();
    Scan scan{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    std::size_t i = 0;
    for (; i + 32 <= text.size(); i += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i));
        // ASCII after ASCII or after a whole sequence: nothing to check.
        if (_mm256_movemask_epi8(_mm256_or_si256(block, scan.Previous)) == 0) {
            scan.Previous = block;
            continue;
        }
        CheckBlock(tables, scan, block);
        // Text in another encoding fails early: look every kilobyte.
        if (i % 1024 == 0 && !_mm256_testz_si256(scan.Errors, scan.Errors))
            return {false, 0};
    }
    // The rest, then zeros: a sequence cut short at the end is one before a zero.
    alignas(32) char last[32] = {};
    std::memcpy(last, text.data() + i, text.size() - i);
    CheckBlock(tables, scan, _mm256_load_si256(reinterpret_cast<const __m256i*>(last)));
    if (!_mm256_testz_si256(scan.Errors, scan.Errors))
        return {false, 0};
    alignas(32) std::uint8_t highest[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(highest), scan.Highest);
    return {true, text.empty() ? 0 : LongestForHighestByte(*std::max_element(std::begin(highest), std::end(highest)))};
}

Utf8Check CheckUtf8ByteByByte(std::string_view text)
{
    std::size_t longest = text.empty() ? 0 : 1;
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = start + text.size();
    for (std::size_t i = 0; i < text.size();) {
        if (start[i] < 0x80) {
            i = AsciiRunEnd(text, i);
            continue;
        }
        const std::size_t length = Utf8SequenceLength(start + i, end);
        if (length == 0)
            return {false, 0};
        longest = std::max(longest, length);
        i += length;
    }
    return {true, longest};
}

Utf8Check CheckUtf8(std::string_view text)
{
    return ProcessorHasAvx2() ? CheckUtf8Avx2(text) : CheckUtf8ByteByByte(text);
}
