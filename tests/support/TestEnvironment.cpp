// Compiled into every test and benchmark program: headless drivers and sanitizer options,
// so that tests behave the same from `make test`, ctest or a direct run.
#include <cstdlib>

extern "C" const char* __asan_default_options() {
    // intercept_tls_get_addr=0: the leak check would scan the dynamic TLS of GL driver libraries
    // that were already unloaded, and the sanitizer's tracer crashes on it.
    return "detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VESMAR_SOURCE_DIR "/tools/lsan.supp:print_suppressions=0";
}

namespace {

// No display and no sound card in tests; an explicit choice in the
// environment still wins.
const bool headless = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

} // namespace
