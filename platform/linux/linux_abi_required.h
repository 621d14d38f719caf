// What Linux does its own way on this build's processor, as its folder's
// linux_abi.h gives it, held to the names that the Linux layer uses. The
// Linux layer includes this, never linux_abi.h itself.
//
// Each part of the kernel's interface that differs by processor is a name
// here. The required ones stand as placeholders until the folder defines
// them (platform/required.h); the optional ones have a default, written
// for what the kernel does on most processors, which a name of the same
// name in the folder's namespace hides. docs/design.md lists which
// defaults a port must weigh, and the test that fails where one is wrong.
#pragma once

#include <asm/siginfo.h>
#include <asm/signal.h>
#include <asm/unistd.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/linux/system_call.h"
#include "platform/required.h"

namespace linux_abi_placeholders {
PLATFORM_PLACEHOLDER_TYPE(KernelSigaction)
PLATFORM_PLACEHOLDER(setRestorer)
PLATFORM_PLACEHOLDER_TYPE(KernelContext)
PLATFORM_PLACEHOLDER(instructionPointerOf)
PLATFORM_PLACEHOLDER(stackPointerOf)
PLATFORM_PLACEHOLDER(framePointerOf)
PLATFORM_PLACEHOLDER(privilegedSignal)
PLATFORM_PLACEHOLDER(breakpointTrapAdvance)
PLATFORM_PLACEHOLDER_TYPE(FileStatus)
PLATFORM_PLACEHOLDER(fileStatus)
PLATFORM_PLACEHOLDER(pollForever)
}  // namespace linux_abi_placeholders
namespace platform::linux_abi {
using namespace ::linux_abi_placeholders;
}  // namespace platform::linux_abi

// The defaults that the folder's own header may use itself.
namespace linux_abi_defaults {
// SOCK_DGRAM, which the kernel's headers keep to themselves: 2 on most
// processors.
inline constexpr int socketDatagram = 2;
}  // namespace linux_abi_defaults
namespace platform::linux_abi {
using namespace ::linux_abi_defaults;
}  // namespace platform::linux_abi

#include "linux_abi.h"  // this processor's

// The kernel's struct sigaction (handler, flags, restorer where there is
// one, the mask of signals: the C library's has another layout), and
// void setRestorer(KernelSigaction&), which fills in the restorer where
// the processor needs one of ours.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::KernelSigaction);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::setRestorer);
// The interrupted thread's registers, as the handler's third argument
// points at them.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::KernelContext);
// int privilegedSignal: SIGSEGV or SIGILL, the signal of an instruction
// that only the kernel may run.
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::privilegedSignal);
// std::uintptr_t breakpointTrapAdvance: how far past a trap instruction of
// the program's own (a breakpoint) the kernel reports the instruction
// pointer on SIGTRAP.
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::breakpointTrapAdvance);
// FileStatus and long fileStatus(int, FileStatus*): the call that reads a
// descriptor's status; long pollForever(pollfd*, unsigned long): the call
// that waits for descriptors without a time limit.
PLATFORM_REQUIRE_TYPE("linux_abi.h", platform::linux_abi::FileStatus);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::fileStatus);
PLATFORM_REQUIRE("linux_abi.h", platform::linux_abi::pollForever);

#include "platform/linux/kernel_sigset.h"

// The defaults that need the folder's types. Each is what the kernel does
// on most processors; the folder hides one by defining the same name.
namespace linux_abi_defaults {

using KernelSigaction = platform::linux_abi::KernelSigaction;
using KernelContext = platform::linux_abi::KernelContext;

// long sigactionCall(int, const KernelSigaction*): installs an action.
// rt_sigaction with the action, no old action and the set's size; a
// processor whose kernel takes the restorer as an argument of its own
// passes it there.
inline long sigactionCall(int signal, const KernelSigaction* action) {
    return platform::linux_abi::systemCall(__NR_rt_sigaction, signal, reinterpret_cast<long>(action), 0,
                                platform::linux_abi::kernelSigsetSize);
}

// KernelSignalSet and void addSignal(KernelSignalSet&, int): a signal set
// as rt_sigprocmask takes it. The kernel's is an array of unsigned long,
// signal n at bit (n - 1) % bits of word (n - 1) / bits, whatever the
// byte order: a 64-bit integer would put signals 1 to 32 into the second
// word on a 32-bit big-endian processor.
struct KernelSignalSet {
    unsigned long words[platform::linux_abi::kernelSigsetSize / sizeof(unsigned long)];
};
inline void addSignal(KernelSignalSet& set, int signal) {
    constexpr int bitsPerWord = 8 * sizeof(unsigned long);
    set.words[(signal - 1) / bitsPerWord] |= 1ul << ((signal - 1) % bitsPerWord);
}

// The registers that the filter reads and changes, read and written in
// the context, where the folder names each in place (instructionPointerOf,
// stackPointerOf, framePointerOf give a reference to it). A processor
// whose register is not simply there (two program counters that move
// together, a frame register kept in the register window, a biased stack
// pointer) defines the pair of its own: std::uintptr_t
// getInstructionPointer(const KernelContext*) and void
// setInstructionPointer(KernelContext*, std::uintptr_t), and so on.
// The defaults return these types, so that the checks below can tell a
// folder's own from them.
struct RegisterInPlace {
    std::uintptr_t value;
    constexpr operator std::uintptr_t() const { return value; }
};
struct RegisterSetInPlace {};
template <typename Context>
RegisterInPlace getInstructionPointer(const Context* context) {
    return {static_cast<std::uintptr_t>(platform::linux_abi::instructionPointerOf(const_cast<Context*>(context)))};
}
template <typename Context>
RegisterSetInPlace setInstructionPointer(Context* context, std::uintptr_t value) {
    platform::linux_abi::instructionPointerOf(context) = value;
    return {};
}
template <typename Context>
RegisterInPlace getStackPointer(const Context* context) {
    return {static_cast<std::uintptr_t>(platform::linux_abi::stackPointerOf(const_cast<Context*>(context)))};
}
template <typename Context>
RegisterSetInPlace setStackPointer(Context* context, std::uintptr_t value) {
    platform::linux_abi::stackPointerOf(context) = value;
    return {};
}
template <typename Context>
RegisterInPlace getFramePointer(const Context* context) {
    return {static_cast<std::uintptr_t>(platform::linux_abi::framePointerOf(const_cast<Context*>(context)))};
}
template <typename Context>
RegisterSetInPlace setFramePointer(Context* context, std::uintptr_t value) {
    platform::linux_abi::framePointerOf(context) = value;
    return {};
}

// std::uint32_t statusFromTrap(int signal, const KernelContext*): the
// Windows status of a SIGSEGV, SIGFPE or SIGTRAP that the processor's trap
// alone tells (its trap number, or the code in the trap instruction), or
// 0, when the signal's code does not (two traps that share a SIGSEGV and
// differ by trap number; a SIGFPE whose code two instructions share). By
// default the code tells. A folder answers only the signals its traps
// raise and gives 0 for the others without reading anything: a SIGSEGV
// is asked about too, and may be a stack overflow or a fault at an
// address where no instruction can be read.
inline std::uint32_t statusFromTrap(int, const KernelContext*) { return 0; }

// std::uintptr_t faultingInstruction(int signal, const siginfo_t*, const
// KernelContext*): the address of the instruction that raised a SIGILL,
// SIGFPE or SIGTRAP, which the context's instruction pointer is set to
// before the decoders read it, the report names it and a declined fault
// runs it again. By default the kernel names it in si_addr for SIGILL and
// SIGFPE (where the context may already lie past it), and reports a trap
// of the program's own breakpointTrapAdvance past it; a single step is
// reported where it stopped.
inline std::uintptr_t faultingInstruction(int signal, const siginfo_t* info, const KernelContext* context) {
    const std::uintptr_t reported = platform::linux_abi::getInstructionPointer(context);
    if (signal == SIGILL || signal == SIGFPE)
        return info->si_addr != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : reported;
    if (signal == SIGTRAP && info->si_code != TRAP_TRACE) return reported - platform::linux_abi::breakpointTrapAdvance;
    return reported;
}

}  // namespace linux_abi_defaults

namespace linux_abi_check {
using platform::linux_abi::KernelContext;
template <typename T>
constexpr bool isDefault = std::is_same_v<T, linux_abi_defaults::RegisterInPlace> ||
                           std::is_same_v<T, linux_abi_defaults::RegisterSetInPlace>;
template <typename Get, typename Set>
constexpr bool ownPair = !isDefault<Get> && !isDefault<Set>;
#define LINUX_ABI_REGISTER(get, set)                                              \
    ownPair<decltype(platform::linux_abi::get(std::declval<const KernelContext*>())), \
            decltype(platform::linux_abi::set(std::declval<KernelContext*>(), 0))>
constexpr bool ownInstructionPointer = LINUX_ABI_REGISTER(getInstructionPointer, setInstructionPointer);
constexpr bool ownStackPointer = LINUX_ABI_REGISTER(getStackPointer, setStackPointer);
constexpr bool ownFramePointer = LINUX_ABI_REGISTER(getFramePointer, setFramePointer);
#undef LINUX_ABI_REGISTER
}  // namespace linux_abi_check

// Each register the filter reads and changes: a reference to it in the
// context, or the folder's own get and set pair (both, or the default
// takes the other from the reference).
static_assert(linux_abi_check::ownInstructionPointer ||
                  !platform::required::isMissing<decltype(platform::linux_abi::instructionPointerOf)>,
              "linux_abi.h must define platform::linux_abi::instructionPointerOf "
              "(or getInstructionPointer and setInstructionPointer)");
static_assert(linux_abi_check::ownStackPointer ||
                  !platform::required::isMissing<decltype(platform::linux_abi::stackPointerOf)>,
              "linux_abi.h must define platform::linux_abi::stackPointerOf "
              "(or getStackPointer and setStackPointer)");
static_assert(linux_abi_check::ownFramePointer ||
                  !platform::required::isMissing<decltype(platform::linux_abi::framePointerOf)>,
              "linux_abi.h must define platform::linux_abi::framePointerOf "
              "(or getFramePointer and setFramePointer)");

// The signal set and the sigaction call, the folder's or the defaults:
// whole sets of the kernel's size, of unsigned long words.
static_assert(sizeof(platform::linux_abi::KernelSignalSet) == platform::linux_abi::kernelSigsetSize,
              "a signal set is as long as the kernel's");
static_assert(platform::linux_abi::kernelSigsetSize % sizeof(unsigned long) == 0,
              "the kernel's signal set is made of unsigned long words");
// And as the kernel's own headers count them, where they say: _NSIG
// signals in words of _NSIG_BPW bits.
#if defined(_NSIG) && defined(_NSIG_BPW)
static_assert(platform::linux_abi::kernelSigsetSize * 8 == _NSIG, "a signal set holds the kernel's signals");
static_assert(_NSIG_BPW == 8 * sizeof(unsigned long), "the kernel's signal words are unsigned long");
#endif
