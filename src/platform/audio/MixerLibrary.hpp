#pragma once

#include <SDL_mixer.h>

#include <string>

// SDL2_mixer, opened when the sound device is first opened rather than when
// the game starts: it and the codec libraries it needs (FluidSynth, FLAC,
// Opus, MP3, ...) cost milliseconds of dynamic linking before the first frame,
// and headless runs never use it. Audio opens it; every mixer call goes
// through Mixer(), which only code that found the device open calls.
struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8* mem, Uint32 length) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    Mix_Music* (*LoadMUS)(const char* file) = nullptr;
    Mix_Music* (*LoadMUSType_RW)(SDL_RWops* src, Mix_MusicType type, int freeSrc) = nullptr;
    void (*FreeMusic)(Mix_Music* music) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*PlayMusic)(Mix_Music* music, int loops) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*HaltMusic)() = nullptr;
    int (*Playing)(int channel) = nullptr;
    Mix_Chunk* (*GetChunk)(int channel) = nullptr;
    int (*PlayingMusic)() = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*VolumeMusic)(int volume) = nullptr;

    // The library, opened on the first call (from any one thread at a time);
    // nullptr if it cannot be had, with the reason in `why`.
    static const MixerLibrary* Open(std::string& why);
};

// The opened library. Only for code that found the device open (Audio::isOpen).
const MixerLibrary& Mixer();
