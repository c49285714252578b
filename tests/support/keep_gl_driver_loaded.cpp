// Mesa's GL driver libraries are unloaded when the last GL context of a test goes, and
// LeakSanitizer's exit-time check then reads their stale thread-local storage and dies
// ("Tracer caught signal 11"), failing a test that passed. Pinning them for the life of the
// test program keeps their storage valid; a library that is not installed is skipped.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* lib : {"libglapi.so.0", "libEGL_mesa.so.0", "libgallium_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keepGlDriverLoaded;

}  // namespace
