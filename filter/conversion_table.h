// Code page 850 (DOS Latin-1) to code page 1252 (Windows Western).
#pragma once

#include <cstdint>

extern const std::uint8_t ConversionTable[256];

inline std::uint8_t translate(std::uint8_t byte) { return ConversionTable[byte]; }
