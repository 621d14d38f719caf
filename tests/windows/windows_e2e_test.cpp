// The Windows executables end to end, started as a Windows shell starts
// them: CreateProcess with inherited standard handles, and cmd.exe with its
// own redirection and pipes.
//
// Where wine differs from Windows in a way these tests can see, the test
// says so next to the case:
// - a process that Windows would end with an exception status (a declined
//   exception, a stack with no room for the exception's dispatch) is ended
//   by wine in its own way, so those cases check only what both share;
// - wine cannot hand a process a console here (no terminal behind it), so
//   the console cases (byte-by-byte output, 9 caller lines) are covered by
//   the unit tests and the Linux end-to-end tests only.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "filter/conversion_table.h"

namespace {

// The build passes the executables' paths as the Linux side sees them;
// wine shows the Linux root as drive Z:.
std::string windowsPath(const char* linuxPath) {
    std::string path = std::string("Z:") + linuxPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

const std::string filterExe = windowsPath(CP850TO1252_PATH);
const std::string demoExe = windowsPath(RUNTIME_FAULT_DEMO_PATH);

struct Result {
    DWORD exitStatus;
    std::string output;
    std::string errors;  // standard error: always empty in this system
};

std::string tempPath(const char* tag) {
    char dir[MAX_PATH];
    char file[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    GetTempFileNameA(dir, tag, 0, file);
    return file;
}

void writeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

HANDLE inheritable(HANDLE handle) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

HANDLE openForReading(const std::string& path) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &sa, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE openForWriting(const std::string& path) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts commandLine with the three handles; a failure where it cannot.
bool startWith(const std::string& commandLine, HANDLE in, HANDLE out, HANDLE err,
               PROCESS_INFORMATION& pi) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    std::string line = commandLine;
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return true;
    ADD_FAILURE() << "cannot start " << commandLine << ": error " << GetLastError();
    return false;
}

// The exit status of a process started so, once it has been waited for;
// its handles are closed.
DWORD exitStatusOf(PROCESS_INFORMATION& pi) {
    DWORD status = ~DWORD(0);
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return status;
}

// Starts commandLine with the three handles and waits for it to end.
DWORD runWith(const std::string& commandLine, HANDLE in, HANDLE out, HANDLE err,
              void (*whileRunning)(void*) = nullptr, void* context = nullptr) {
    PROCESS_INFORMATION pi{};
    if (!startWith(commandLine, in, out, err, pi)) return ~DWORD(0);
    if (whileRunning != nullptr) whileRunning(context);
    WaitForSingleObject(pi.hProcess, 60000);
    return exitStatusOf(pi);
}

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// Input from a file, output to a file: the redirection of `prog < in > out`.
Result runOnFiles(const std::string& exe, const std::string& args, const std::string& input) {
    std::string inPath = tempPath("in");
    std::string outPath = tempPath("out");
    writeFile(inPath, input);
    HANDLE in = openForReading(inPath);
    HANDLE out = openForWriting(outPath);
    std::string errPath = tempPath("err");
    HANDLE err = openForWriting(errPath);
    DWORD status = runWith(inQuotes(exe) + args, in, out, err);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    Result result{status, readFile(outPath), readFile(errPath)};
    DeleteFileA(inPath.c_str());
    DeleteFileA(outPath.c_str());
    DeleteFileA(errPath.c_str());
    return result;
}

std::string translated(const std::string& input) {
    std::string out;
    for (char c : input) {
        if (c == 0x1A) break;
        out += static_cast<char>(ConversionTable[static_cast<unsigned char>(c)]);
    }
    return out;
}

// Everything but 0x1A, each value once.
std::string everyByteButCtrlZ() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != 0x1A) bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

TEST(WindowsFilter, TranslatesEveryByteButCtrlZ) {
    std::string input = everyByteButCtrlZ();
    Result result = runOnFiles(filterExe, "", input);
    EXPECT_EQ(result.exitStatus, 0u);
    ASSERT_EQ(result.output.size(), 255u);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(result.output[i]),
                  ConversionTable[static_cast<unsigned char>(input[i])])
            << "input byte " << std::hex << int(static_cast<unsigned char>(input[i]));
}

TEST(WindowsFilter, EndsAtTheFirstCtrlZAndAtEmptyInput) {
    struct Case {
        const char* name;
        std::string input;
    };
    const Case cases[] = {
        {"empty input", ""},
        {"Ctrl-Z first", std::string("\x1A" "after", 6)},
        {"Ctrl-Z in the middle", std::string("caf\x82\r\n\x1A" "after\x1A", 13)},
        {"Ctrl-Z after the first block", std::string(300, 'a') + "\x1A" + std::string(10, 'b')},
        {"line ends untouched", std::string("a\r\nb\nc\r", 7)},
    };
    for (const Case& c : cases) {
        Result result = runOnFiles(filterExe, "", c.input);
        EXPECT_EQ(result.exitStatus, 0u) << c.name;
        EXPECT_EQ(result.output, translated(c.input)) << c.name;
    }
}

namespace {

struct Feeder {
    HANDLE writeEnd;
    std::vector<std::string> pieces;
};

void feedInPieces(void* context) {
    Feeder& feeder = *static_cast<Feeder*>(context);
    for (const std::string& piece : feeder.pieces) {
        DWORD written = 0;
        WriteFile(feeder.writeEnd, piece.data(), DWORD(piece.size()), &written, nullptr);
        Sleep(20);
    }
    // The writer goes away: the reader's next ReadFile fails with a broken
    // pipe (109), which is the plain end of the input.
    CloseHandle(feeder.writeEnd);
}

}  // namespace

TEST(WindowsFilter, ReadsAPipeFedInShortPiecesToItsBrokenEnd) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &sa, 0));
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    std::string outPath = tempPath("out");
    HANDLE out = openForWriting(outPath);
    Feeder feeder{writeEnd, {"ab", "\x82\x85", std::string(300, 'x'), "\xC4\xB3", "z"}};
    DWORD status = runWith(inQuotes(filterExe), readEnd, out, out, feedInPieces, &feeder);
    CloseHandle(readEnd);
    CloseHandle(out);
    std::string all;
    for (const std::string& piece : feeder.pieces) all += piece;
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(readFile(outPath), translated(all));
    DeleteFileA(outPath.c_str());
}

TEST(WindowsFilter, AWriteIntoAClosedPipeFailsWith101) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &sa, 0));
    // Nobody reads: the first block write (at the 257th byte) fails.
    CloseHandle(readEnd);
    std::string inPath = tempPath("in");
    writeFile(inPath, std::string(1000, 'a'));
    HANDLE in = openForReading(inPath);
    DWORD status = runWith(inQuotes(filterExe), in, writeEnd, writeEnd);
    CloseHandle(in);
    CloseHandle(writeEnd);
    EXPECT_EQ(status, 101u);
    DeleteFileA(inPath.c_str());
}

TEST(WindowsFilter, AMissingOrInvalidStandardInputIsFailure6) {
    // A process started without a standard input has a null handle, or the
    // invalid handle value; ReadFile refuses both with error 6.
    const HANDLE inputs[] = {nullptr, INVALID_HANDLE_VALUE};
    for (HANDLE in : inputs) {
        std::string outPath = tempPath("out");
        HANDLE out = openForWriting(outPath);
        DWORD status = runWith(inQuotes(filterExe), in, out, out);
        CloseHandle(out);
        std::string output = readFile(outPath);
        EXPECT_EQ(status, 6u) << "input handle " << in;
        EXPECT_EQ(output.rfind("Runtime error 6 at $", 0), 0u) << output;
        DeleteFileA(outPath.c_str());
    }
}

TEST(WindowsFilter, AReadFailureAbove255IsTheWholeExitStatus) {
    // A named pipe that no client has connected to yet refuses a read with
    // ERROR_PIPE_LISTENING (536): the failure code, and the exit status,
    // is 536, where Linux could only show 255.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE listening = CreateNamedPipeA("\\\\.\\pipe\\cp850to1252-listening", PIPE_ACCESS_INBOUND,
                                        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, &sa);
    ASSERT_NE(listening, INVALID_HANDLE_VALUE);
    std::string outPath = tempPath("out");
    HANDLE out = openForWriting(outPath);
    DWORD status = runWith(inQuotes(filterExe), listening, out, out);
    CloseHandle(out);
    CloseHandle(listening);
    std::string output = readFile(outPath);
    EXPECT_EQ(status, 536u);
    EXPECT_EQ(output.rfind("Runtime error 536 at $", 0), 0u) << output;
    DeleteFileA(outPath.c_str());
}

namespace {

// How the output is opened on the input's file.
enum class SameFile {
    fromTheEnd,     // cmd's >>: the pointer moved to the end
    appendOnly,     // FILE_APPEND_DATA alone, as .NET's FileMode.Append
    duplicate,      // a duplicate of a read-write input: one file object
    tenBytesAhead,  // a second open, its pointer 10 bytes on
    inPlace,        // a second open, at the start
    inPlaceBothReadWrite,
};

// Starts the filter with these handles and waits until it ends; a run that
// goes on for 20 s, or that makes the file grow past 1 MiB, is ended.
DWORD runWatched(HANDLE in, HANDLE out, HANDLE err, const std::string& path) {
    PROCESS_INFORMATION pi{};
    if (!startWith(inQuotes(filterExe), in, out, err, pi)) return ~DWORD(0);
    for (int waited = 0; WaitForSingleObject(pi.hProcess, 50) == WAIT_TIMEOUT; ++waited) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        bool grown = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
                     (data.nFileSizeHigh != 0 || data.nFileSizeLow > (1u << 20));
        if (grown || waited == 400) {
            ADD_FAILURE() << (grown ? "the file grows without end" : "still running after 20 s");
            TerminateProcess(pi.hProcess, 999);
            WaitForSingleObject(pi.hProcess, INFINITE);
        }
    }
    return exitStatusOf(pi);
}

}  // namespace

// Input and output the same file, told by its volume serial number and
// file index, the output's access and whether both are one file object.
// Where the writes could reach what is still to be read, nothing is read,
// the file keeps every byte, the report goes to standard error and the
// status is 5; with standard error the file too, no report at all. Written
// in place, from the start through an open of its own, the file is
// converted.
TEST(WindowsFilter, InputFileIsOutputFile) {
    const std::string input = "Caf\x82 au lait\r\n" + std::string(600, '\x85');
    struct Case {
        const char* name;
        SameFile out;
        DWORD status;
        std::string file;  // after the run
        bool errorsToTheFile = false;
    };
    const Case cases[] = {
        {"from its end", SameFile::fromTheEnd, 5, input},
        {"append only", SameFile::appendOnly, 5, input},
        {"a duplicate of the input", SameFile::duplicate, 5, input},
        {"10 bytes ahead", SameFile::tenBytesAhead, 5, input},
        {"from its end, standard error the file", SameFile::fromTheEnd, 5, input, true},
        {"in place", SameFile::inPlace, 0, translated(input)},
        {"in place, both read-write", SameFile::inPlaceBothReadWrite, 0, translated(input)},
    };
    for (const Case& c : cases) {
        std::string path = tempPath("same");
        writeFile(path, input);
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        bool bothReadWrite = c.out == SameFile::duplicate || c.out == SameFile::inPlaceBothReadWrite;
        DWORD inAccess = bothReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
        HANDLE in = CreateFileA(path.c_str(), inAccess, share, &sa, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        HANDLE out = nullptr;
        if (c.out == SameFile::duplicate) {
            DuplicateHandle(GetCurrentProcess(), in, GetCurrentProcess(), &out, 0, TRUE,
                            DUPLICATE_SAME_ACCESS);
        } else {
            DWORD access = c.out == SameFile::appendOnly ? FILE_APPEND_DATA | SYNCHRONIZE
                           : c.out == SameFile::inPlaceBothReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                                     : GENERIC_WRITE;
            out = CreateFileA(path.c_str(), access, share, &sa, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        ASSERT_NE(out, INVALID_HANDLE_VALUE) << c.name;
        if (c.out == SameFile::fromTheEnd) SetFilePointer(out, 0, nullptr, FILE_END);
        if (c.out == SameFile::tenBytesAhead) SetFilePointer(out, 10, nullptr, FILE_BEGIN);
        std::string errPath = tempPath("err");
        HANDLE err = c.errorsToTheFile ? out : openForWriting(errPath);
        DWORD status = runWatched(in, out, err, path);
        // The handles the filter was given are where they were: the
        // duplicate's pointer, shared with the input's, too.
        LARGE_INTEGER none{}, at{};
        SetFilePointerEx(in, none, &at, FILE_CURRENT);
        if (c.status != 0) EXPECT_EQ(at.QuadPart, 0) << c.name;
        CloseHandle(in);
        CloseHandle(out);
        if (!c.errorsToTheFile) CloseHandle(err);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_TRUE(readFile(path) == c.file) << c.name << ": " << readFile(path).size() << " bytes";
        std::string errors = readFile(errPath);
        EXPECT_EQ(errors.substr(0, 16), c.status && !c.errorsToTheFile ? "Runtime error 5 " : "")
            << c.name;
        DeleteFileA(path.c_str());
        DeleteFileA(errPath.c_str());
    }
}

namespace {

// A run in place whose input's open has this access, with the file from
// 512 bytes on locked by another handle if lock is set (or from lockFrom,
// a lock that lets others read but not write, where that is given), the
// output's open with outAccess.
struct InPlaceFailure {
    DWORD status;
    std::string file;    // after the run
    std::string errors;  // standard error
};

InPlaceFailure failInPlace(const std::string& input, DWORD inAccess, bool lock, DWORD outAccess = GENERIC_WRITE,
                           DWORD lockFrom = 0) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    std::string path = tempPath("in-place-failure");
    writeFile(path, input);
    HANDLE in = CreateFileA(path.c_str(), inAccess, share, &sa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE out = CreateFileA(path.c_str(), outAccess, share, &sa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE locker = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED region{};
    region.Offset = lockFrom != 0 ? lockFrom : 512;
    const DWORD lockKind = lockFrom != 0 ? 0 : LOCKFILE_EXCLUSIVE_LOCK;
    bool locked = (lock || lockFrom != 0) &&
                  LockFileEx(locker, lockKind | LOCKFILE_FAIL_IMMEDIATELY, 0, 100000, 0, &region);
    std::string errPath = tempPath("err");
    HANDLE err = openForWriting(errPath);
    InPlaceFailure result{~DWORD(0), {}, {}};
    if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE) result.status = runWatched(in, out, err, path);
    if (locked) UnlockFileEx(locker, 0, 100000, 0, &region);
    CloseHandle(locker);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    result.file = readFile(path);
    result.errors = readFile(errPath);
    DeleteFileA(path.c_str());
    DeleteFileA(errPath.c_str());
    return result;
}

const std::string inPlaceText = "Caf\x82 au lait\r\n" + std::string(1200, '\x85');

}  // namespace

// Converted in place, a failure's report goes to standard error, not where
// the output stands, over bytes not yet read. The input's open here may
// look at the file but not read it: the guard lets the run go in place,
// and its first read fails (access denied, 5).
TEST(WindowsFilter, InPlaceAFailuresReportGoesToStandardError) {
    InPlaceFailure result = failInPlace(inPlaceText, FILE_READ_ATTRIBUTES | SYNCHRONIZE, false);
    EXPECT_EQ(result.status, 5u);
    EXPECT_TRUE(result.file == inPlaceText)
        << result.file.size() << " bytes"
        << (result.file.find("Runtime error") != std::string::npos ? ", the report in them" : "");
    EXPECT_EQ(result.errors.substr(0, 16), "Runtime error 5 ");
}

// The same for a read that fails after 512 bytes (another handle's
// byte-range lock, a lock violation, 33): those bytes converted, the rest
// as it was.
TEST(WindowsFilter, InPlaceAReadThatFailsLaterLeavesTheRestAsItWas) {
    InPlaceFailure result = failInPlace(inPlaceText, GENERIC_READ, true);
    if (result.status == 0) {
        EXPECT_TRUE(result.file == translated(inPlaceText));
        GTEST_SKIP() << "a byte-range lock of another handle does not make a read fail here (wine)";
    }
    EXPECT_EQ(result.status, 33u);
    EXPECT_TRUE(result.file == translated(inPlaceText.substr(0, 512)) + inPlaceText.substr(512))
        << result.file.size() << " bytes";
    EXPECT_EQ(result.errors.substr(0, 17), "Runtime error 33 ");
}

// In place, a write that fails ends the output where it failed: the file
// converted up to the failed block's offset and as it was from there on,
// the report on standard error. The output's open may not write (the
// first write fails), or another handle's lock lets others read from 256,
// 512 or 1024 bytes on but not write (the 2nd, the 3rd or the last write
// fails: the last is the exit sequence's, after which the report used to
// stay unwritten). The byte that was being stored when a block's write
// failed used to be written later where the block should have gone.
TEST(WindowsFilter, InPlaceAFailedWriteEndsTheOutputWhereItFailed) {
    struct Case {
        const char* name;
        DWORD outAccess;
        DWORD lockFrom;  // 0: none
    };
    const Case cases[] = {
        {"the output's open may not write", GENERIC_READ, 0},
        {"locked from 256", GENERIC_WRITE, 256},
        {"locked from 512", GENERIC_WRITE, 512},
        {"locked from 1024, the last write", GENERIC_WRITE, 1024},
    };
    std::vector<std::string> unlocked;
    for (const Case& c : cases) {
        InPlaceFailure result = failInPlace(inPlaceText, GENERIC_READ, false, c.outAccess, c.lockFrom);
        if (result.status == 0 && c.lockFrom != 0) {
            EXPECT_TRUE(result.file == translated(inPlaceText)) << c.name;
            unlocked.push_back(c.name);
            continue;
        }
        EXPECT_EQ(result.status, 101u) << c.name;
        EXPECT_TRUE(result.file == translated(inPlaceText.substr(0, c.lockFrom)) + inPlaceText.substr(c.lockFrom))
            << c.name << ": " << result.file.size() << " bytes";
        EXPECT_EQ(result.errors.substr(0, 18), "Runtime error 101 ") << c.name;
    }
    if (!unlocked.empty())
        GTEST_SKIP() << unlocked.size()
                     << " of the cases: a shared byte-range lock of another handle does not make a write fail "
                        "here (wine)";
}

// After a Ctrl-Z, a disk file's pointer is left just past it: whoever
// reads the handle on gets exactly the bytes after it.
TEST(WindowsFilter, AfterACtrlZADiskFilesPointerIsLeftJustPastIt) {
    std::string text(2000, 'a');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
    struct Case {
        const char* name;
        std::size_t ctrlZ;  // npos: none
        LONGLONG pointer;
    };
    const Case cases[] = {
        {"a Ctrl-Z at 3", 3, 4},
        {"a Ctrl-Z first", 0, 1},
        {"the first byte of the second read", 256, 257},
        {"none", std::string::npos, 2000},
    };
    for (const Case& c : cases) {
        std::string input = text;
        if (c.ctrlZ != std::string::npos) input[c.ctrlZ] = 0x1A;
        std::string inPath = tempPath("ctrl-z-in");
        std::string outPath = tempPath("ctrl-z-out");
        writeFile(inPath, input);
        HANDLE in = openForReading(inPath);
        HANDLE out = openForWriting(outPath);
        DWORD status = runWith(inQuotes(filterExe), in, out, out);
        LARGE_INTEGER none{}, at{};
        SetFilePointerEx(in, none, &at, FILE_CURRENT);
        CloseHandle(in);
        CloseHandle(out);
        EXPECT_EQ(status, 0u) << c.name;
        EXPECT_EQ(at.QuadPart, c.pointer) << c.name;
        EXPECT_TRUE(readFile(outPath) == translated(input)) << c.name;
        DeleteFileA(inPath.c_str());
        DeleteFileA(outPath.c_str());
    }
}

// A message-mode pipe on standard input, as the Linux build reads a socket
// of messages: a message longer than the 256 bytes asked for fails the
// read with ERROR_MORE_DATA, after the bytes of the messages before it.
TEST(WindowsFilter, AMessageLongerThanTheReadIsMoreData) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    const char* name = "\\\\.\\pipe\\cp850to1252-messages";
    HANDLE server = CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND,
                                     PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096,
                                     4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    HANDLE client = CreateFileA(name, GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, &sa, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    DWORD mode = PIPE_READMODE_MESSAGE;
    ASSERT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
    const std::string first(100, 'a');
    const std::string second(1000, '\x82');
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(server, first.data(), DWORD(first.size()), &written, nullptr));
    ASSERT_TRUE(WriteFile(server, second.data(), DWORD(second.size()), &written, nullptr));
    std::string outPath = tempPath("msg");
    HANDLE out = openForWriting(outPath);
    DWORD status = runWith(inQuotes(filterExe), client, out, out);
    CloseHandle(out);
    CloseHandle(client);
    CloseHandle(server);
    std::string output = readFile(outPath);
    EXPECT_EQ(status, 234u);
    EXPECT_EQ(output.substr(0, first.size()), first);
    EXPECT_EQ(output.substr(first.size(), 22), "Runtime error 234 at $") << output;
    DeleteFileA(outPath.c_str());
}

TEST(WindowsFilter, RunsUnderCmdWithRedirectionAndPipes) {
    std::string input = std::string("Caf\x82 \x60x\x7C \xB3\xC4\r\n", 12) + everyByteButCtrlZ();
    std::string inPath = tempPath("in");
    std::string outPath = tempPath("out");
    writeFile(inPath, input);
    struct Case {
        const char* name;
        std::string command;
    };
    const Case cases[] = {
        {"redirection", inQuotes(filterExe) + " < " + inQuotes(inPath) + " > " + inQuotes(outPath)},
        // The filter twice, one feeding the other: the reader sees the
        // writer's end close as a broken pipe.
        {"pipe", inQuotes(filterExe) + " < " + inQuotes(inPath) + " | " + inQuotes(filterExe) +
                     " > " + inQuotes(outPath)},
    };
    for (const Case& c : cases) {
        DeleteFileA(outPath.c_str());
        // cmd /s /c takes everything after /c as the command line, quotes
        // included, and ends with the exit status of its last command.
        DWORD status = runWith("cmd.exe /s /c \"" + c.command + "\"", nullptr, nullptr, nullptr);
        EXPECT_EQ(status, 0u) << c.name;
        std::string once = translated(input);
        EXPECT_EQ(readFile(outPath), c.command.find('|') != std::string::npos ? translated(once) : once)
            << c.name;
    }
    DeleteFileA(inPath.c_str());
    DeleteFileA(outPath.c_str());
}

namespace {

struct Report {
    unsigned code = 0;
    std::string address;
    std::vector<std::string> callers;
};

// "Runtime error N at $XXXXXXXX", "  $XXXXXXXX" (the same address),
// caller lines "  $XXXXXXXX", an empty line; every line ends in CR LF and
// the report ends the output.
bool parseReport(const std::string& output, Report& report) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find("\r\n", start);
        if (end == std::string::npos) return false;
        lines.push_back(output.substr(start, end - start));
        start = end + 2;
    }
    if (lines.size() < 3 || !lines.back().empty()) return false;
    char address[9] = {};
    char rest = 0;
    if (std::sscanf(lines[0].c_str(), "Runtime error %u at $%8[0-9A-F]%c", &report.code, address,
                    &rest) != 2)
        return false;
    report.address = address;
    if (report.address.size() != 8 || lines[1] != "  $" + report.address) return false;
    for (size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() != 11 || line.compare(0, 3, "  $") != 0 ||
            line.find_first_not_of("0123456789ABCDEF", 3) != std::string::npos)
            return false;
        report.callers.push_back(line.substr(3));
    }
    return true;
}

}  // namespace

TEST(WindowsFaultDemo, EveryFaultOfTheTargetEndsWithItsReportAndCode) {
    struct Case {
        const char* fault;
        unsigned code;
        size_t callerLines;  // 0: any number of at least one
    };
    const Case cases[] = {
        {"divide-by-zero", 200, 2},
        // x87 arithmetic on the 32-bit target, SSE on the 64-bit one: both
        // report the precise status. (SSE in a 32-bit process would be
        // STATUS_FLOAT_MULTIPLE_TRAPS, 217 by the filter's table; the 32-bit
        // target is built for x87, the compiler's default there.)
        {"float-divide-by-zero", 200, 1},
        {"float-overflow", 205, 1},
        {"float-invalid", 207, 1},
        {"access-violation", 216, 2},
        {"illegal-instruction", 216, 1},
        {"privileged-instruction", 218, 1},
        // STATUS_BREAKPOINT is in no row of the table: 255.
        {"breakpoint", 255, 2},
        // 257 caller lines on a file, the walk's absolute limit.
        {"deep-frames", 216, 257},
#if defined(_WIN64)
        // Raised with the damaged frame itself: the walk faults at once.
        {"damaged-frame", 200, 0},
#else
        // Two good links, then the damaged one ends the walk.
        {"damaged-frame", 200, 2},
        {"stack-overflow", 202, 0},
        {"integer-overflow", 215, 2},
        {"array-bounds", 201, 2},
#endif
    };
    for (const Case& c : cases) {
        Result result = runOnFiles(demoExe, std::string(" ") + c.fault, "");
        EXPECT_EQ(result.exitStatus, c.code) << c.fault;
        Report report;
        ASSERT_TRUE(parseReport(result.output, report)) << c.fault << ":\n" << result.output;
        EXPECT_EQ(report.code, c.code) << c.fault;
        EXPECT_EQ(result.errors, "") << c.fault;
        if (c.callerLines != 0) {
            EXPECT_EQ(report.callers.size(), c.callerLines) << c.fault;
        } else if (std::string(c.fault) == "damaged-frame") {
            EXPECT_TRUE(report.callers.empty()) << c.fault;
        } else {
            EXPECT_GE(report.callers.size(), 1u) << c.fault;
        }
    }
}

TEST(WindowsFaultDemo, ARefusedProbeLetsStartUpGoOn) {
    Result result = runOnFiles(demoExe, " sse-probe-refused", "");
    EXPECT_EQ(result.exitStatus, 0u);
    EXPECT_EQ(result.output, "");
}

TEST(WindowsFaultDemo, FaultsWithoutAStackEndWithoutAReport) {
    // The stack pointer leads nowhere, so no exception can be dispatched on
    // it: Windows ends the process with an exception status before any code
    // of the program runs again. Wine itself crashes on it, and the process
    // it ran in ends with status 0, so only the missing report is common to
    // both.
    Result result = runOnFiles(demoExe, " nested-faults", "");
    EXPECT_EQ(result.output, "");
}

#if defined(_WIN64)
TEST(WindowsFaultDemo, StackOverflowUnderWine) {
    // Wine 8 dispatches a stack overflow on the overflowed stack itself and
    // finds no room there for its 64-bit dispatcher: it ends the process
    // before any filter runs, whatever SetThreadStackGuarantee asked for.
    // Windows keeps the reserve and the filter reports failure 202.
    Result result = runOnFiles(demoExe, " stack-overflow", "");
    Report report;
    if (parseReport(result.output, report)) {
        EXPECT_EQ(report.code, 202u);
        EXPECT_EQ(result.exitStatus, 202u);
    } else {
        EXPECT_EQ(result.output, "");
    }
}
#endif
