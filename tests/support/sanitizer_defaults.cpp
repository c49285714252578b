// Defaults for AddressSanitizer in the test program (ASAN_OPTIONS still overrides them).
//
// The GL driver is loaded with dlopen and keeps thread-local storage of its own. When the
// sanitizer tracks that dynamic TLS (its __tls_get_addr interceptor), the leak check at exit
// can read a bogus range from it and crash ("Tracer caught signal 11" after a passing test),
// depending only on how the binary and its environment happen to lie in memory. Not tracking
// it keeps the leak check on every heap block and every thread's static TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
