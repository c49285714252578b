#pragma once
// Mesa builds some state on first use of an operation (the blitter's shaders, for one) and
// frees it only when the driver unloads, after which the leak checker can no longer tell
// whose it was. Calls that do so run inside a DriverAllocations scope; our own GL objects
// are still freed by their owners.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tumble {

#if defined(__SANITIZE_ADDRESS__)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {
    DriverAllocations() {}  // user-provided, so that an unused scope draws no warning
};
#endif

}  // namespace tumble
