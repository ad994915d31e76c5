#pragma once

#include <functional>

class AudioSource;

// The sound device, shared by every AudioSource: our mixer (AudioMixer) with one
// channel per effect source and one music stream.
//
// The device opens lazily, at the first Play, or in the background once asked
// (OpenInBackground: a window opens it after its first frame, as opening can
// take a tenth of a second; sources played meanwhile start on it once it is
// open). If the system's driver cannot be
// opened (no sound card), it is opened again on SDL's "dummy" driver, which
// consumes sound at real speed without playing it; if even that fails the game
// runs without a device. A fallback is logged once per opening; none stops the game.
//
// Without a device (disabled, or no driver at all) sources still play
// logically: a source counts as playing for its clip's length on the audio
// clock, forever when it loops. That clock is the scene's tick clock
// (Time::unscaledTimeAsDouble), not the wall clock: a window ticks at the real
// pace, so effects last their real length there, and a headless run, a test or
// a benchmark, which tick as fast as they can, sees its effects end after as
// many ticks and reuses their sources instead of adding new ones.
class Audio {
public:
    // Headless runs switch the device off before anything plays; switching off
    // closes an open device. On by default.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Opens the device if it is enabled and not tried yet; true when a device is
    // open. While a background opening runs it does not wait: false.
    static bool EnsureOpen();
    // Starts opening the device on a worker thread if it is enabled and not tried
    // yet; nothing else touches SDL's audio until it has finished.
    static void OpenInBackground();
    // Whether the background opening is still running.
    static bool opening();
    // Waits for a background opening to finish (before SDL's video and events stop).
    static void FinishOpening();
    static bool isOpen();
    // Name of the SDL driver in use ("alsa", "pulseaudio", "dummy"), or empty.
    static const char* driverName();
    // Closes the device; the next Play tries to open it again.
    static void Shutdown();
    // Bumped each time the device closes: data made for an older device is stale.
    static int generation();

    // Mixer channels for effect sources: taken at a source's first effect play,
    // given back when the source goes away. Channel numbers are reused.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // Number of channels handed out or free for reuse.
    static int channelCount();

    // The source that last started the music stream, or nullptr.
    static const AudioSource* musicOwner();
    static void SetMusicOwner(const AudioSource* source);

    // Seconds on the clock that logical playback runs on.
    static double Now();
    // Replaces that clock (tests advance their own); nullptr restores the tick clock.
    static void SetClock(std::function<double()> clock);
};
