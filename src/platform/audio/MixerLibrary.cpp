/*
 * Loads the SDL2_mixer functions into one table that the whole process shares. Open does the
 * loading on its first call and hands the table out only when it is complete. Mixer returns the
 * same table unchecked, so a successful Open has to come first.
 */
#include "platform/audio/MixerLibrary.hpp"

#include <mutex>

#include "platform/io/SharedLibrary.hpp"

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

void Load(Loaded& l) {
    // The library stays loaded for the rest of the run: chunks and music made with it live that long.
    SharedLibrary lib("SDL2_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    MixerLibrary& a = l.api;
    // The chain stops at the first name that is not found, which leaves the pointers after it
    // null; ready is true only with the full set.
    l.ready = lib.opened() && lib.Find("Mix_OpenAudio", a.OpenAudio) && lib.Find("Mix_CloseAudio", a.CloseAudio) &&
              lib.Find("Mix_AllocateChannels", a.AllocateChannels) && lib.Find("Mix_QuerySpec", a.QuerySpec) &&
              lib.Find("Mix_LoadWAV_RW", a.LoadWAV_RW) && lib.Find("Mix_QuickLoad_RAW", a.QuickLoad_RAW) &&
              lib.Find("Mix_FreeChunk", a.FreeChunk) && lib.Find("Mix_LoadMUS", a.LoadMUS) &&
              lib.Find("Mix_LoadMUSType_RW", a.LoadMUSType_RW) && lib.Find("Mix_FreeMusic", a.FreeMusic) &&
              lib.Find("Mix_PlayChannelTimed", a.PlayChannelTimed) && lib.Find("Mix_PlayMusic", a.PlayMusic) &&
              lib.Find("Mix_HaltChannel", a.HaltChannel) && lib.Find("Mix_HaltMusic", a.HaltMusic) &&
              lib.Find("Mix_Playing", a.Playing) && lib.Find("Mix_GetChunk", a.GetChunk) &&
              lib.Find("Mix_PlayingMusic", a.PlayingMusic) && lib.Find("Mix_Volume", a.Volume) &&
              lib.Find("Mix_VolumeMusic", a.VolumeMusic);
    l.why = lib.why();
}
}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& why) {
    Loaded& l = State();
    // A failure is kept too: later calls do not try again but report the same reason.
    std::call_once(l.once, [&l] { Load(l); });
    if (!l.ready) {
        why = l.why;
        return nullptr;
    }
    return &l.api;
}

const MixerLibrary& Mixer() { return State().api; }
