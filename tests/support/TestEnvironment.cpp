// Sets the environment every test process needs before anything opens SDL or
// Mesa: no sound device, and Mesa rendering on one thread without its shader
// disk cache (the cache's worker thread made LeakSanitizer's tracer crash at
// exit). Values already set by the caller are kept.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("GALLIUM_THREAD", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        setenv("mesa_glthread", "false", 0);
    }
} const environment;
}  // namespace
