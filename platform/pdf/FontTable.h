#pragma once
// Numbers in a TrueType or OpenType font table: big-endian, read with their bounds checked.

#include <QByteArray>

#include <cstdint>

// The unsigned 16-bit number at `offset`; `fallback` where the table ends before it.
inline std::uint32_t TableUInt16(const QByteArray& table, qsizetype offset, std::uint32_t fallback = 0)
{
    if (offset < 0 || table.size() < offset + 2)
        return fallback;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(table[offset])) << 8 |
           static_cast<unsigned char>(table[offset + 1]);
}

// The unsigned 32-bit number at `offset`; `fallback` where the table ends before it.
inline std::uint32_t TableUInt32(const QByteArray& table, qsizetype offset, std::uint32_t fallback = 0)
{
    if (offset < 0 || table.size() < offset + 4)
        return fallback;
    return TableUInt16(table, offset) << 16 | TableUInt16(table, offset + 2);
}

// The signed 16-bit number at `offset`; `fallback` where the table ends before it.
inline int TableInt16(const QByteArray& table, qsizetype offset, int fallback = 0)
{
    if (offset < 0 || table.size() < offset + 2)
        return fallback;
    return static_cast<std::int16_t>(TableUInt16(table, offset));
}
