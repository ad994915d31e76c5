/*
 * Checks the audio path from sound text or files to clips, from clips to sources, and from sources
 * to the mixer. Clips are built from JSON, raw samples, files or a deferred function, then given
 * to AudioSource components in a Scene, whose state is compared with what AudioMixer reports. One
 * group of tests runs with the device disabled and a clock moved by hand; another opens a device
 * and waits in real time. The device, the enabled switch and the clock belong to Audio and outlive
 * a test, so device tests close it before opening and again at the end, while the fixture puts
 * switch and clock back.
 */
#include "platform/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "support/LogCapture.hpp"

namespace {
// An environment variable set for a test's length, and put back as it was.
class EnvSetting {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer
    // hold it afterwards. An instance must exist before the code that reads the variable runs, so
    // tests create it ahead of opening the device or making cached clips.
    EnvSetting(const char* name, const std::string& value) : name_(name) {
        const char* before = std::getenv(name);
        had_ = before != nullptr;
        if (had_) saved_ = before;
        setenv(name, value.c_str(), 1);
    }
    ~EnvSetting() {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            // A variable that was not set is removed again rather than left as an empty string,
            // which getenv would report as set; had_ keeps the two cases apart.
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    // Only the pointer is kept, and the destructor uses it again, so the name must outlive this
    // object; the tests pass string literals.
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// Root mean square as a fraction of full scale: a clip whose samples are all 1000 gives 1000 /
// 32767, about 0.03. An empty clip gives 0 instead of a division by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (std::int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
    return clip.samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples().size())) / 32767.0;
}

using support::LogCapture;  // warnings and errors

// No device, and a clock the test moves.
class LogicalAudio : public ::testing::Test {
protected:
    // Seconds on the clock handed to Audio. The start value does not matter, as the tests only add
    // to it.
    double now = 100;
    void SetUp() override {
        Audio::SetEnabled(false);
        // The lambda reads the member through this, so a test's change to now is seen by the next
        // isPlaying call without a new SetClock.
        Audio::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The clock must go before the fixture does, since its lambda holds a pointer to the
        // fixture. Enabling sound again lets later tests open a device.
        Audio::SetClock(nullptr);
        Audio::SetEnabled(true);
    }
};

// A clip of constant samples, enough where only its length and playing state matter. The count is
// cut to a whole number: 0.5 s at 44100 samples per second is 22050 samples.
std::unique_ptr<AudioClip> Tone(double seconds) {
    return std::make_unique<AudioClip>(
        "tone", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 1000));
}
}  // namespace

TEST(SoundFile, SynthesisedClipsHaveTheirLengthAreAudibleAndRepeatable) {
    // The parts that take time are attack, sustain and decay: 0.01 + 0.1 + 0.2 = 0.31 s, the
    // length expected below. Punch adds nothing to it.
    const char* effect = R"({"type": "effect", "wave": "noise", "frequency": 900, "slide": -2,
                            "attack": 0.01, "sustain": 0.1, "punch": 0.3, "decay": 0.2, "lowPass": 3000, "volume": 0.5})";
    // Two bars of 4 beats at 2 steps per beat make 16 steps. The first voice fills them (1 + 2 + 1
    // + 4, then 0.5 + 7.5), the second has notes for only 4, and the length still follows the
    // bars: 8 beats of half a second are 4 s.
    const char* music = R"({"type": "music", "tempo": 120, "stepsPerBeat": 2, "bars": 2,
        "voices": [{"instrument": {"wave": "square", "duty": 0.25}, "volume": 0.4, "notes": ["C5 E5:2 -:1 G5:4", "Bb4:0.5 F#4:7.5"]},
                   {"instrument": {"wave": "triangle"}, "notes": "C3:4"}]})";
    {
        // Without sound an effect is never made; with sound it is made on a worker without being asked.
        Audio::SetEnabled(false);
        const auto unmade = SoundFile::FromJson(effect, "fx.json", "fx");
        EXPECT_FALSE(unmade->ready());
        Audio::SetEnabled(true);
        const auto made = SoundFile::FromJson(effect, "fx.json", "fx");
        // Waits for the worker in steps of 2 ms, for 500 rounds at most, so a clip that is never
        // made fails the test instead of hanging it.
        for (int i = 0; i < 500 && !made->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(made->ready());
    }
    LogCapture log;
    const auto a = SoundFile::FromJson(effect, "fx.json", "fx");
    const auto b = SoundFile::FromJson(effect, "fx.json", "fx");
    const auto m = SoundFile::FromJson(music, "tune.json", "tune");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // Adding 0.5 before the cast rounds to the nearest sample; without it a product a hair under
    // 13671 would be cut to 13670.
    EXPECT_EQ(a->samples().size(), static_cast<std::size_t>(0.31 * AudioClip::kSampleRate + 0.5));
    EXPECT_NEAR(a->length(), 0.31, 1e-4);
    EXPECT_GT(Rms(*a), 0.05);
    EXPECT_EQ(a->samples(), b->samples()) << "noise comes from the clip's own seed";

    EXPECT_NEAR(m->length(), 4.0, 1e-4) << "2 bars of 4 beats at 120 beats per minute";
    EXPECT_GT(Rms(*m), 0.05);
}

// Each case must give a silent clip of length 0 and a single log line, so a loader that reports a
// problem twice, or goes on to complain about its consequences, fails here.
TEST(SoundFile, ABrokenFileGivesASilentClipAndOneLineNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Field is the path expected in the message, with list indexes in brackets. An error inside a
    // pattern is reported at the pattern, not at the voice using it, while an unknown pattern or a
    // bad repeat count is reported at the voice. In the loop of a and b the complaint lands on
    // patterns.b, where the reference leads back to a. The case with 1000 bars also has no voices,
    // yet must name bars.
    const Case cases[] = {
        {R"({"type": "effect", "wave": "sqare"})", "wave"},
        {R"({"type": "effect", "volume": 3})", "volume"},
        {R"({"type": "effect", "frequency": "high"})", "frequency"},
        {R"({"type": "effect", "attack": 0, "sustain": 0, "decay": 0})", "sustain"},
        {R"({"type": "effect", "arpeggio": [0, "up"]})", "arpeggio[1]"},
        {R"({"wave": "square"})", "type"},
        {R"({"type": "chord"})", "type"},
        {R"({"type": "music", "tempo": 120})", "voices"},
        {R"({"type": "music", "bars": 1000})", "bars"},
        {R"({"type": "music", "voices": [{"instrument": {"wave": "saw"}, "notes": ["C4 H4"]}]})", "voices[0].notes[0]"},
        {R"({"type": "music", "voices": [{"instrument": {"wave": "saw"}, "notes": "C4:0"}]})", "voices[0].notes"},
        {R"({"type": "music", "voices": [{"instrument": {"attack": -1}, "notes": "C4"}]})",
         "voices[0].instrument.attack"},
        {R"({"type": "music", "voices": [{"notes": "C4"}]})", "voices[0].instrument"},
        {R"({"type": "music", "voices": [{"instrument": {}, "notes": "@riff"}]})", "voices[0].notes"},
        {R"({"type": "music", "patterns": {"a": "@b", "b": "@a"}, "voices": [{"instrument": {}, "notes": "@a"}]})",
         "patterns.b"},
        {R"({"type": "music", "patterns": {"a": "C4"}, "voices": [{"instrument": {}, "notes": "@a*0"}]})",
         "voices[0].notes"},
        {R"({"type": "music", "patterns": {"a": ["C4 X4"]}, "voices": [{"instrument": {}, "notes": "@a+2"}]})",
         "patterns.a[0]"},
        {R"({"type": "music", "patterns": [], "voices": [{"instrument": {}, "notes": "C4"}]})", "patterns"},
        {R"({"type": "music", "voices": [{"instrument": {}, "notes": "C4+Q4:2"}]})", "voices[0].notes"},
        {R"({"type": "music", "voices": [{"instrument": {}, "notes": "C4:2:9"}]})", "voices[0].notes"},
        {R"({"type": "music", "voices": [{"instrument": {}, "echoLevel": 1, "notes": "C4"}]})", "voices[0].echoLevel"},
        {R"([1, 2])", "(top)"},
        {R"({"type": "effect", )", nullptr},  // not JSON at all
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the count of one line below is for this text alone.
        LogCapture log;
        const auto clip = SoundFile::FromJson(c.text, "content/sounds/Bad.json", "Bad");
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(clip->silent());
        EXPECT_EQ(clip->length(), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("content/sounds/Bad.json"), std::string::npos) << log.lines[0];
        if (c.field) {
            // The quotes are part of the search, so the whole path has to match: a message about
            // 'patterns.b' does not satisfy the case that expects 'patterns'.
            EXPECT_NE(log.lines[0].find(std::string("'") + c.field + "'"), std::string::npos) << log.lines[0];
        }
    }
}

TEST(SoundFile, UnknownFieldsAreReportedButTheSoundStillPlays) {
    LogCapture log;
    // A misspelt sustain: the message must name the word as written, and the clip must still have
    // sound without the value.
    const auto clip = SoundFile::FromJson(R"({"type": "effect", "sustian": 0.2})", "x.json", "x");
    EXPECT_FALSE(clip->silent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'sustian'"), std::string::npos);
}

TEST(SoundFile, MissingFilesGiveSilentClips) {
    LogCapture log;
    EXPECT_TRUE(SoundFile::LoadNamed("content/no-such-folder", "Nothing")->silent());
    EXPECT_TRUE(SoundFile::Load("content/no-such-folder/Nothing.json")->silent());
    EXPECT_TRUE(AudioClip::LoadFile("content/no-such-folder/Nothing.wav")->silent());
    // One line for each of the three loads above, whichever way the missing sound was asked for.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(LogicalAudio, WithoutADeviceASourcePlaysForItsClipsLength) {
    Scene scene;
    GameObject& o = scene.CreateAwakeObject("speaker");
    auto& source = o.AddComponent<AudioSource>();
    const auto clip = Tone(0.5);
    source.clip = clip.get();
    source.Play();
    EXPECT_FALSE(Audio::isOpen()) << "a disabled device is never opened";
    EXPECT_TRUE(source.isPlaying());
    // Started at 100 with a clip of 0.5 s, the source is checked at 100.49 and at 100.51. The
    // margin of 0.01 s on both sides keeps rounding in the sums from deciding the result.
    now += 0.49;
    EXPECT_TRUE(source.isPlaying());
    now += 0.02;
    EXPECT_FALSE(source.isPlaying()) << "ends by itself";

    source.loop = true;
    source.Play();
    now += 10;
    EXPECT_TRUE(source.isPlaying()) << "a looping source plays until stopped";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // Loop is still on and the clock stands still, so only the deactivation can end this play.
    source.Play();
    o.SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "deactivation stops it";
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "a source that is not live does not start";
    // Active again, so that the missing clip is the only reason for the next Play to do nothing.
    o.SetActive(true);

    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(LogicalAudio, TheMusicStreamBelongsToTheLastMusicSource) {
    Scene scene;
    GameObject& o = scene.CreateAwakeObject("music");
    auto& first = o.AddComponent<AudioSource>();
    auto& second = o.AddComponent<AudioSource>();
    const auto clip = Tone(1);
    // Both sources get the same looping clip and the clock is not moved, so neither can end by
    // time; only the ownership of the stream tells them apart.
    for (AudioSource* s : {&first, &second}) {
        s->clip = clip.get();
        s->isMusic = true;
        s->loop = true;
    }
    first.Play();
    second.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.Stop();
    EXPECT_TRUE(second.isPlaying()) << "stopping a former owner leaves the stream alone";
    EXPECT_EQ(first.channel(), -1) << "music sources take no effect channel";
}

// The real mixer on SDL's dummy driver, which consumes sound at real speed.
TEST(AudioDevice, EffectsAndMusicEndByThemselvesOnTheDummyDriver) {
    // An already open device would make EnsureOpen prove nothing, so it is closed first.
    Audio::Shutdown();
    Audio::SetEnabled(true);
    ASSERT_TRUE(Audio::EnsureOpen());
    Scene scene;
    GameObject& o = scene.CreateAwakeObject("speaker");
    auto& effect = o.AddComponent<AudioSource>();
    auto& music = o.AddComponent<AudioSource>();
    music.isMusic = true;
    const auto clip = Tone(0.05);
    effect.clip = music.clip = clip.get();
    effect.Play();
    music.Play();
    EXPECT_GE(effect.channel(), 0);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    // The clip lasts 0.05 s; the limit of 3 s leaves room for a slow machine and turns a sound
    // that never ends into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while ((effect.isPlaying() || music.isPlaying()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(music.isPlaying());

    // Looping, so the effect cannot run out by itself before the device is closed.
    effect.loop = true;
    effect.Play();
    Audio::Shutdown();
    EXPECT_FALSE(effect.isPlaying()) << "closing the device ends what played on it";
    effect.Play();
    EXPECT_TRUE(Audio::isOpen()) << "the next play opens the device again";
    EXPECT_TRUE(effect.isPlaying());
    Audio::Shutdown();
}

TEST(AudioDevice, ADriverThatCannotOpenFallsBackToTheDummyDriver) {
    // Set before the device is closed and reopened, because the driver is chosen when the device
    // opens.
    const EnvSetting driver("SDL_AUDIODRIVER", "no-such-driver");
    Audio::Shutdown();
    {
        LogCapture log;
        EXPECT_TRUE(Audio::EnsureOpen());
        EXPECT_STREQ(Audio::driverName(), "dummy");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("dummy"), std::string::npos) << log.lines[0];
    }
    Audio::Shutdown();
}

TEST(AudioDevice, SoundsPlayedWhileTheDeviceOpensInTheBackgroundStartOnItOnceItIsOpen) {
    const char* effectText = R"({"type": "effect", "wave": "square", "frequency": 440, "sustain": 2, "volume": 0.3})";
    // One driver that opens directly and one that has to fall back, so the waiting sounds are
    // tested on both ways to an open device.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        const EnvSetting setting("SDL_AUDIODRIVER", driver);
        Audio::Shutdown();
        Audio::SetEnabled(true);
        LogCapture log;
        const auto effectClip = SoundFile::FromJson(effectText, "long.json", "long");
        // Two seconds of samples, like the effect's sustain, so neither sound should be over
        // before the loop below has seen it on the device.
        const auto track = AudioClip::Deferred("track", 2 * AudioClip::kSampleRate, [] {
            return std::vector<std::int16_t>(2 * AudioClip::kSampleRate, 500);
        });
        Scene scene;
        GameObject& o = scene.CreateAwakeObject("speakers");
        auto& effect = o.AddComponent<AudioSource>();
        auto& music = o.AddComponent<AudioSource>();
        music.isMusic = true;
        effect.clip = effectClip.get();
        music.clip = track.get();
        Audio::OpenInBackground();
        effect.Play();
        music.Play();
        EXPECT_TRUE(effect.isPlaying() && music.isPlaying()) << "they play (logically) at once";
        Audio::FinishOpening();
        ASSERT_TRUE(Audio::isOpen());
        // The tick is part of the wait: sources hand over their waiting sounds while the scene
        // runs, so sleeping alone would not be enough.
        for (int i = 0; i < 500 && !(AudioMixer::Playing(effect.channel()) && AudioMixer::PlayingMusic()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            scene.Tick(1.0f / 60);
        }
        EXPECT_TRUE(AudioMixer::Playing(effect.channel())) << "the effect reached the device";
        EXPECT_TRUE(AudioMixer::PlayingMusic()) << "the track reached the device";
        EXPECT_EQ(log.lines.size(), std::string(driver) == "dummy" ? 0u : 1u) << "a fallback is told once";
        Audio::Shutdown();
    }
}

TEST(AudioDevice, AClipPlaysItsOwnSamplesAndOnlyAClipAtAnotherRateIsConvertedOnce) {
    Audio::Shutdown();
    Audio::SetEnabled(true);
    ASSERT_TRUE(Audio::EnsureOpen());
    Audio::AcquireChannel();
    const int channel = Audio::AcquireChannel();
    // One second at the mixer's own rate, the case that needs no conversion and so no second copy
    // of the samples.
    AudioClip clip("ramp", std::vector<std::int16_t>(AudioClip::kSampleRate, 300));
    ASSERT_TRUE(clip.PlayOn(channel, true, AudioMixer::kFullVolume));
    EXPECT_TRUE(AudioMixer::Playing(channel));
    EXPECT_TRUE(AudioMixer::Plays(clip.samples().data())) << "the channel reads the clip's own samples";
    EXPECT_EQ(clip.deviceCopyBytes(), 0u);

    // The samples of the two sides are interleaved, so one second takes 2 * 22050 values.
    AudioClip slow("slow", std::vector<std::int16_t>(2 * 22050, 300), 22050, 2);  // one second of stereo
    ASSERT_TRUE(slow.PlayAsMusic(false, AudioMixer::kFullVolume));
    EXPECT_TRUE(AudioMixer::PlayingMusic());
    // Two bytes for each of 2 sides at 44100 samples per second are 176400 bytes. The 64 bytes of
    // tolerance, 16 stereo samples, allow for rounding at the ends of the conversion.
    EXPECT_NEAR(static_cast<double>(slow.deviceCopyBytes()), 2.0 * 2 * AudioClip::kSampleRate, 64)
        << "one second at 44.1 kHz";
    const std::size_t copy = slow.deviceCopyBytes();
    // The same clip moves from the music stream to an effect channel; an unchanged size shows that
    // the converted copy is used again.
    ASSERT_TRUE(slow.PlayOn(channel, false, AudioMixer::kFullVolume));
    EXPECT_EQ(slow.deviceCopyBytes(), copy) << "made once";
    EXPECT_FALSE(AudioMixer::Plays(clip.samples().data())) << "the channel now plays the other clip";
    // Closed while both clips still exist, because the mixer reads sample memory that belongs to
    // them.
    Audio::Shutdown();
    EXPECT_FALSE(AudioMixer::Playing(channel));
}

TEST(AudioDevice, AnOggFilePlaysForItsLengthAndABrokenOneGivesASilentClipNamingTheFile) {
    const std::string before = Resources::dataDirectory();
    const std::string data = ::testing::TempDir() + "starcoop-ogg-data";
    std::filesystem::create_directories(data + "/sounds");
    std::filesystem::copy_file(std::string(STARCOOP_SOURCE_DIR) + "/tests/platform/audio/fixtures/tone-22k-stereo.ogg",
                               data + "/sounds/Tone.ogg", std::filesystem::copy_options::overwrite_existing);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the clip is loaded.
    std::ofstream(data + "/sounds/Broken.ogg") << "not a sound";
    Resources::SetDataDirectory(data);
    {
        // This capture covers both files: the broken one adds the single line, and the last check
        // finds the count still at 1 after the good one was loaded and played. The block ends the
        // clips and the scene before their folder is deleted.
        LogCapture log;
        const auto broken = AudioClip::LoadFile("sounds/Broken.ogg");
        EXPECT_TRUE(broken->silent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Broken.ogg"), std::string::npos) << log.lines[0];

        const auto tone = AudioClip::LoadFile("sounds/Tone.ogg");
        EXPECT_DOUBLE_EQ(tone->length(), 0.5);
        Audio::Shutdown();
        Audio::SetEnabled(true);
        ASSERT_TRUE(Audio::EnsureOpen());
        Scene scene;
        auto& music = scene.CreateAwakeObject("speaker").AddComponent<AudioSource>();
        music.isMusic = true;
        music.clip = tone.get();
        music.Play();
        EXPECT_TRUE(AudioMixer::PlayingMusic()) << "decoded as it plays";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (music.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(music.isPlaying()) << "it ends by itself";
        EXPECT_TRUE(log.lines.size() == 1u);
        Audio::Shutdown();
    }
    Resources::SetDataDirectory(before);
    std::filesystem::remove_all(data);
}

TEST(AudioDevice, AMusicTrackThatStopsOrIsReplacedLetsGoOfItsSamplesAndComesBackFromTheCache) {
    const std::string cache = ::testing::TempDir() + "starcoop-release-music";
    // Files left by an earlier run would let the tracks be read without being rendered, and the
    // render counts below would be wrong.
    std::filesystem::remove_all(cache);
    const EnvSetting cacheHome("XDG_CACHE_HOME", cache);
    Audio::Shutdown();
    Audio::SetEnabled(true);
    ASSERT_TRUE(Audio::EnsureOpen());
    int renders = 0;
    // Makes a track of 4410 samples, 0.1 s, that counts its renders. The key serves as the clip's
    // name and, as the last argument, as its entry in the cache, so each track needs its own.
    auto track = [&renders](const char* key) {
        return AudioClip::Deferred(
            key, 4410,
            [&renders] {
                ++renders;
                return std::vector<std::int16_t>(4410, 1000);
            },
            key);
    };
    const auto first = track("release-first"), second = track("release-second");
    Scene scene;
    GameObject& o = scene.CreateAwakeObject("speakers");
    auto& a = o.AddComponent<AudioSource>();
    auto& b = o.AddComponent<AudioSource>();
    a.isMusic = b.isMusic = true;
    a.loop = b.loop = true;
    a.clip = first.get();
    b.clip = second.get();
    // Starts a source, waits until its clip is made, then ticks once. Without the tick the source
    // would count as playing while the track had not yet reached the music stream.
    auto playUntilReady = [&scene](AudioSource& s) {
        s.Play();
        for (int i = 0; i < 500 && !s.clip->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        scene.Tick(1.0f / 60);  // the source starts the track once it is made
    };
    playUntilReady(a);
    EXPECT_TRUE(first->ready());
    EXPECT_EQ(renders, 1);
    playUntilReady(b);  // takes the music stream over
    EXPECT_FALSE(first->ready()) << "the replaced track kept its samples";
    EXPECT_TRUE(b.isPlaying());
    b.Stop();
    EXPECT_FALSE(second->ready()) << "the stopped track kept its samples";
    playUntilReady(a);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(first->samples().size(), 4410u);
    // One render for each track: the first was made, released and played again with the count
    // still at 2.
    EXPECT_EQ(renders, 2) << "a released track is read back from the PCM cache, not made again";
    // The device is closed before the folder goes, so nothing is still playing from the cache when
    // its files are deleted.
    Audio::Shutdown();
    std::filesystem::remove_all(cache);
}

TEST(AudioDevice, ACachedTrackStreamsFromTheCacheFileOnTheMusicStreamAndOnAnEffectChannel) {
    const std::string cache = ::testing::TempDir() + "starcoop-stream-music";
    std::filesystem::remove_all(cache);
    const EnvSetting cacheHome("XDG_CACHE_HOME", cache);
    Audio::Shutdown();
    Audio::SetEnabled(true);
    ASSERT_TRUE(Audio::EnsureOpen());
    const auto track = AudioClip::Deferred(
        "stream-track", 4410, [] { return std::vector<std::int16_t>(4410, 1000); }, "stream-track");
    Scene scene;
    GameObject& o = scene.CreateAwakeObject("speakers");
    auto& music = o.AddComponent<AudioSource>();
    auto& effect = o.AddComponent<AudioSource>();
    music.isMusic = true;
    music.loop = true;
    // One clip on both sources, so the music stream and an effect channel play the same cached
    // track at the same time.
    music.clip = effect.clip = track.get();
    music.Play();
    for (int i = 0; i < 500 && !track->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(track->heldSampleBytes(), 0u) << "the track plays from the cache's file, not from memory";
    EXPECT_EQ(track->samples().size(), 4410u) << "asked for, the samples are read back";

    effect.Play();  // 0.1 s on an effect channel
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(AudioMixer::Playing(effect.channel()));
    // Still zero although samples() was read in between: reading the samples back must not leave
    // them held once the track plays again.
    EXPECT_EQ(track->heldSampleBytes(), 0u) << "an effect channel streams the track from the cache's file too";
    EXPECT_EQ(track->deviceCopyBytes(), 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (effect.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(effect.isPlaying()) << "the streamed effect ends by itself";
    // The music loops, so after the 0.1 s effect it must still be going; the end of one player
    // must not stop the other on the same track.
    EXPECT_TRUE(music.isPlaying()) << "the music stream goes on meanwhile";
    Audio::Shutdown();
    std::filesystem::remove_all(cache);
}
