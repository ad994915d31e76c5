#include "platform/audio/MixerLibrary.hpp"

#include <SDL.h>

#include <mutex>

namespace {
struct Loaded {
    MixerLibrary api;
    bool ready = false;
    std::string why;
    std::once_flag once;
};

Loaded& State() {
    static Loaded l;
    return l;
}

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!out) why = std::string("SDL2_mixer has no ") + name;
    return out != nullptr;
}

void Load(Loaded& l) {
    void* h = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
        h = SDL_LoadObject(name);
        if (h) break;
    }
    if (!h) {
        l.why = std::string("SDL2_mixer cannot be opened: ") + SDL_GetError();
        return;
    }
    // The library stays loaded for the rest of the run: chunks and music made with it live that long.
    MixerLibrary& a = l.api;
    l.ready = Find(h, "Mix_OpenAudio", a.OpenAudio, l.why) && Find(h, "Mix_CloseAudio", a.CloseAudio, l.why) &&
              Find(h, "Mix_AllocateChannels", a.AllocateChannels, l.why) &&
              Find(h, "Mix_QuerySpec", a.QuerySpec, l.why) && Find(h, "Mix_LoadWAV_RW", a.LoadWAV_RW, l.why) &&
              Find(h, "Mix_QuickLoad_RAW", a.QuickLoad_RAW, l.why) && Find(h, "Mix_FreeChunk", a.FreeChunk, l.why) &&
              Find(h, "Mix_LoadMUS", a.LoadMUS, l.why) && Find(h, "Mix_LoadMUSType_RW", a.LoadMUSType_RW, l.why) &&
              Find(h, "Mix_FreeMusic", a.FreeMusic, l.why) &&
              Find(h, "Mix_PlayChannelTimed", a.PlayChannelTimed, l.why) &&
              Find(h, "Mix_PlayMusic", a.PlayMusic, l.why) && Find(h, "Mix_HaltChannel", a.HaltChannel, l.why) &&
              Find(h, "Mix_HaltMusic", a.HaltMusic, l.why) && Find(h, "Mix_Playing", a.Playing, l.why) &&
              Find(h, "Mix_GetChunk", a.GetChunk, l.why) && Find(h, "Mix_PlayingMusic", a.PlayingMusic, l.why) &&
              Find(h, "Mix_Volume", a.Volume, l.why) && Find(h, "Mix_VolumeMusic", a.VolumeMusic, l.why);
}
}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& why) {
    Loaded& l = State();
    std::call_once(l.once, [&l] { Load(l); });
    if (!l.ready) {
        why = l.why;
        return nullptr;
    }
    return &l.api;
}

const MixerLibrary& Mixer() { return State().api; }
