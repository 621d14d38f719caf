// One step of the report's frame walk on 32-bit ARM, in ARM state as GCC
// builds the frame: the prologue pushes the caller's frame pointer (r11)
// and the return address (lr) side by side and points r11 at the second,
// so the return address lies at the frame pointer and the parent link in
// the word below it. (Thumb code keeps no such record: GCC points r7 at
// the bottom of the frame, wherever the pair lies above it, which is why
// the programs are built in ARM state. Clang in ARM state points r11 at
// the parent link instead: this layout is GCC's.) A leaf routine saves no
// return address, only the parent link, where the frame pointer then
// points: a fault inside a leaf starts the walk on a record of another
// shape. Only a fault can start there (every caller has called), and the
// routines that fault on purpose make a call first.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void*) {
    void* const* record = static_cast<void* const*>(frame);
    return {record[-1], record[0]};
}

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame) - 1; }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives the frame pointer of it, the
// second word.
constexpr std::size_t frameRecordWords = 2;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    record[0] = parent;
    record[1] = const_cast<void*>(returnAddress);
    return record + 1;
}

}  // namespace platform
