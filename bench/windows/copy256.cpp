// The floor for the Windows figures: standard input to standard output in
// ReadFile calls of 256 bytes and one WriteFile of what each read gave, the
// calls the filter makes to a file or pipe, converting nothing.
#include <windows.h>

int main() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buffer[256];
    DWORD got;
    while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        DWORD written;
        if (!WriteFile(out, buffer, got, &written, nullptr) || written != got) return 1;
    }
    return 0;
}
