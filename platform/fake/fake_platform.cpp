/*
 * Stands in for the operating system in tests: the platform calls below run on one in-memory
 * State, which the functions in namespace fake set up and read back. A read or write first passes
 * the injected fault, then uses the bytes held for a disk file or, for a read without such bytes,
 * the scripted steps; scripted write results apply to files too. What a call did goes into lists
 * and maps that the test inspects afterwards. The State lives for the whole process, so a test
 * must call reset before its set-up, which would otherwise mix with what an earlier test left.
 */
#include "platform/fake/fake_platform.h"

#include <csetjmp>
#include <cstring>
#include <deque>

#include "platform/frames.h"

namespace fake {

namespace {

// One scripted read. With error 0 its bytes may be spread over several reads; with another error
// the step is used up by a single failing read, and bytes beyond the count asked for are dropped.
struct ReadStep {
    std::string bytes;
    platform::Dword error;
};

// One scripted write, used up by one call. A failing write may still accept bytes, and those are
// stored like the bytes of a successful one.
struct WriteStep {
    bool fails;
    platform::Dword error;
    std::uint32_t accepted;
};

struct Readable {
    std::uintptr_t begin;
    std::size_t size;
};

// What lies behind one handle. Handles with equal identity see the same bytes; handles with equal
// nonzero openId also move together. Two handles on one file with openId 1 and 2 thus share
// contents but keep their own positions.
struct DiskFile {
    platform::FileIdentity identity;
    std::uint64_t position;
    bool appending;
    int openId;
};

// The single injected fault. The number in call counts from 1, since the counter is raised before
// it is compared, so 0 can match no call.
struct Fault {
    std::size_t call;  // 0: none
    platform::Dword error;
    bool shortTransfer;
    bool lasting;
    // Once the call has failed, with lasting: the kind and handle that
    // fail from then on.
    bool struck;
    int kind;
    platform::Handle handle;
};

struct State {
    // Keyed by volume and index, not by handle, so that what is written through one handle is read
    // through another of the same file.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> fileBytes;
    Fault fault{};
    // The largest 64-bit value stands for no limit.
    std::uint64_t fileSizeLimit = ~std::uint64_t(0);
    std::size_t failableCalls = 0;
    std::map<platform::Dword, platform::Handle> stdHandles;
    std::map<platform::Handle, DiskFile> diskFiles;
    std::map<platform::Handle, platform::Dword> fileTypes;
    std::map<std::pair<fake::FileQuery, platform::Handle>, platform::Dword> refusedQueries;
    std::deque<ReadStep> reads;
    std::deque<WriteStep> writes;
    std::vector<Call> calls;
    std::map<platform::Handle, std::string> written;
    std::vector<Readable> readable;
    platform::Dword lastError = 0;
    platform::ExceptionFilter filter = nullptr;
    bool prepared = false;
    void (*readHook)() = nullptr;
    std::jmp_buf* exitJump = nullptr;
    std::uint32_t exitStatus = 0;
    std::uintptr_t imageBase = 0;
};

// Built at first use, and the same object ever after: reset assigns into it, so references to it
// stay valid.
State& state() {
    static State s;
    return s;
}

}  // namespace

// Drops scripts, records, files and the fault, and starts the failable call count again at 0. The
// three standard handles are set afterwards because the fresh State has none, and GetStdHandle
// would answer -1 for them.
void reset() {
    state() = State{};
    setStdHandle(platform::stdInputId, inputHandle);
    setStdHandle(platform::stdOutputId, outputHandle);
    setStdHandle(platform::stdErrorId, errorHandle);
}

void setImageBase(std::uintptr_t base) { state().imageBase = base; }

void setStdHandle(platform::Dword which, platform::Handle handle) {
    state().stdHandles[which] = handle;
}

void setFileType(platform::Handle handle, platform::Dword type) { state().fileTypes[handle] = type; }

// Replaces the handle's entry alone: other handles with the same openId keep their positions until
// the next move. The type is not set here either, so GetFileType still says pipe unless
// setFileType is called too.
void setDiskFile(platform::Handle handle, platform::FileIdentity identity, std::uint64_t position,
                 bool appending, int openId) {
    state().diskFiles[handle] = {identity, position, appending, openId};
}

std::uint64_t filePosition(platform::Handle handle) { return state().diskFiles[handle].position; }

void refuseFileQuery(FileQuery query, platform::Dword error, platform::Handle handle) {
    state().refusedQueries[{query, handle}] = error;
}

// Giving a file bytes, even none, makes ReadFile and WriteFile work on them. A disk handle whose
// identity has no entry here takes its reads from the script instead, though its position and
// identity can still be asked.
void setFileBytes(platform::FileIdentity identity, std::string_view bytes) {
    state().fileBytes[{identity.volume, identity.index}] = std::string(bytes);
}

std::string fileBytes(platform::FileIdentity identity) {
    return state().fileBytes[{identity.volume, identity.index}];
}

void setFileSizeLimit(std::uint64_t size) { state().fileSizeLimit = size; }

// Counts from the last reset, not from this call: after three failable calls, n = 4 strikes the
// next one and n = 2 strikes none. A second failCall replaces the first.
void failCall(std::size_t n, platform::Dword error, bool shortTransfer, bool lasting) {
    state().fault = {n, error, shortTransfer, lasting, false, 0, 0};
}

std::size_t failableCalls() { return state().failableCalls; }

void scriptRead(std::string_view bytes) { state().reads.push_back({std::string(bytes), 0}); }

void scriptReadError(platform::Dword error, std::string_view delivered) {
    state().reads.push_back({std::string(delivered), error});
}

void onRead(void (*hook)()) { state().readHook = hook; }

void scriptWriteShort(std::uint32_t accepted) { state().writes.push_back({false, 0, accepted}); }

void scriptWriteError(platform::Dword error, std::uint32_t accepted) {
    state().writes.push_back({true, error, accepted});
}

const std::vector<Call>& calls() { return state().calls; }

// Gives copies in the order of the calls, so the result stays as it is when later calls are
// recorded, unlike the reference from calls().
std::vector<Call> callsOf(CallKind kind) {
    std::vector<Call> found;
    for (const Call& call : state().calls)
        if (call.kind == kind) found.push_back(call);
    return found;
}

std::vector<std::uint32_t> readSizes() {
    std::vector<std::uint32_t> sizes;
    for (const Call& call : callsOf(CallKind::readFile)) sizes.push_back(call.size);
    return sizes;
}

std::vector<std::uint32_t> writeSizes() {
    std::vector<std::uint32_t> sizes;
    for (const Call& call : callsOf(CallKind::writeFile)) sizes.push_back(call.size);
    return sizes;
}

std::string output(platform::Handle handle) { return state().written[handle]; }

// Runs fn and gives the status it passed to ExitProcess, or -1 if it returned. The 64-bit result
// keeps the two apart: status 0xFFFFFFFF comes back as 4294967295. The jump skips the frames
// between, so they must hold no objects whose destructors need to run. A reset within fn would
// clear exitJump, and ExitProcess would then abort.
std::int64_t runUntilExit(void (*fn)()) {
    std::jmp_buf jump;
    State& s = state();
    s.exitJump = &jump;
    if (setjmp(jump) == 0) {
        fn();
        s.exitJump = nullptr;
        return -1;
    }
    // The jump buffer is a local of this routine, so the pointer must not outlive it; both ways
    // out clear it.
    s.exitJump = nullptr;
    return s.exitStatus;
}

// The memory must really be readable, as ReadProcessMemory copies from the address itself. Ranges
// add up until the next reset.
void allowRead(const void* address, std::size_t size) {
    state().readable.push_back({reinterpret_cast<std::uintptr_t>(address), size});
}

platform::ExceptionFilter installedFilter() { return state().filter; }

bool processPrepared() { return state().prepared; }

}  // namespace fake

namespace platform {

using fake::Call;
using fake::CallKind;
using fake::state;
using fake::DiskFile;

namespace {

enum class Injected { none, failure, shortTransfer };

// The kinds of call that can fail, for a lasting fault.
enum FailableKind { readKind, writeKind, typeKind, queryKind, moveKind };

// Counts a call that can fail, and tells whether the sweep's fault is
// this call's: a failure leaves its error for GetLastError.
Injected injectedFault(int kind, Handle handle) {
    // Each call that asks here is counted, whether or not it fails, so the numbers depend on the
    // exact order of calls in the code under test.
    fake::State& s = state();
    ++s.failableCalls;
    fake::Fault& fault = s.fault;
    // A lasting fault goes on only for the same kind of call on the same handle. If the third call
    // was a read of one handle, later reads of it fail too, but writes to it and reads of others
    // go on as usual.
    const bool again = fault.struck && fault.kind == kind && fault.handle == handle;
    if (fault.call != s.failableCalls && !again) return Injected::none;
    if (fault.lasting) {
        fault.struck = true;
        fault.kind = kind;
        fault.handle = handle;
    }
    // Only reads and writes can be short. On another kind of call the fault has no effect, and the
    // last error is left alone.
    if (fault.shortTransfer) return kind == readKind || kind == writeKind ? Injected::shortTransfer : Injected::none;
    s.lastError = fault.error;
    return Injected::failure;
}

// A disk file whose bytes the fake holds, behind a handle: null for any
// other handle.
std::string* bytesBehind(Handle handle, DiskFile** file) {
    // Two look-ups, both of which must succeed: the handle must be a disk file, and its identity
    // must have bytes. The file is stored through the pointer only then, so callers test the
    // result before they use it.
    auto found = state().diskFiles.find(handle);
    if (found == state().diskFiles.end()) return nullptr;
    auto bytes = state().fileBytes.find({found->second.identity.volume, found->second.identity.index});
    if (bytes == state().fileBytes.end()) return nullptr;
    *file = &found->second;
    return &bytes->second;
}

// Moves a handle's file position, and with it that of every handle of the
// same open.
void setPosition(DiskFile& file, std::uint64_t position) {
    file.position = position;
    // An openId of 0 means an open shared with no other handle; without this test, all such
    // handles would move as one.
    if (file.openId == 0) return;
    for (auto& [handle, other] : state().diskFiles)
        if (other.openId == file.openId) other.position = position;
}

// A short transfer: half of what it could move. A read keeps at least one
// byte, since one of none is the end of the input.
Dword shortened(Dword count) { return count / 2; }
Dword shortRead(Dword count) { return count > 1 ? count / 2 : count; }

}  // namespace

Handle GetStdHandle(Dword which) {
    auto& handles = state().stdHandles;
    auto found = handles.find(which);
    // A handle that was never set gives -1, and the call still goes on record.
    Handle handle = found == handles.end() ? static_cast<Handle>(-1) : found->second;
    state().calls.push_back({CallKind::getStdHandle, which, 0, 0});
    return handle;
}

Bool ReadFile(Handle handle, void* buffer, Dword count, Dword* done) {
    *done = 0;
    auto& reads = state().reads;
    Bool ok = 1;
    // Asked before anything is taken, so that an injected failure uses up neither file bytes nor a
    // scripted step: a repeated read finds them still there.
    const Injected fault = injectedFault(readKind, handle);
    DiskFile* file = nullptr;
    std::string* bytes = bytesBehind(handle, &file);
    if (fault == Injected::failure) {
        ok = 0;
    } else if (bytes != nullptr) {
        // At or past the end nothing is left, and the read succeeds with 0 bytes, which is the end
        // of the input. With 10 bytes, position 8 and count 4, left is 2 and so is n.
        const std::uint64_t left = file->position < bytes->size() ? bytes->size() - file->position : 0;
        Dword n = left < count ? static_cast<Dword>(left) : count;
        if (fault == Injected::shortTransfer) n = shortRead(n);
        std::memcpy(buffer, bytes->data() + file->position, n);
        *done = n;
        setPosition(*file, file->position + n);
    } else if (fault == Injected::shortTransfer && !reads.empty() && reads.front().error == 0) {
        // Half of what the next piece holds, the rest left for the next read.
        fake::ReadStep& step = reads.front();
        Dword n = step.bytes.size() < count ? static_cast<Dword>(step.bytes.size()) : count;
        // With 10 bytes in the step and count 8, n goes from 8 to 4, and 6 bytes stay for the next
        // read. A step scripted to fail does not come here; it fails as scripted.
        n = shortRead(n);
        std::memcpy(buffer, step.bytes.data(), n);
        *done = n;
        step.bytes.erase(0, n);
        if (step.bytes.empty()) reads.pop_front();
    } else if (!reads.empty()) {
        fake::ReadStep& step = reads.front();
        if (step.error != 0) {
            // What a failed read still delivered (a message that did not
            // fit): at most what was asked for.
            Dword n = step.bytes.size() < count ? static_cast<Dword>(step.bytes.size()) : count;
            std::memcpy(buffer, step.bytes.data(), n);
            *done = n;
            state().lastError = step.error;
            ok = 0;
            reads.pop_front();
        } else {
            Dword n = step.bytes.size() < count ? static_cast<Dword>(step.bytes.size()) : count;
            std::memcpy(buffer, step.bytes.data(), n);
            *done = n;
            // A piece longer than the count is handed out over several reads: 10 bytes at count 4
            // come as 4, 4 and 2. The step goes only once it is empty, or at once if it had no
            // bytes.
            if (n < step.bytes.size())
                step.bytes.erase(0, n);
            else
                reads.pop_front();
        }
    }
    state().calls.push_back({CallKind::readFile, handle, count, *done});
    // Called last, so the hook finds this read already on record and its bytes delivered, and may
    // script what the next read gives.
    if (state().readHook != nullptr) state().readHook();
    return ok;
}

Bool WriteFile(Handle handle, const void* buffer, Dword count, Dword* done) {
    *done = 0;
    auto& writes = state().writes;
    Dword accepted = count;
    Bool ok = 1;
    const Injected fault = injectedFault(writeKind, handle);
    if (fault == Injected::failure) {
        accepted = 0;
        ok = 0;
    } else if (fault == Injected::shortTransfer) {
        // Half rounded down: a write of one byte accepts none and still succeeds, so the caller
        // must cope with a successful write that made no progress.
        accepted = shortened(count);
    } else if (!writes.empty()) {
        fake::WriteStep step = writes.front();
        writes.pop_front();
        // No more than was offered is accepted, since the buffer holds only count bytes.
        accepted = step.accepted < count ? step.accepted : count;
        if (step.fails) {
            state().lastError = step.error;
            ok = 0;
        }
    }
    DiskFile* file = nullptr;
    std::string* bytes = bytesBehind(handle, &file);
    if (bytes != nullptr) {
        const std::uint64_t at = file->appending ? bytes->size() : file->position;
        const std::uint64_t limit = state().fileSizeLimit;
        // A write that crosses the limit is cut short and succeeds; one that can store nothing
        // fails. With a limit of 10, five bytes at 8 store 2, and the next write at 10 stores none
        // and gives errorFileTooLarge.
        if (at + accepted > limit) {
            accepted = at < limit ? static_cast<Dword>(limit - at) : 0;
            if (accepted == 0) {
                state().lastError = errorFileTooLarge;
                ok = 0;
            }
        }
    }
    // Kept for any handle, with a file or not, and holding just the accepted bytes in the order
    // written, wherever in the file they went.
    state().written[handle].append(static_cast<const char*>(buffer), accepted);
    if (bytes != nullptr) {
        const std::uint64_t at = file->appending ? bytes->size() : file->position;
        // Only ever grows the file, so an overwrite in the middle keeps the tail. Where the
        // position lies past the end, resize fills the gap with zero bytes.
        if (bytes->size() < at + accepted) bytes->resize(at + accepted);
        std::memcpy(bytes->data() + at, buffer, accepted);
        setPosition(*file, at + accepted);
    }
    *done = accepted;
    state().calls.push_back({CallKind::writeFile, handle, count, accepted});
    return ok;
}

Dword GetFileType(Handle handle) {
    // The only sign of failure is the unknown type together with the last error, which
    // injectedFault has set.
    if (injectedFault(typeKind, handle) == Injected::failure) {
        state().calls.push_back({CallKind::getFileType, handle, 0, fileTypeUnknown});
        return fileTypeUnknown;
    }
    auto& types = state().fileTypes;
    auto found = types.find(handle);
    // A handle without a set type counts as a pipe, even if setDiskFile knows it.
    Dword type = found == types.end() ? fileTypePipe : found->second;
    state().calls.push_back({CallKind::getFileType, handle, 0, type});
    return type;
}

namespace {

// The disk file behind a handle, or null with the error of the query: the
// one it was scripted to fail with, or that of a handle without a file (a
// pipe's, as the real calls fail for one).
const DiskFile* fileFor(Handle handle, fake::FileQuery query) {
    // Adding the query's number makes each query its own kind, so a lasting fault in one leaves
    // the others working for the same handle.
    if (injectedFault(queryKind + int(query), handle) == Injected::failure) {
        // The identity's status call failed: whatever its error, the
        // platforms then say that nothing could be told (errorAccessDenied);
        // "no disk file" and "no handle" come only from a status read.
        if (query == fake::FileQuery::identity) state().lastError = errorAccessDenied;
        return nullptr;
    }
    auto& refusals = state().refusedQueries;
    auto refused = refusals.find({query, handle});
    // A refusal for this very handle comes before one for every handle, and both come before the
    // file, so a handle with a file can be refused as well.
    if (refused == refusals.end()) refused = refusals.find({query, fake::everyHandle});
    if (refused != refusals.end()) {
        state().lastError = refused->second;
        return nullptr;
    }
    auto found = state().diskFiles.find(handle);
    if (found != state().diskFiles.end()) return &found->second;
    state().lastError = errorInvalidFunction;
    return nullptr;
}

}  // namespace

Bool GetFileIdentity(Handle handle, FileIdentity* identity) {
    const DiskFile* file = fileFor(handle, fake::FileQuery::identity);
    if (file == nullptr) return 0;
    *identity = file->identity;
    return 1;
}

Bool GetFilePosition(Handle handle, std::uint64_t* position, Bool* appending) {
    const DiskFile* file = fileFor(handle, fake::FileQuery::position);
    if (file == nullptr) return 0;
    *position = file->position;
    if (appending != nullptr) *appending = file->appending;
    return 1;
}

Bool SharesFilePosition(Handle first, Handle second, Bool* shared) {
    // Each handle is a failable call of its own, so a successful comparison counts two, and a
    // fault may strike either. If the first fails, the second is not counted.
    const DiskFile* a = fileFor(first, fake::FileQuery::sharing);
    if (a == nullptr) return 0;
    const DiskFile* b = fileFor(second, fake::FileQuery::sharing);
    if (b == nullptr) return 0;
    *shared = a->openId != 0 && a->openId == b->openId;
    return 1;
}

Bool MoveFilePositionBack(Handle handle, Dword count) {
    // Recorded with 0 moved before any check, so that refused moves show up too; success fills in
    // the count at the end. No other call may be recorded in between, since calls.back() must
    // still be this one.
    state().calls.push_back({CallKind::moveFilePositionBack, handle, count, 0});
    auto found = state().diskFiles.find(handle);
    // The 8 keeps this kind, 12, clear of the queries, which count up from queryKind, 3; it holds
    // as long as their own numbers stay below 9.
    if (injectedFault(moveKind + 8, handle) == Injected::failure) {
        // "No position" is the platforms' answer only for a handle shown
        // to have none: a file's call that fails refuses.
        if (found != state().diskFiles.end() && state().lastError == errorInvalidFunction)
            state().lastError = errorAccessDenied;
        return 0;
    }
    auto refused = state().refusedQueries.find({fake::FileQuery::positionMove, fake::everyHandle});
    // A scripted refusal counts only for a handle with a file; without one the answer stays
    // errorInvalidFunction.
    if (found != state().diskFiles.end() && refused != state().refusedQueries.end()) {
        state().lastError = refused->second;
        return 0;
    }
    // The position is unsigned, so moving back past the start would wrap round. From 5 a move by 3
    // gives 2; from 3 a move by 5 is refused and changes nothing.
    if (found == state().diskFiles.end() || found->second.position < count) {
        state().lastError = errorInvalidFunction;
        return 0;
    }
    setPosition(found->second, found->second.position - count);
    state().calls.back().done = count;
    return 1;
}

Bool CloseHandle(Handle handle) {
    state().calls.push_back({CallKind::closeHandle, handle, 0, 0});
    return 1;
}

Dword GetLastError() { return state().lastError; }

void ExitProcess(Dword status) {
    // Recorded before the jump, as nothing after it runs. Without runUntilExit there is nowhere to
    // go back to, and the test process aborts.
    state().calls.push_back({CallKind::exitProcess, 0, status, 0});
    state().exitStatus = status;
    if (state().exitJump != nullptr) std::longjmp(*state().exitJump, 1);
    std::abort();
}

void prepareProcess() { state().prepared = true; }

Dword exceptionStatus(const ExceptionPointers* info) { return info->status; }
namespace {

std::uintptr_t& registerOf(ExceptionPointers* info, ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return info->instructionPointer;
    case ContextRegister::stackPointer: return info->stackPointer;
    default: return info->framePointer;
    }
}

}  // namespace

std::uintptr_t contextRegister(const ExceptionPointers* info, ContextRegister which) {
    // The cast only lets both directions share registerOf; nothing is written through it here.
    return registerOf(const_cast<ExceptionPointers*>(info), which);
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    registerOf(info, which) = value;
}

// Only stored, not hooked into the system: a test fetches it with installedFilter and calls it
// itself.
ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = state().filter;
    state().filter = filter;
    return previous;
}

Handle GetCurrentProcess() { return static_cast<Handle>(-1); }

Bool ReadProcessMemory(Handle, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    for (const fake::Readable& range : state().readable) {
        // The read must lie whole within one range; adjoining ranges are not joined. With 16 bytes
        // allowed at 100, 8 bytes at 108 end at 116 and succeed, while 8 at 109 fail and copy
        // nothing.
        if (begin >= range.begin && begin + size <= range.begin + range.size) {
            std::memcpy(buffer, address, size);
            if (done != nullptr) *done = size;
            return 1;
        }
    }
    if (done != nullptr) *done = 0;
    return 0;
}

std::uintptr_t imageBase() { return fake::state().imageBase; }

// The processor's own step: the tests' chains are made with its writeFrame,
// and the tests that run the real body walk its real frames (on Windows x64
// by their unwind information; made-up addresses have none).
CallerLinks readFrame(void* frame, const void* address) { return frameStep(frame, address); }

}  // namespace platform
