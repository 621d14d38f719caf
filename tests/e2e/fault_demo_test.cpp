// Processor faults end to end: runtime-fault-demo provokes one per run, and
// the report, its addresses and the exit status are checked as a user
// would see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <regex>

#include "tests/e2e/process_harness.h"
#include "platform/processor_test_facts.h"
#include "tests/e2e/processor_faults.h"

using harness::Input;
using harness::Output;

namespace {

const std::string demoProgram = RUNTIME_FAULT_DEMO_PATH;


struct Report {
    int code = -1;
    std::string address;
    std::vector<std::string> callers;
};

// Parses a whole report, byte by byte; fails the test on any other shape.
bool parseReport(const std::string& text, Report& report) {
    static const std::regex heading("Runtime error (\\d+) at \\$([0-9A-F]{8})\r\n  \\$([0-9A-F]{8})\r\n");
    static const std::regex caller("  \\$([0-9A-F]{8})\r\n");
    std::smatch m;
    if (!std::regex_search(text, m, heading, std::regex_constants::match_continuous)) return false;
    if (m[2] != m[3]) return false;  // the failure address stands twice
    report.code = std::stoi(m[1]);
    report.address = m[2];
    std::string rest = m.suffix();
    while (std::regex_search(rest, m, caller, std::regex_constants::match_continuous)) {
        report.callers.push_back(m[1]);
        rest = m.suffix();
    }
    return rest == "\r\n";
}

harness::Result runDemo(const std::string& fault, Output out = Output::pipe) {
    harness::Setup setup;
    setup.args = {demoProgram, fault};
    setup.in = Input::devNull;
    setup.out = out;
    return harness::run(setup);
}

std::string firstLineOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    char line[512] = {};
    if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
    if (pipe != nullptr) pclose(pipe);
    return line;
}

std::string routineAt(const std::string& address) {
    return firstLineOf(std::string(harness::addr2line()) + " -f -C -e " + demoProgram + " 0x" + address);
}

}  // namespace

TEST(FaultDemo, EachFaultEndsWithItsCodeAndAReport) {
    // Each where this processor raises it (its folder names those it
    // cannot): a processor may trap a division and no floating-point
    // operation (32-bit ARM), or the reverse.
    struct Case {
        const char* fault;
        int code;
        std::size_t callers;
    };
    const Case cases[] = {
        {"divide-by-zero", 200, 2},
        {"float-divide-by-zero", 200, 1},
        {"float-overflow", 205, 1},
        {"float-invalid", 207, 1},
        {"access-violation", 216, 2},
        {"illegal-instruction", 216, 1},
        {"privileged-instruction", 218, 1},
        {"stack-overflow", 202, 257},
        {"deep-frames", 216, 257},
        {"breakpoint", 255, 2},
        {"integer-overflow", 215, 2},
        {"array-bounds", 201, 2},
    };
    for (Output out : {Output::pipe, Output::file}) {
        for (const Case& c : cases) {
            // Each fault this processor raises, as its folder says.
            if (!demo::raisedHere(c.fault)) {
                harness::Setup setup;
                setup.args = {demoProgram, c.fault};
                setup.in = Input::devNull;
                setup.out = out;
                setup.stderrToOutput = true;
                auto result = harness::run(setup);
                EXPECT_EQ(result.exitStatus, notRaisedStatus) << c.fault;
                EXPECT_EQ(result.output, "runtime-fault-demo: this processor raises no such fault\r\n")
                    << c.fault;
                continue;
            }
            auto result = runDemo(c.fault, out);
            EXPECT_EQ(result.signal, 0) << c.fault;
            EXPECT_EQ(result.exitStatus, c.code) << c.fault;
            Report report;
            ASSERT_TRUE(parseReport(result.output, report)) << c.fault << ":\n" << result.output;
            EXPECT_EQ(report.code, c.code) << c.fault;
            EXPECT_EQ(report.callers.size(), c.callers) << c.fault;
        }
    }
}

TEST(FaultDemo, AConsoleShowsNineCallerLines) {
    for (const char* fault : {"deep-frames", "stack-overflow"}) {
        auto result = runDemo(fault, Output::terminal);
        Report report;
        ASSERT_TRUE(parseReport(result.output, report)) << fault << ":\n" << result.output;
        EXPECT_EQ(report.callers.size(), 9u) << fault;
        EXPECT_EQ(result.exitStatus, report.code) << fault;
    }
}

TEST(FaultDemo, ADamagedFrameEndsTheWalkAndTheFirstFailureStands) {
    // A division by zero, or an access violation where a division gives no
    // trap.
    const int code = arithmeticTraps ? 200 : 216;
    auto result = runDemo("damaged-frame");
    Report report;
    ASSERT_TRUE(parseReport(result.output, report)) << result.output;
    EXPECT_EQ(report.code, code);
    EXPECT_EQ(result.exitStatus, code);
    // The faulting routine's caller line and its own, then the walk meets
    // the damaged link and stops without a line for it.
    EXPECT_EQ(report.callers.size(), 2u);
}

TEST(FaultDemo, ARefusedProbeIsNoFailure) {
    auto result = runDemo("sse-probe-refused");
    EXPECT_EQ(result.exitStatus, demo::raisedHere("sse-probe-refused") ? 0 : notRaisedStatus);
    EXPECT_EQ(result.output, "");
}

TEST(FaultDemo, FaultsThatKeepComingTakeTheSystemsDefaultCourse) {
    auto result = runDemo("nested-faults");
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_EQ(result.output, "");
}

TEST(FaultDemo, ReportAddressesResolveToTheirRoutines) {
    const std::string fault = arithmeticTraps ? "divide-by-zero" : "access-violation";
    const std::string routine = arithmeticTraps ? "divideByZero" : "accessViolation";
    auto result = runDemo(fault);
    Report report;
    ASSERT_TRUE(parseReport(result.output, report)) << result.output;
    ASSERT_EQ(report.callers.size(), 2u);
    EXPECT_EQ(routineAt(report.address).rfind("(anonymous namespace)::" + routine + "()", 0), 0u)
        << routineAt(report.address);
    EXPECT_EQ(routineAt(report.callers[0]).rfind("(anonymous namespace)::faultBody()", 0), 0u);
    EXPECT_EQ(routineAt(report.callers[1]).rfind("startProgram", 0), 0u);
}

// Every line of every report, the demo's for each fault this processor
// raises and the filter's own, resolves with the README's addr2line
// command to a routine and to a line of a source file that exists: a line
// table that names no file ("<artificial>", "??") or line 0 would leave the
// reader with a routine and nowhere to look. Clang (the clang and the
// sanitized builds) gives some instructions line 0 in its line table, the
// fault's among them: there the routine and the file are what a reader
// gets, and line 0, which binutils' addr2line prints as "?", passes.
TEST(FaultDemo, EveryReportLineResolvesToASourceFileAndLine) {
#if defined(__clang__)
    static const std::regex place("/usr/src/cp850to1252/([^:]+):([1-9][0-9]*|\\?)( \\(discriminator [0-9]+\\))?\n");
#else
    static const std::regex place("/usr/src/cp850to1252/([^:]+):([1-9][0-9]*)( \\(discriminator [0-9]+\\))?\n");
#endif
    auto check = [](const std::string& program, const std::string& what, const std::string& output) {
        Report report;
        ASSERT_TRUE(parseReport(output, report)) << what << ":\n" << output;
        std::vector<std::string> addresses = report.callers;
        addresses.push_back(report.address);
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        for (const std::string& address : addresses) {
            FILE* pipe = popen((std::string(harness::addr2line()) + " -f -C -e " + program + " 0x" + address).c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            char routine[512] = {}, line[512] = {};
            if (std::fgets(routine, sizeof routine, pipe) == nullptr) routine[0] = '\0';
            if (std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
            pclose(pipe);
            std::smatch m;
            const std::string text = line;
            EXPECT_NE(std::string(routine).rfind("??", 0), 0u) << what << ": $" << address << " names no routine";
            if (!std::regex_match(text, m, place)) {
                ADD_FAILURE() << what << ": $" << address << " resolves to " << routine << text;
                continue;
            }
            const std::string file = std::string(CP_SOURCE_DIR) + "/" + m[1].str();
            FILE* source = std::fopen(file.c_str(), "r");
            EXPECT_NE(source, nullptr) << what << ": $" << address << " names " << text << "which is no source file";
            if (source != nullptr) std::fclose(source);
        }
    };
    for (const char* fault : {"divide-by-zero", "float-divide-by-zero", "float-overflow", "float-invalid",
                              "access-violation", "illegal-instruction", "privileged-instruction",
                              "stack-overflow", "deep-frames", "damaged-frame", "breakpoint",
                              "integer-overflow", "array-bounds"}) {
        if (!demo::raisedHere(fault)) continue;  // no report: the demo says so and ends with 3
        check(demoProgram, fault, runDemo(fault).output);
    }
    harness::Setup setup;
    setup.args = {CP850TO1252_PATH};
    setup.in = Input::closed;
    check(CP850TO1252_PATH, "the filter with standard input closed", harness::run(setup).output);
}

// The kernel reports a breakpoint trap past the instruction; the report
// names the instruction itself, as Windows does.
TEST(FaultDemo, ABreakpointIsReportedAtItsInstruction) {
    if (!breakpointTrap) GTEST_SKIP() << "this processor has no breakpoint trap";
    auto result = runDemo("breakpoint");
    Report report;
    ASSERT_TRUE(parseReport(result.output, report)) << result.output;
    EXPECT_EQ(routineAt(report.address).rfind("(anonymous namespace)::breakpoint()", 0), 0u)
        << routineAt(report.address);
}

// Where the processor leaves its instruction pointer past an instruction
// that faults (IBM Z after a program check, x86 after int3), the report
// still names the instruction itself, as Windows does. The folder lists
// the faults to check with their mnemonics, the breakpoint, the illegal
// and the privileged instruction among them wherever they are raised: a
// wrong breakpointTrapAdvance or faultingInstruction would leave the
// report inside the right routine, past the instruction. Read with the
// target's objdump.
TEST(FaultDemo, ATrapIsReportedAtItsInstruction) {
    for (const char* fault : {"breakpoint", "illegal-instruction", "privileged-instruction"}) {
        if (!demo::raisedHere(fault)) continue;
        bool listed = false;
        for (const test_facts::FaultInstruction* c = test_facts::faultInstructions; c->fault != nullptr; ++c)
            listed = listed || std::strcmp(c->fault, fault) == 0;
        EXPECT_TRUE(listed) << "the folder's test_facts.h names no instruction for " << fault;
    }
    std::string objdump = harness::addr2line();
    objdump.replace(objdump.rfind("addr2line"), 9, "objdump");
    for (const test_facts::FaultInstruction* c = test_facts::faultInstructions; c->fault != nullptr; ++c) {
        auto result = runDemo(c->fault);
        Report report;
        ASSERT_TRUE(parseReport(result.output, report)) << c->fault << ":\n" << result.output;
        std::string line = firstLineOf(objdump + " -d --start-address=0x" + report.address +
                                       " --stop-address=$((0x" + report.address + " + 8)) " + demoProgram +
                                       " | grep -m 1 -E '^ +[0-9a-f]+:'");
        // "address:", blanks, the bytes, a tab, then the mnemonic (GNU
        // objdump puts a tab after the colon, LLVM's a space).
        std::size_t bytes = line.find_first_not_of(" \t", line.find(':') + 1);
        std::size_t tab = bytes == std::string::npos ? bytes : line.find('\t', bytes);
        ASSERT_NE(tab, std::string::npos) << c->fault << ": " << line;
        EXPECT_EQ(line.compare(tab + 1, std::strlen(c->mnemonic), c->mnemonic), 0) << c->fault << ": " << line;
    }
}

// Without a fault name, or with one it does not know, the demo lists the
// faults it knows on standard error, one a line with what it raises, and
// ends with status 2 and no report. Every name it lists is one it runs.
TEST(FaultDemo, NoOrAnUnknownFaultListsTheFaults) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{demoProgram}, {demoProgram, "no-such-fault"},
          {demoProgram, ""}}) {
        harness::Setup setup;
        setup.args = args;
        setup.in = Input::devNull;
        auto quiet = harness::run(setup);
        EXPECT_EQ(quiet.exitStatus, 2) << args.size();
        EXPECT_EQ(quiet.output, "") << "standard output holds only a report";
        setup.stderrToOutput = true;
        auto listed = harness::run(setup);
        EXPECT_EQ(listed.exitStatus, 2);
        EXPECT_EQ(listed.output.rfind("usage: runtime-fault-demo FAULT", 0), 0u) << listed.output;
    }

    harness::Setup setup;
    setup.args = {demoProgram};
    setup.in = Input::devNull;
    setup.stderrToOutput = true;
    std::string list = harness::run(setup).output;
    static const std::regex line("  ([a-z-]+) +([^\r\n]*): ([0-9]+|[^\r\n]*no report)\r\n");
    std::vector<std::string> names;
    for (std::sregex_iterator m(list.begin(), list.end(), line), end; m != end; ++m)
        names.push_back((*m)[1]);
    EXPECT_EQ(names.size() + 1, std::size_t(std::count(list.begin(), list.end(), '\n')))
        << "a line that is not a name and what it raises:\n" << list;
    for (const char* expected : {"divide-by-zero", "access-violation", "stack-overflow",
                                 "deep-frames", "breakpoint", "nested-faults", "array-bounds"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << list;
    for (const std::string& name : names) {
        auto result = runDemo(name);
        EXPECT_NE(result.exitStatus, 2) << name << " is listed but not known";
    }
}
