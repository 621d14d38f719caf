// A routine that the compiler must keep whole and apart: not inlined, not
// cloned, and not looked into by its callers, which must not learn, say,
// that it never returns. GCC has the attribute; clang has none that goes as
// far, and noinline is the nearest (it warns about the one it does not know).
#pragma once

#if defined(__clang__)
#define RUNTIME_NO_IPA __attribute__((noinline))
#else
#define RUNTIME_NO_IPA __attribute__((noipa))
#endif
