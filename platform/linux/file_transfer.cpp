// ReadFile and WriteFile as a synchronous Windows handle behaves.
//
// A Windows handle opened for synchronous I/O blocks; a descriptor that the
// parent left non-blocking would instead fail with EAGAIN. Both calls wait
// for the descriptor with poll and try again, so the caller never sees it.
// A message socket is read a message a call, as a Windows message-mode
// pipe is; an empty message reads as 0 bytes, the end of the input.
// A write is complete or failed, never partial: WriteFile on a synchronous
// handle only returns once every byte is written or an error stops it.
#include "platform/platform.h"
#include "platform/linux/last_error.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/kernel.h"
#include "platform/linux/read_kind.h"

namespace platform {

namespace {

using namespace linux_abi;
using linuxos::descriptorOf;

// poll refuses any call with more entries than RLIMIT_NOFILE allows, so at
// a limit of 0 it cannot wait at all (EINVAL). pselect6 bounds its sets by
// the descriptor table instead, and blocks in the kernel as poll does, with
// no CPU spent; it changes nothing of the open file, which the parent may
// share. Only a descriptor that its sets cannot hold is left to retry.
__attribute__((noinline)) void waitFor(int fd, short events) {
    pollfd one{fd, events, 0};
    long result;
    while ((result = sysCallPoll(&one, 1)) == -EINTR) {
    }
    if (result >= 0 || fd < 0 || fd >= 1024) return;
    while (sysCallSelectOne(fd, events == POLLOUT) == -EINTR) {
    }
}

// What a transfer that did not succeed at its first call ends with: the
// count moved and whether it succeeded. Given back by value, so that the
// caller's count stays in a register.
struct Transfer {
    Dword done;
    Bool ok;
};

// The read of both kinds of descriptor, from the result n of a first call
// on: plain reads, or messages that may be longer than the count. Out of
// line, so that a plain read that succeeds at once is a call and a test.
template <bool messages>
__attribute__((noinline)) Transfer readFrom(int fd, void* buffer, Dword count, long n) {
    for (;; n = messages ? sysCallReceiveMessage(fd, buffer, count) : sysCallRead(fd, buffer, count)) {
        if (messages && n > static_cast<long>(count)) {
            // A message longer than asked for: the kernel has dropped its
            // rest. A Windows message-mode pipe fails such a read with
            // ERROR_MORE_DATA, having delivered what fitted.
            linuxos::lastError = errorMoreData;
            return {count, 0};
        }
        if (n >= 0) return {static_cast<Dword>(n), 1};
        if (n == -EINTR) continue;
        if (n == -EAGAIN) {
            waitFor(fd, POLLIN);
            continue;
        }
        linuxos::lastError = linuxos::windowsErrorFor(static_cast<int>(-n), linuxos::Direction::reading);
        return {0, 0};
    }
}

// The rest of a write whose first call moved n of count bytes (or failed).
__attribute__((noinline)) Transfer writeFrom(int fd, const void* buffer, Dword count, long n) {
    const char* next = static_cast<const char*>(buffer);
    Dword left = count;
    Dword done = 0;
    for (;; n = sysCallWrite(fd, next, left)) {
        if (n > 0) {
            next += n;
            left -= static_cast<Dword>(n);
            done += static_cast<Dword>(n);
            if (left == 0) return {done, 1};
            continue;
        }
        if (n == -EINTR) continue;
        if (n == -EAGAIN) {
            waitFor(fd, POLLOUT);
            continue;
        }
        // write() of a nonzero count returning 0 makes no progress; treat it
        // as the device refusing more, rather than spinning.
        linuxos::lastError = linuxos::windowsErrorFor(n < 0 ? static_cast<int>(-n) : ENOSPC,
                                                  linuxos::Direction::writing);
        return {done, 0};
    }
}

// A descriptor whose kind is not known yet, or that reads messages.
__attribute__((noinline)) Transfer readAny(int fd, void* buffer, Dword count) {
    if (linuxos::readKindOf(fd) == linuxos::ReadKind::messages)
        return readFrom<true>(fd, buffer, count, sysCallReceiveMessage(fd, buffer, count));
    return readFrom<false>(fd, buffer, count, sysCallRead(fd, buffer, count));
}

// No first call made: no error number is positive.
constexpr long noFirstCall = 1;

// The rest of a read whose first call on a standard descriptor failed
// (n), and the whole read of any other descriptor (noFirstCall). One call
// of it, the last thing ReadFile does: where the first call succeeds,
// ReadFile then needs neither a frame nor a saved register.
__attribute__((noinline)) Bool readRest(Handle handle, void* buffer, Dword count, long n, Dword* done) {
    const Transfer moved = n != noFirstCall ? readFrom<false>(static_cast<int>(handle), buffer, count, n)
                                            : readAny(descriptorOf(handle), buffer, count);
    *done = moved.done;
    return moved.ok;
}

}  // namespace

// Each kind has its own loop, so that the plain reads of every file and
// pipe pay only for the test of the kind; a read that succeeds at once
// goes no further than the test of its result.
Bool ReadFile(Handle handle, void* buffer, Dword count, Dword* done) {
    // A standard handle is its own descriptor, and indexes the kinds as it
    // is. Each way on to readRest is a call of its own, so that the
    // arguments of that call are set up only on that way.
    if (handle < 3 && linuxos::standardKinds[handle] == linuxos::ReadKind::bytes) {
        const long n = sysCallRead(static_cast<int>(handle), buffer, count);
        if (__builtin_expect(n >= 0, 1)) {
            *done = static_cast<Dword>(n);
            return 1;
        }
        return readRest(handle, buffer, count, n, done);
    }
    return readRest(handle, buffer, count, noFirstCall, done);
}

Bool WriteFile(Handle handle, const void* buffer, Dword count, Dword* done) {
    if (count == 0) {
        *done = 0;
        return 1;
    }
    // A standard handle is its own descriptor, without the test.
    const int fd = handle < 3 ? static_cast<int>(handle) : descriptorOf(handle);
    const long n = sysCallWrite(fd, buffer, count);
    Transfer moved{count, 1};
    if (__builtin_expect(n != static_cast<long>(count), 0)) moved = writeFrom(fd, buffer, count, n);
    *done = moved.done;
    return moved.ok;
}

}  // namespace platform
