// Reading a routine's frame layout from its prologue (see frame_step.h).
// The prologue is found by going back from an address inside the routine
// to the instruction that makes the frame, a subtraction from $sp: the
// body between never moves $sp down (this program allocates no stack at run
// time) and never saves $ra or $fp. The stores that follow it may be
// scheduled among other instructions, but not past the entry block, which
// ends at its first branch or jump and that one's delay slot.
#include <cstdint>

#include "frame_step.h"

namespace platform {

namespace {

using Word = std::uint32_t;

// The store of a register of the ABI's width: sd in n64, sw in o32.
constexpr Word storeWord = sizeof(void*) == 8 ? 0x3F : 0x2B;
constexpr unsigned stackPointer = 29, framePointer = 30, returnAddress = 31;

// Far enough back for the longest routine here, with the body's loop and
// everything the whole-program optimisation puts into it.
constexpr int farthestBack = 1 << 14;
constexpr int longestEntryBlock = 64;

// [d]addiu $sp, $sp, -size.
bool makesFrame(Word word) {
    Word head = word >> 16;
    constexpr Word addiuSp = 0x09u << 10 | stackPointer << 5 | stackPointer;
    constexpr Word daddiuSp = 0x19u << 10 | stackPointer << 5 | stackPointer;
    return (head == addiuSp || head == daddiuSp) && (word & 0x8000) != 0;
}

// The offset of a store of reg at $sp, or noSlot.
long storedAt(Word word, unsigned reg) {
    if (word >> 16 != (storeWord << 10 | stackPointer << 5 | reg)) return noSlot;
    return static_cast<std::int16_t>(word & 0xFFFF);
}

// A branch or a jump: the end of the entry block, after its delay slot.
bool transfersControl(Word word) {
    Word opcode = word >> 26;
    switch (opcode) {
    case 0x00: return (word & 0x3E) == 0x08;  // jr, jalr
    case 0x01: return ((word >> 16) & 0x0C) == 0;  // bltz, bgez (and -al, -l)
    case 0x02: case 0x03:  // j, jal
    case 0x04: case 0x05: case 0x06: case 0x07:  // beq, bne, blez, bgtz
    case 0x14: case 0x15: case 0x16: case 0x17: return true;  // their -likely forms
    case 0x11: case 0x12: return ((word >> 21) & 0x1F) == 0x08;  // bc1, bc2
    default: return false;
    }
}

}  // namespace

SavedSlots savedSlotsBefore(const void* address) {
    // Instructions are words: an address inside one stands for it.
    auto word = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(3);
    const Word* at = reinterpret_cast<const Word*>(word) - 1;
    int back = 0;
    while (!makesFrame(*at)) {
        if (++back == farthestBack) return {noSlot, noSlot};
        --at;
    }
    SavedSlots slots{noSlot, noSlot};
    for (int i = 1; i <= longestEntryBlock; ++i) {
        if (long offset = storedAt(at[i], returnAddress); offset != noSlot) slots.returnAddress = offset;
        if (long offset = storedAt(at[i], framePointer); offset != noSlot) slots.parentLink = offset;
        if (i > 1 && transfersControl(at[i - 1])) break;  // at[i] was that one's delay slot
    }
    return slots;
}

void** parentLinkOf(void* frame) {
    static void* nowhere = nullptr;
    SavedSlots slots = savedSlotsBefore(__builtin_return_address(0));
    if (slots.parentLink == noSlot) return &nowhere;
    return reinterpret_cast<void**>(static_cast<char*>(frame) + slots.parentLink);
}

}  // namespace platform
