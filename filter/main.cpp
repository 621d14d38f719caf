// cp850to1252: standard input in code page 850 to standard output in code
// page 1252. Arguments are ignored.
#include "filter/conversion_loop.h"
#include "runtime/runtime.h"

int main() { startProgram(conversionLoop); }
