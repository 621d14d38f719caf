// Spelling C++ constants and names into the text of assembly.
#pragma once

// The text of a macro's value: PLATFORM_STRINGIFY(__NR_rt_sigreturn) is
// "15" on x86-64. Takes a list too: the bytes of an instruction.
#define PLATFORM_STRINGIFY_TEXT(...) #__VA_ARGS__
#define PLATFORM_STRINGIFY(...) PLATFORM_STRINGIFY_TEXT(__VA_ARGS__)

// A C name as the assembler knows it: with the leading underscore that
// 32-bit Windows puts before every C name.
#define PLATFORM_SYMBOL(name) PLATFORM_STRINGIFY(__USER_LABEL_PREFIX__) #name
