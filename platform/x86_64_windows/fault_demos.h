// The faults of runtime-fault-demo are those of x86-64 on Linux.
#pragma once

#include "platform/x86_64/fault_demos.h"
