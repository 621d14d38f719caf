// Reading our own memory where it may be unmapped, as ReadProcessMemory on
// GetCurrentProcess does on Windows: the exception filter reads the bytes
// of a faulting instruction with it, and a fault there must not become a
// second fault. The kernel reads for us and reports a hole as an error.
#include "platform/linux/kernel.h"
#include "platform/linux/own_memory_loads.h"
#include "platform/platform.h"

namespace platform {

using namespace linux_abi;

Handle GetCurrentProcess() { return static_cast<Handle>(-1); }

namespace {

// Ends of a pipe through which our own memory is copied where
// process_vm_readv is refused; made at the first such read.
int copyPipe[2] = {-1, -1};

// The pipe never takes a standard descriptor that is closed: the report
// would go into it, or a read come out of it. pipe2 gives the lowest free
// descriptors, so a pair with an end below 3 is kept while the next is
// made; two such pairs take 0, 1 and 2 whatever was free, and the third is
// above them. The pairs kept are then closed. No call but pipe2 and close
// is needed.
bool makeCopyPipe() {
    int low[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    int kept = 0;
    bool made = false;
    while (!made && kept < 3) {
        if (sysCallPipe(copyPipe, O_CLOEXEC | O_NONBLOCK) < 0) break;
        if (copyPipe[0] > 2 && copyPipe[1] > 2) {
            made = true;
        } else {
            low[kept][0] = copyPipe[0];
            low[kept][1] = copyPipe[1];
            ++kept;
        }
    }
    for (int i = 0; i < kept; ++i)
        for (int end : low[i]) sysCallClose(end);
    if (!made) copyPipe[0] = copyPipe[1] = -1;
    return made;
}

// write() from an unmapped address fails with EFAULT and never faults: the
// kernel copies the bytes in. What went in comes back out of the other end
// at once. A pipe takes all or nothing, so a read that runs into a hole is
// tried again up to the end of its first page (4 KiB, the smallest page
// here), as process_vm_readv gives the part before the hole.
long readThroughPipe(const void* address, void* buffer, std::uintptr_t size) {
    if (copyPipe[0] < 0 && !makeCopyPipe()) {
        // No descriptor free (RLIMIT_NOFILE reached), or pipe2 refused too.
        return linuxos::readByLoads(address, buffer, size);
    }
    long in = sysCallWrite(copyPipe[1], address, size);
    constexpr std::uintptr_t smallestPage = 4096;
    std::uintptr_t beforePageEnd = smallestPage - reinterpret_cast<std::uintptr_t>(address) % smallestPage;
    if (in == -EFAULT && beforePageEnd < size) in = sysCallWrite(copyPipe[1], address, beforePageEnd);
    if (in <= 0) return in;
    return sysCallRead(copyPipe[0], buffer, static_cast<std::size_t>(in));
}

}  // namespace

// Reading through the kernel fails cleanly on unmapped memory, where a plain
// load would fault. A sandbox may refuse process_vm_readv (a common seccomp
// profile does); a pipe then does the same, and where no pipe can be made,
// plain loads whose faults the handler ends.
Bool ReadProcessMemory(Handle, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    long n = sysCallProcessVmReadv(sysCallGetpid(), &local, &remote);
    if (n == -EPERM || n == -ENOSYS) n = readThroughPipe(address, buffer, size);
    if (done != nullptr) *done = n > 0 ? static_cast<std::uintptr_t>(n) : 0;
    return n == static_cast<long>(size);
}

}  // namespace platform
