// The call of the program body as the outermost frame, as this build's
// processor makes it (its folder's outermost_frame.h). startProgram
// includes this, never outermost_frame.h itself.
#pragma once

#include "outermost_frame.h"  // this processor's

// ENTER_OUTERMOST_FRAME(body): calls body so that its frame's parent link is
// null (or the walk otherwise ends after its caller's line), from the
// routine that uses it; never returns.
#ifndef ENTER_OUTERMOST_FRAME
#error "outermost_frame.h must define ENTER_OUTERMOST_FRAME(body)"
#endif
