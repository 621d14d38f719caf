// fuzz-streams: the whole program over a script for the fake platform that
// the fuzzer writes, judged against a model of what the user must see.
//
// The model is written from the documented behaviour of the filter and its
// streams, not from their code: its own copy of the table, its own idea of
// the 256-byte buffers, the end of input, the error mapping, the check
// points and the exit sequence. It calls nothing of the product.
//
// Input layout: one byte of settings (bit 0: standard output is a
// character device), then steps until the input runs out:
//   op & 7 == 2: a failed read, error = readErrors[next byte]
//   op & 7 == 3: a short write that takes next byte (+256 if op bit 3) bytes
//   op & 7 == 4: a failed write, error = writeErrors[next byte], having
//                moved the byte after that many bytes
//   otherwise:   a piece for one or more reads, length = next byte
//                (+256 if op bit 3), then that many bytes of data
// Reads and writes keep their own order; once a script runs out, reads
// deliver nothing and writes succeed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "filter/conversion_loop.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"
#include "tests/unit/stream_fixture.h"

namespace {

// ---- The documented behaviour ------------------------------------------

const std::uint8_t table[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x91, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0xA6, 0x7D, 0x7E, 0x7F,
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0xB0, 0xB1, 0xB2, 0x7C, 0xB4, 0xC1, 0xC2, 0xC0, 0xA9, 0xB9, 0xBA, 0xBB, 0xBC, 0xA2, 0xA5, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0x97, 0xC5, 0xE3, 0xC3, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0xD5, 0xCD, 0xCE, 0xCF, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xCC, 0xDF,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xEE, 0xB4,
    0xF0, 0xB1, 0xF2, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0xFE, 0xFF,
};

// Windows errors a read or a write may meet: broken pipe, the mapped
// ranges and their edges, and one whose low 16 bits are 0.
const std::uint32_t readErrors[] = {109, 6, 5, 1, 2, 18, 19, 21, 30, 31, 32, 33, 87,
                                    145, 183, 232, 65536 + 5, 65536};
const std::uint32_t writeErrors[] = {112, 232, 109, 5, 6, 29, 19, 31, 223, 65536};

constexpr std::size_t bufferSize = 256;
constexpr std::uint8_t ctrlZ = 0x1A;
constexpr int anyHexDigit = -1;

struct ReadStep {
    std::string bytes;
    std::uint32_t error;  // 0: the bytes are delivered
};

struct WriteStep {
    bool fails;
    std::uint32_t error;
    std::uint32_t accepted;
};

struct Script {
    bool outputIsCharDevice = false;
    std::deque<ReadStep> reads;
    std::deque<WriteStep> writes;
};

struct Transfer {
    std::uint32_t asked;
    std::uint32_t done;
};

struct Outcome {
    std::vector<Transfer> reads;
    std::vector<Transfer> writes;   // all of them to standard output
    std::vector<int> output;        // bytes, or anyHexDigit in the report
    std::size_t consumed = 0;       // input bytes the body read and converted
    bool failed = false;            // a run-time failure was recorded
    std::uint16_t failureCode = 0;
    std::uint32_t exitStatus = 0;
};

// The error mapping of a failed OS call into the pending I/O result.
std::uint16_t mappedCode(std::uint32_t error) {
    std::int32_t e = static_cast<std::int32_t>(error);
    if (e >= 19 && e <= 31) return static_cast<std::uint16_t>(e + 131);
    if (e == 32 || e == 145 || e == 183) return 5;
    return static_cast<std::uint16_t>(e & 0xFFFF);
}

class Model {
public:
    explicit Model(Script script) : script_(std::move(script)) {}

    Outcome run() {
        std::uint16_t code = conversionLoop();
        if (code != 0) {
            outcome_.failed = true;
            outcome_.failureCode = code;
            outcome_.exitStatus = code;
        }
        exitSequence();
        return outcome_;
    }

private:
    using Buffer = std::vector<int>;

    // One ReadFile of 256 bytes on the fake: a piece longer than that is
    // handed out over several reads; an empty script reads nothing.
    std::string read() {
        Transfer transfer{bufferSize, 0};
        std::string got;
        if (!script_.reads.empty()) {
            ReadStep& step = script_.reads.front();
            if (step.error != 0) {
                // A broken pipe is the end of the input, nothing more.
                if (step.error != 109) pending_ = mappedCode(step.error);
                script_.reads.pop_front();
            } else {
                got = step.bytes.substr(0, bufferSize);
                if (got.size() < step.bytes.size())
                    step.bytes.erase(0, got.size());
                else
                    script_.reads.pop_front();
            }
        }
        transfer.done = static_cast<std::uint32_t>(got.size());
        outcome_.reads.push_back(transfer);
        return got;
    }

    // Empties a writing buffer with one WriteFile; whatever it did not
    // take is dropped, and anything short of all of it is failure 101.
    void drain(Buffer& buffer) {
        if (buffer.empty()) return;
        std::uint32_t asked = static_cast<std::uint32_t>(buffer.size());
        std::uint32_t done = asked;
        if (!script_.writes.empty()) {
            WriteStep step = script_.writes.front();
            script_.writes.pop_front();
            done = step.accepted < asked ? step.accepted : asked;
            if (step.fails) pending_ = mappedCode(step.error);
        }
        if (done != asked) pending_ = 101;
        outcome_.writes.push_back({asked, done});
        outcome_.output.insert(outcome_.output.end(), buffer.begin(), buffer.begin() + done);
        buffer.clear();
    }

    // Takes the pending code, as the check after a statement does; 0 means
    // the program goes on.
    std::uint16_t check() {
        std::uint16_t code = pending_;
        pending_ = 0;
        return code;
    }

    // The body: gives the failure code, or 0 at a normal end.
    std::uint16_t conversionLoop() {
        std::string in;
        std::size_t at = 0;
        for (;;) {
            // End-of-input test, with no check after it.
            if (at == in.size()) {
                in = read();
                at = 0;
                if (in.empty()) break;
            }
            if (static_cast<std::uint8_t>(in[at]) == ctrlZ) break;
            std::uint8_t byte = static_cast<std::uint8_t>(in[at++]);
            ++outcome_.consumed;
            // Write statement: a full buffer goes out before the byte is
            // stored; a drain that failed drops the byte, so that nothing
            // more goes where the write failed.
            if (out_.size() == bufferSize) drain(out_);
            if (pending_ == 0) out_.push_back(table[byte]);
            if (std::uint16_t code = check()) return code;
            if (script_.outputIsCharDevice) drain(out_);
            if (std::uint16_t code = check()) return code;
        }
        // A failed read ended the loop: its code is a failure of its own.
        return check();
    }

    void reportLine(const std::string& text, int hexDigits) {
        // Nothing of a line is written while a code is pending; a line
        // never fills the buffer, so it cannot fail half-way.
        if (pending_ != 0) return;
        for (char c : text) report_.push_back(static_cast<std::uint8_t>(c));
        report_.insert(report_.end() - 2, std::size_t(hexDigits), anyHexDigit);
        if (script_.outputIsCharDevice) drain(report_);
    }

    void exitSequence() {
        if (outcome_.failed) {
            reportLine("Runtime error " + std::to_string(outcome_.failureCode) + " at $\r\n", 8);
            reportLine("  $\r\n", 8);
            reportLine("  $\r\n", 8);  // the one caller of the body
            reportLine("\r\n", 0);
        }
        // Standard output, then the report; the error streams hold nothing.
        // A flush does nothing while a code is pending. A failed final
        // flush after a normal end ends the program with its code; after a
        // recorded failure the first code stands.
        if (pending_ == 0) drain(out_);
        if (pending_ == 0) drain(report_);
        if (outcome_.exitStatus == 0 && pending_ != 0) outcome_.exitStatus = pending_;
    }

    Script script_;
    Outcome outcome_;
    std::uint16_t pending_ = 0;
    Buffer out_;
    Buffer report_;
};

// ---- Decoding the fuzzer's input ---------------------------------------

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t count) {
        std::size_t n = count < size_ - at_ ? count : size_ - at_;
        std::string got(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return got;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

template <std::size_t N>
std::uint32_t pick(const std::uint32_t (&list)[N], std::uint8_t index) {
    return list[index % N];
}

Script decode(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    Script script;
    script.outputIsCharDevice = (in.byte() & 1) != 0;
    while (in.more()) {
        std::uint8_t op = in.byte();
        std::uint32_t high = (op & 8) != 0 ? 256 : 0;
        switch (op & 7) {
        case 2: script.reads.push_back({"", pick(readErrors, in.byte())}); break;
        case 3: script.writes.push_back({false, 0, in.byte() + high}); break;
        case 4: {
            std::uint32_t error = pick(writeErrors, in.byte());
            script.writes.push_back({true, error, in.byte() + high});
            break;
        }
        default: script.reads.push_back({in.bytes(in.byte() + high), 0}); break;
        }
    }
    return script;
}

void playOnFake(const Script& script) {
    if (script.outputIsCharDevice) fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    for (const ReadStep& step : script.reads) {
        if (step.error != 0)
            fake::scriptReadError(step.error);
        else
            fake::scriptRead(step.bytes);
    }
    for (const WriteStep& step : script.writes) {
        if (step.fails)
            fake::scriptWriteError(step.error, step.accepted);
        else
            fake::scriptWriteShort(step.accepted);
    }
}

// ---- Judging -----------------------------------------------------------

[[noreturn]] void mismatch(const char* what, std::size_t expected, std::size_t actual) {
    std::fprintf(stderr, "fuzz-streams: %s: the model expects %zu, the program gave %zu\n", what,
                 expected, actual);
    std::abort();
}

void expectEqual(const char* what, std::size_t expected, std::size_t actual) {
    if (expected != actual) mismatch(what, expected, actual);
}

bool isUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Every read or every write, in order: on its handle, the size asked and
// the bytes moved. Gives the calls.
std::vector<fake::Call> judgeTransfers(const std::string& what, fake::CallKind kind, platform::Handle handle,
                    const std::vector<Transfer>& model) {
    const std::string count = "number of " + what + "s", onHandle = "handle of a " + what,
                      asked = "size asked by a " + what, moved = "bytes moved by a " + what;
    std::vector<fake::Call> calls = fake::callsOf(kind);
    expectEqual(count.c_str(), model.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        expectEqual(onHandle.c_str(), handle, calls[i].handle);
        expectEqual(asked.c_str(), model[i].asked, calls[i].size);
        expectEqual(moved.c_str(), model[i].done, calls[i].done);
    }
    return calls;
}

void judge(const Outcome& model, std::uint32_t status) {
    expectEqual("exit status", model.exitStatus, status);
    expectEqual("failure recorded", model.failed, failureAddress != nullptr);
    if (model.failed) expectEqual("failure code", model.failureCode, failureCode);

    const std::vector<fake::Call> reads =
        judgeTransfers("read", fake::CallKind::readFile, fake::inputHandle, model.reads);
    judgeTransfers("write", fake::CallKind::writeFile, fake::outputHandle, model.writes);

    std::string output = fake::output(fake::outputHandle);
    expectEqual("bytes on standard output", model.output.size(), output.size());
    for (std::size_t i = 0; i < output.size(); ++i) {
        int expected = model.output[i];
        bool same = expected == anyHexDigit ? isUpperHexDigit(output[i])
                                            : static_cast<std::uint8_t>(output[i]) == expected;
        if (!same) {
            std::fprintf(stderr, "fuzz-streams: byte %zu of standard output: the model expects %d "
                         "(-1: a hexadecimal digit), the program gave %d\n",
                         i, expected, static_cast<std::uint8_t>(output[i]));
            std::abort();
        }
    }
    expectEqual("bytes on standard error", 0, fake::output(fake::errorHandle).size());

    // With the output exact, the bytes that never arrived are exactly those
    // the body consumed beyond it: what the reads delivered, less what is
    // still unread in the input buffer.
    std::size_t delivered = 0;
    for (const fake::Call& read : reads) delivered += read.done;
    std::size_t unread = static_cast<std::size_t>(stdinStream.bufferEnd - stdinStream.bufferPos);
    expectEqual("input bytes consumed", model.consumed, delivered - unread);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script = decode(data, size);
    Outcome expected = Model(script).run();
    resetRuntimeState();
    playOnFake(script);
    std::uint32_t status = runProgram(conversionLoop);
    judge(expected, status);
    return 0;
}
