// What the processor of this build raises, as its folder's fault_demos.h
// says: runtime-fault-demo names a fault that the processor cannot raise
// on standard error and ends with status 3, without a report.
#pragma once

#include "platform/demo_faults.h"

// A trap for an integer division by zero (none on AArch64, RISC-V and
// POWER). Other faults are asked of demo::raisedHere by name.
inline const bool arithmeticTraps = demo::raisedHere("divide-by-zero");
// A breakpoint trap (none on IBM Z for a program that is not being traced).
inline const bool breakpointTrap = demo::raisedHere("breakpoint");
constexpr int notRaisedStatus = 3;
