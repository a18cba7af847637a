// voice-second-player LIBRARY URL TOKEN [SPEAKER...]: joins the room through the voice library's C
// functions and listens to the named speakers (full gain, centred) until its standard input
// closes. SDL's audio driver and files come from the environment. Events go to standard error.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "voice/src/lib/vesmar_voice.h"

namespace {

template <class F>
F Bind(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

void Log(uint32_t level, const char* message) {
    std::fprintf(stderr, "second player log %u: %s\n", level, message);
}

// True once standard input has closed.
bool InputClosed() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 10) <= 0)
        return false;
    char buffer[256];
    return read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s LIBRARY URL TOKEN [SPEAKER...]\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "second player: %s\n", dlerror());
        return 1;
    }
    auto init = Bind<LvHandle* (*)(LvLogFunction)>(library, "lv_init");
    auto shutdown = Bind<void (*)(LvHandle*)>(library, "lv_shutdown");
    auto join = Bind<int (*)(LvHandle*, const char*, const char*)>(library, "lv_join");
    auto leave = Bind<int (*)(LvHandle*)>(library, "lv_leave");
    auto setSpeakers = Bind<int (*)(LvHandle*, const LvSpeaker*, int)>(library, "lv_set_speakers");
    auto pollEvent = Bind<int (*)(LvHandle*, LvEvent*)>(library, "lv_poll_event");
    if (!init || !shutdown || !join || !leave || !setSpeakers || !pollEvent) {
        std::fprintf(stderr, "second player: the library lacks a function\n");
        return 1;
    }
    LvHandle* handle = init(&Log);
    if (!handle)
        return 1;
    std::vector<LvSpeaker> speakers;
    for (int i = 4; i < argc; ++i) {
        LvSpeaker s{};
        std::strncpy(s.identity, argv[i], sizeof s.identity - 1);
        s.gain = 1.0f;
        speakers.push_back(s);
    }
    int failed = join(handle, argv[2], argv[3]) != 0 ||
                 setSpeakers(handle, speakers.data(), static_cast<int>(speakers.size())) != 0;
    while (!failed && !InputClosed()) {
        LvEvent event;
        while (pollEvent(handle, &event) == 1)
            std::fprintf(stderr, "second player event %u code %u: %s\n", event.kind, event.code, event.text);
    }
    leave(handle);
    shutdown(handle);
    return failed;
}
