#pragma once

// The integer widths the system's data structures and file formats are defined in. Indices and
// counts of lists, rows and code words are 16-bit; the names keep that visible in signatures.

#include <cstdint>

using Byte = std::uint8_t;
using Word = std::uint16_t;      // unsigned 16-bit: list indices, row numbers, code words
using SmallInt = std::int16_t;   // signed 16-bit
using Integer = std::int32_t;    // signed 32-bit
using Cardinal = std::uint32_t;  // unsigned 32-bit
using Int64 = std::int64_t;
