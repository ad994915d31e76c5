#include "platform/audio/Audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"

namespace {
enum class DeviceState { Untried, Opening, Open, Failed };

// What opening on the system's driver gave: "" when it opened, else SDL's error.
using OpenResult = std::string;

struct AudioState {
    bool enabled = true;
    DeviceState state = DeviceState::Untried;
    int generation = 0;
    int channels = 0;               // channel numbers handed out so far (0 .. channels-1)
    std::vector<int> freeChannels;  // handed back, reused first
    const AudioSource* musicOwner = nullptr;
    std::function<double()> clock;
    std::future<OpenResult> opener;  // OpenInBackground's worker while the state is Opening
};

AudioState& State() {
    static AudioState s;
    return s;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!AudioMixer::Open()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

OpenResult TryOpenSystemDriver() {
    if (TryOpen()) return {};
    const std::string error = SDL_GetError();
    return error.empty() ? std::string("the device did not open") : error;
}

// The state after a try on the system's driver: open, or open on the dummy
// driver, or failed (each fallback logged).
void Settle(AudioState& s, const OpenResult& error) {
    if (error.empty()) {
        s.state = DeviceState::Open;
    } else {
        // Without a sound card the game still runs, silently, on the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummyOpen = TryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a reopened device tries the system's driver again
        if (dummyOpen) {
            Debug::LogWarning("No sound device ({}); playing silently on the dummy audio driver", error);
            s.state = DeviceState::Open;
        } else {
            Debug::LogWarning("No sound device ({}) and no dummy audio driver ({}); running without sound", error,
                              SDL_GetError());
            s.state = DeviceState::Failed;
            return;
        }
    }
    // Channels handed out before the device opened (or before it was reopened).
    AudioMixer::EnsureChannels(s.channels);
}

// Takes the background opening's result once it is there (with `wait`, waits for it).
void Collect(AudioState& s, bool wait) {
    if (s.state != DeviceState::Opening) return;
    if (!wait && s.opener.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Settle(s, s.opener.get());
}
}  // namespace

void Audio::SetEnabled(bool enabled) {
    AudioState& s = State();
    if (s.enabled == enabled) return;
    if (!enabled) Shutdown();
    s.enabled = enabled;
}

void Audio::OpenInBackground() {
    AudioState& s = State();
    if (!s.enabled || s.state != DeviceState::Untried) return;
    s.state = DeviceState::Opening;
    s.opener = std::async(std::launch::async, [] {
        OpenResult result = TryOpenSystemDriver();
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL frees only for its own threads
        return result;
    });
}

void Audio::FinishOpening() { Collect(State(), true); }

bool Audio::opening() {
    AudioState& s = State();
    Collect(s, false);
    return s.state == DeviceState::Opening;
}

bool Audio::enabled() { return State().enabled; }

bool Audio::EnsureOpen() {
    AudioState& s = State();
    if (!s.enabled) return false;
    Collect(s, false);
    if (s.state == DeviceState::Untried) Settle(s, TryOpenSystemDriver());
    return s.state == DeviceState::Open;
}

bool Audio::isOpen() { return State().state == DeviceState::Open; }

const char* Audio::driverName() {
    if (!isOpen()) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void Audio::Shutdown() {
    AudioState& s = State();
    Collect(s, true);
    if (s.state == DeviceState::Open) {
        AudioMixer::Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.state = DeviceState::Untried;
    s.musicOwner = nullptr;
    ++s.generation;
}

int Audio::generation() { return State().generation; }

int Audio::AcquireChannel() {
    AudioState& s = State();
    if (!s.freeChannels.empty()) {
        const int channel = s.freeChannels.back();
        s.freeChannels.pop_back();
        return channel;
    }
    const int channel = s.channels++;
    // Only an open device is told: a background opening may be using the mixer (Settle tells it then).
    if (s.state == DeviceState::Open) AudioMixer::EnsureChannels(s.channels);
    return channel;
}

void Audio::ReleaseChannel(int channel) {
    AudioState& s = State();
    if (channel < 0 || channel >= s.channels) return;
    if (std::find(s.freeChannels.begin(), s.freeChannels.end(), channel) != s.freeChannels.end()) return;
    if (s.state == DeviceState::Open) AudioMixer::Halt(channel);
    s.freeChannels.push_back(channel);
}

int Audio::channelCount() { return State().channels; }

const AudioSource* Audio::musicOwner() { return State().musicOwner; }
void Audio::SetMusicOwner(const AudioSource* source) { State().musicOwner = source; }

double Audio::Now() {
    const AudioState& s = State();
    return s.clock ? s.clock() : Time::unscaledTimeAsDouble;
}

void Audio::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }
