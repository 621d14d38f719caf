// The frame record of this build's processor, as its folder's frame_step.h
// gives it: the one step of the report's walk, where the parent link lies,
// and the write side with which the tests make up chains of frames. The
// layers above include this, never frame_step.h itself.
#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "platform/required.h"

namespace platform_placeholders {
PLATFORM_PLACEHOLDER(frameStep)
PLATFORM_PLACEHOLDER(parentLinkOf)
PLATFORM_PLACEHOLDER(frameRecordWords)
PLATFORM_PLACEHOLDER(writeFrame)
}  // namespace platform_placeholders
namespace platform {
using namespace ::platform_placeholders;
}  // namespace platform

// Where the tests' made-up code addresses begin: they stand for
// themselves, unless the folder's step reads the code at an address (MIPS
// reads a routine's prologue), whose frame_step.h then gives madeUpCode: a
// made-up routine that every made-up address below 0x1200 past it lies in.
namespace platform_defaults {
inline const void* const madeUpCode = nullptr;
}  // namespace platform_defaults
namespace platform {
using namespace ::platform_defaults;
}  // namespace platform

#include "frame_step.h"  // this processor's

// CallerLinks frameStep(void* frame, const void* address): the caller's
// frame and the return address into it, of the frame that frame designates
// (address: the code that runs in that frame). Either may be null.
PLATFORM_REQUIRE("frame_step.h", platform::frameStep);
// void** parentLinkOf(void* frame): where the frame's parent link lies.
PLATFORM_REQUIRE("frame_step.h", platform::parentLinkOf);
// std::size_t frameRecordWords, and void* writeFrame(void** record, void*
// parent, const void* returnAddress): a made-up frame in that many words at
// record, whose step gives parent and returnAddress; gives its frame
// pointer. (A processor that keeps the return address in the caller's
// record may write there too: the tests write a chain from its outermost
// frame inward.)
PLATFORM_REQUIRE("frame_step.h", platform::frameRecordWords);
PLATFORM_REQUIRE("frame_step.h", platform::writeFrame);
