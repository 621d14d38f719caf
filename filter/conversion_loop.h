#pragma once

#include <cstdint>

// The byte the read statement has just delivered.
extern std::uint8_t currentChar;

// The program body: standard input to standard output through the table.
[[noreturn]] void conversionLoop();
