// The Linux platform on 32-bit ARM, against the real kernel: what its
// lack of a divide instruction and its two instruction sets ask of the
// fault path. Linked into the Linux platform's tests.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <unistd.h>

#include "platform/exception_status.h"
#include "platform/platform.h"

namespace {

volatile int* volatile nullAddress = reinterpret_cast<int*>(16);
volatile int sink;

// Both operands unknown to the compiler, which turns 1 / x into tests of x.
volatile int intOne = 1, intZero = 0;
volatile unsigned unsignedOne = 1, unsignedZero = 0;
volatile long long longOne = 1, longZero = 0;
volatile unsigned long long unsignedLongOne = 1, unsignedLongZero = 0;

std::int32_t exitIfADivision(platform::ExceptionPointers* info) {
    _exit(platform::exceptionStatus(info) == platform::statusIntegerDivideByZero ? 9 : 10);
}

// The programs are ARM code, the C library of armhf is Thumb code: a
// thread that faults in the one state may be sent on in the other, and
// must run there in the state its new address names.
__attribute__((target("thumb"), noinline)) void faultInThumbState() { sink = *nullAddress; }
__attribute__((target("arm"), noinline)) void faultInArmState() { sink = *nullAddress; }
__attribute__((target("thumb"), noinline)) void exitFromThumbState() { _exit(7); }
__attribute__((target("arm"), noinline)) void exitFromArmState() { _exit(8); }

void (*resumeAt)();

std::int32_t resumeElsewhere(platform::ExceptionPointers* info) {
    platform::setContextRegister(info, platform::ContextRegister::instructionPointer,
                                 reinterpret_cast<std::uintptr_t>(resumeAt));
    return platform::exceptionContinueExecution;
}

}  // namespace

// Without a divide instruction each kind of division is a helper of its
// own; every one of them must reach the filter as a division by zero.
TEST(PosixPlatform, EachDivisionByZeroReachesTheFilterAsOne) {
    struct Case {
        const char* name;
        void (*divide)();
    };
    const Case cases[] = {
        {"int /", [] { sink = intOne / intZero; }},
        {"int %", [] { sink = intOne % intZero; }},
        {"unsigned /", [] { sink = int(unsignedOne / unsignedZero); }},
        {"unsigned %", [] { sink = int(unsignedOne % unsignedZero); }},
        {"long long /", [] { sink = int(longOne / longZero); }},
        {"long long %", [] { sink = int(longOne % longZero); }},
        {"unsigned long long /", [] { sink = int(unsignedLongOne / unsignedLongZero); }},
        {"unsigned long long %", [] { sink = int(unsignedLongOne % unsignedLongZero); }},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                platform::SetUnhandledExceptionFilter(exitIfADivision);
                c.divide();
                _exit(106);
            },
            ::testing::ExitedWithCode(9), "")
            << c.name;
    }
}

namespace {

std::int32_t declineEverything(platform::ExceptionPointers*) { return platform::exceptionContinueSearch; }

}  // namespace

// A division by zero that the filter declines ends the process by SIGFPE,
// as an untaken one does; with SIGFPE blocked it still ends, not loops.
TEST(PosixPlatform, ADeclinedDivisionByZeroEndsTheProcess) {
    for (bool blocked : {false, true}) {
        EXPECT_EXIT(
            {
                platform::SetUnhandledExceptionFilter(declineEverything);
                if (blocked) {
                    sigset_t fpe;
                    sigemptyset(&fpe);
                    sigaddset(&fpe, SIGFPE);
                    sigprocmask(SIG_BLOCK, &fpe, nullptr);
                }
                sink = intOne / intZero;
                _exit(106);
            },
            ::testing::KilledBySignal(blocked ? SIGILL : SIGFPE), "")
            << (blocked ? "blocked" : "declined");
    }
}

TEST(PosixPlatform, AThreadSentOnRunsInTheStateOfItsNewAddress) {
    struct Case {
        const char* name;
        void (*fault)();
        void (*resume)();
        int status;
    };
    // The compiler gives a routine of the other state a type of its own.
    auto plain = [](auto routine) { return reinterpret_cast<void (*)()>(routine); };
    const Case cases[] = {
        {"from Thumb to ARM", plain(faultInThumbState), plain(exitFromArmState), 8},
        {"from ARM to Thumb", plain(faultInArmState), plain(exitFromThumbState), 7},
        {"from Thumb to Thumb", plain(faultInThumbState), plain(exitFromThumbState), 7},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                resumeAt = c.resume;
                platform::SetUnhandledExceptionFilter(resumeElsewhere);
                c.fault();
                _exit(106);
            },
            ::testing::ExitedWithCode(c.status), "")
            << c.name;
    }
}
