// One step of the report's frame walk on MIPS. GCC's MIPS frames keep no
// record at a fixed place: the frame pointer ($fp, $30) is the routine's
// stack pointer once its prologue has made the frame, at the frame's
// bottom, and the prologue saves the return address and the caller's frame
// pointer near the top, at offsets that grow with the routine's frame:
//
//     [d]addiu $sp, $sp, -size
//     s[wd]    $ra, a($sp)     (not in a routine that calls nothing)
//     s[wd]    $fp, b($sp)
//     move     $fp, $sp
//
// So the step reads the two offsets from the prologue of the routine that
// owns the frame, found back from an address inside that routine: the
// failure address for the first frame, then each return address found.
// The stop rule is the common one: the program body's saved frame pointer
// is null (startProgram clears $fp before the call).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classic_frame.h"
#include "platform/platform.h"

namespace platform {

// Where a routine's prologue saved the return address and the caller's
// frame pointer, in bytes from its frame pointer; noSlot where it saved
// none.
constexpr long noSlot = -1;
struct SavedSlots {
    long returnAddress;
    long parentLink;
};

// The slots of the routine that holds address, which is a return address
// into it or the address of one of its instructions past the prologue's
// first; both noSlot where no prologue is found before it. Reads code, and
// faults where the address leads to none.
SavedSlots savedSlotsBefore(const void* address);

inline CallerLinks frameStep(void* frame, const void* address) {
    if (address == nullptr) return {nullptr, nullptr};
    SavedSlots slots = savedSlotsBefore(address);
    if (slots.returnAddress == noSlot || slots.parentLink == noSlot) return {nullptr, nullptr};
    char* bottom = static_cast<char*>(frame);
    return {*reinterpret_cast<void**>(bottom + slots.parentLink),
            *reinterpret_cast<const void**>(bottom + slots.returnAddress)};
}

// Where a frame's parent link lies, for code that must change it. Read from
// the prologue of the routine that calls this, which must be the routine
// whose frame it is.
__attribute__((noinline)) void** parentLinkOf(void* frame);

// For the tests. A made-up frame needs made-up code for the step to read:
// madeUpCode is the body of a routine (never run) whose prologue saves the
// caller's frame pointer at the frame pointer and the return address in
// the word above, as writeFrame writes them, with room after it for every
// made-up address below 0x1200 past madeUpCode.
struct MadeUpRoutine {
    std::uint32_t words[4 + 0x1200 / 4];
};
inline constexpr MadeUpRoutine madeUpRoutine = {{
#if _MIPS_SIM == _ABI64
    0x67BDFFF0,  // daddiu $sp, $sp, -16
    0xFFBF0008,  // sd $ra, 8($sp)
    0xFFBE0000,  // sd $fp, 0($sp)
    0x03A0F02D,  // move $fp, $sp
#else
    0x27BDFFF8,  // addiu $sp, $sp, -8
    0xAFBF0004,  // sw $ra, 4($sp)
    0xAFBE0000,  // sw $fp, 0($sp)
    0x03A0F021,  // move $fp, $sp
#endif
}};  // then nop
inline const void* const madeUpCode = &madeUpRoutine.words[4];

// The made-up routine's frame is thus the classic record.
constexpr std::size_t frameRecordWords = classicFrameWords;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    return writeClassicFrame(record, parent, returnAddress);
}

}  // namespace platform
