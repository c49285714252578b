#pragma once
// Counts calls into GL, and those made with no current context, by standing in front of a
// set of GL entry points (creation, binding, drawing, clearing, reading, freeing) for the
// whole test binary; each forwards to the driver. Engine code links against these first.

namespace tumble::test {

struct GlCallCounts {
    long calls = 0;
    long withoutContext = 0;
};

/// Calls counted since the process started.
GlCallCounts glCallCounts();

}  // namespace tumble::test
