/*
 * Checks that VoiceMix turns several voices into interleaved 16-bit stereo, and that the readers
 * feeding it deliver the right frames. The test sounds are mainly ramps, whose neighbouring
 * samples differ, so a shifted, dropped or swapped frame shows up in the comparison. A sound
 * reaches the mixer either as a pointer to samples in memory or as a PcmReader that the voice owns
 * and hands back through `released`. A voice has to exist, through EnsureVoices, before Play can
 * use it. The last two tests read a raw file and an Ogg file directly, without a mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/OggFile.hpp"
#include "platform/audio/PcmReader.hpp"
#include "platform/audio/VoiceMix.hpp"

namespace {
// Sample i is from + i * step, cut to 16 bits. The defaults fit up to index 1128 (32736); a longer
// ramp, such as the 2000 samples of the raw file test, wraps to -32763 at index 1129, which does
// not matter where samples are compared for equality.
std::vector<std::int16_t> Ramp(std::size_t n, int from = -9000, int step = 37) {
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(from + static_cast<int>(i) * step);
    return s;
}

// A stream over samples in memory that hands them out in pieces of at most `piece` frames.
class PieceReader final : public PcmReader {
public:
    PieceReader(std::vector<std::int16_t> samples, int channels, std::size_t piece)
        : samples_(std::move(samples)), channels_(channels), piece_(piece) {}
    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const std::size_t total = samples_.size() / static_cast<std::size_t>(channels_);
        // at_ never passes total, so the subtraction cannot wrap below zero. At the end, or with
        // no samples at all, n is 0, which is how a reader tells that it has run out.
        const std::size_t n = std::min({frames, piece_, total - at_});
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_ * channels_), n * channels_, out);
        at_ += n;
        return n;
    }
    bool Rewind() override {
        at_ = 0;
        ++rewinds;
        return true;
    }
    int channels() const override { return channels_; }
    // Public, so that a test can count how often a looping voice started over.
    int rewinds = 0;

private:
    std::vector<std::int16_t> samples_;
    int channels_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// A frame is a left and a right sample, so the result holds 2 * frames values and out[2 * f] is
// the left side of frame f.
std::vector<std::int16_t> Mix(VoiceMix& mix, int frames) {
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    mix.Mix(out.data(), frames);
    return out;
}

const std::string kFixtures = std::string(STARCOOP_SOURCE_DIR) + "/tests/platform/audio/fixtures/";
}  // namespace

TEST(VoiceMix, MonoPlaysOnBothSidesAtItsVolumeAndStereoKeepsItsSides) {
    const std::vector<std::int16_t> mono = Ramp(700);
    const std::vector<std::int16_t> stereo = Ramp(2 * 700, 5000, -11);
    struct Case {
        const char* what;
        int channels;
        int volume;
    } cases[] = {{"mono, full", 1, VoiceMix::kFullVolume},
                 {"mono, half", 1, 64},
                 {"stereo, full", 2, 128},
                 {"stereo, quarter", 2, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMix mix;
        mix.EnsureVoices(2);
        std::unique_ptr<PcmReader> released;
        const std::vector<std::int16_t>& src = c.channels == 1 ? mono : stereo;
        ASSERT_TRUE(mix.Play(1, {src.data(), 700, c.channels}, false, c.volume, released));
        const std::vector<std::int16_t> out = Mix(mix, 800);  // more than a pass, and past the end
        for (std::size_t i = 0; i < 700; ++i) {
            const int left = c.channels == 1 ? mono[i] : stereo[2 * i];
            const int right = c.channels == 1 ? mono[i] : stereo[2 * i + 1];
            // Scaling is an integer division, which rounds towards zero: with kFullVolume at 128,
            // the mono sample -8963 at volume 64 gives -573632 / 128 = -4481, where an arithmetic
            // shift right by 7 would give -4482. The mixer has to round the same way.
            ASSERT_EQ(out[2 * i], left * c.volume / VoiceMix::kFullVolume) << "left, frame " << i;
            ASSERT_EQ(out[2 * i + 1], right * c.volume / VoiceMix::kFullVolume) << "right, frame " << i;
        }
        for (std::size_t i = 2 * 700; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "silence after the end";
        EXPECT_FALSE(mix.Playing(1)) << "a sound that does not loop ends by itself";
        // Plays looks a sound up by the address of its samples, not by voice number, and has to
        // forget it once the sound has ended.
        EXPECT_FALSE(mix.Plays(src.data()));
    }
}

TEST(VoiceMix, VoicesAddUpClippedToSixteenBitsAndALoopWrapsAround) {
    VoiceMix mix;
    mix.EnsureVoices(3);
    std::unique_ptr<PcmReader> released;
    const std::vector<std::int16_t> loud(100, 30000), quiet = Ramp(3, 100, 100);  // 100, 200, 300
    ASSERT_TRUE(mix.Play(0, {loud.data(), 100, 1}, false, VoiceMix::kFullVolume, released));
    ASSERT_TRUE(mix.Play(1, {loud.data(), 100, 1}, false, VoiceMix::kFullVolume, released));
    ASSERT_TRUE(mix.Play(2, {quiet.data(), 3, 1}, true, VoiceMix::kFullVolume, released));
    EXPECT_TRUE(mix.Plays(loud.data()));
    const std::vector<std::int16_t> out = Mix(mix, 1030);
    // 30000 + 30000 + 100 is 60100, which must stop at 32767 instead of wrapping to -5436.
    EXPECT_EQ(out[0], 32767) << "two loud voices clip";
    // The loud voices end after frame 99, so from frame 100 on the loop is heard alone; 100 % 3 is
    // 1, so that frame must be 200.
    for (std::size_t f = 100; f < 1030; ++f) {
        ASSERT_EQ(out[2 * f], quiet[f % 3]) << "the loop goes round without a gap, frame " << f;
    }
    EXPECT_TRUE(mix.Playing(2));
    mix.Halt(2, released);
    EXPECT_FALSE(mix.Playing(2));
    EXPECT_EQ(Mix(mix, 4), std::vector<std::int16_t>(8, 0));
    std::vector<std::int16_t> none;
    EXPECT_FALSE(mix.Play(2, {none.data(), 0, 1}, false, 128, released)) << "nothing to play";
    EXPECT_FALSE(mix.Play(7, {loud.data(), 100, 1}, false, 128, released)) << "no such voice";
}

TEST(VoiceMix, AStreamPlaysAsTheSameSamplesInMemoryWouldAndLoopsByRewinding) {
    const std::vector<std::int16_t> samples = Ramp(2 * 333);
    VoiceMix fromMemory, fromStream;
    fromMemory.EnsureVoices(1);
    fromStream.EnsureVoices(1);
    std::unique_ptr<PcmReader> released;
    ASSERT_TRUE(fromMemory.Play(0, {samples.data(), 333, 2}, true, 100, released));
    // No read gives more than 50 frames, and 333 is not a multiple of 50, so the mixer has to keep
    // asking after a short read; a read of 0 marks the end.
    auto reader = std::make_unique<PieceReader>(samples, 2, 50);
    // The voice takes ownership of the reader below, so the test keeps this plain pointer to count
    // rewinds and to recognise the reader when it comes back.
    PieceReader* stream = reader.get();
    ASSERT_TRUE(fromStream.Play(0, std::move(reader), true, 100, released));
    EXPECT_EQ(Mix(fromStream, 1500), Mix(fromMemory, 1500));
    // Four passes of 333 frames give 1332 and the fifth supplies the remaining 168, so the stream
    // starts over four times.
    EXPECT_EQ(stream->rewinds, 4);
    fromStream.Halt(0, released);
    EXPECT_EQ(released.get(), stream) << "a halted voice hands its reader back to be freed";

    // A looping stream with nothing in it ends instead of rewinding for ever.
    ASSERT_TRUE(
        fromStream.Play(0, std::make_unique<PieceReader>(std::vector<std::int16_t>{}, 1, 50), true, 128, released));
    // The reader gives 0 frames right after a rewind too, and that has to end the voice, leaving
    // silence.
    EXPECT_EQ(Mix(fromStream, 10), std::vector<std::int16_t>(20, 0));
    EXPECT_FALSE(fromStream.Playing(0));
}

TEST(PcmReader, ARawFileGivesItsFramesUpToTheClipsLengthAndRewinds) {
    const std::string file = ::testing::TempDir() + "starcoop-raw-reader.pcm";
    const std::vector<std::int16_t> samples = Ramp(2 * 1000);
    {
        // The block closes the file, and so flushes it, before the reader opens it. The samples go
        // out in the machine's own byte order, two bytes each.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    }
    auto reader = PcmReader::OverRawFile(file, 900, 2);  // a file longer than the clip it is read for
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->channels(), 2);
    std::vector<std::int16_t> got(2 * 1000);
    EXPECT_EQ(reader->Read(got.data(), 600), 600u);
    // 1200 samples are the 600 stereo frames already read. Of the clip's 900 frames 300 are left,
    // though the file itself has 400 more.
    EXPECT_EQ(reader->Read(got.data() + 1200, 600), 300u) << "no more than the clip's frames";
    EXPECT_EQ(reader->Read(got.data(), 10), 0u);
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 1800, samples.begin()));
    ASSERT_TRUE(reader->Rewind());
    std::int16_t first[2] = {};
    EXPECT_EQ(reader->Read(first, 1), 1u);
    EXPECT_EQ(first[0], samples[0]);
    EXPECT_EQ(first[1], samples[1]);
    EXPECT_EQ(PcmReader::OverRawFile(file + ".missing", 4, 1), nullptr);
    std::filesystem::remove(file);
}

TEST(OggFile, AFileDecodesAtTheDeviceRateAndABrokenOneSaysWhy) {
    std::size_t frames = 0;
    std::string why;
    // Half a second of 440 Hz on the left and 660 Hz on the right, at 22050 Hz.
    auto reader = OggFile::Open(kFixtures + "tone-22k-stereo.ogg", frames, why);
    ASSERT_TRUE(reader) << why;
    EXPECT_EQ(reader->channels(), 2);
    EXPECT_EQ(frames, static_cast<std::size_t>(AudioMixer::kRate / 2));
    // The 1000 spare frames leave room for the loop below: it still asks for 777 frames when it is
    // close to the end, and the decoded length may differ a little from the announced one.
    std::vector<std::int16_t> pcm(2 * (frames + 1000));
    std::size_t got = 0;
    while (std::size_t n = reader->Read(pcm.data() + 2 * got, 777)) got += n;
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(frames), 64);
    // Each side's tone, counted by its upward zero crossings over the middle 0.4 s.
    auto crossings = [&](int side) {
        int count = 0;
        // From 0.05 s to 0.45 s, which keeps clear of both ends of the half-second tone. A tone
        // crosses zero upwards once a cycle: 440 * 0.4 = 176 and 660 * 0.4 = 264, so swapped sides
        // or a wrong rate would miss the counts below.
        const std::size_t from = AudioMixer::kRate / 20, to = from + AudioMixer::kRate * 4 / 10;
        for (std::size_t i = from + 1; i < to; ++i) count += pcm[2 * (i - 1) + side] < 0 && pcm[2 * i + side] >= 0;
        return count;
    };
    EXPECT_NEAR(crossings(0), 176, 3) << "440 Hz on the left";
    EXPECT_NEAR(crossings(1), 264, 3) << "660 Hz on the right";
    const std::vector<std::int16_t> start(pcm.begin(), pcm.begin() + 200);
    ASSERT_TRUE(reader->Rewind());
    std::vector<std::int16_t> again(200);
    EXPECT_EQ(reader->Read(again.data(), 100), 100u);
    EXPECT_EQ(again, start) << "a rewound file plays from its start again";

    const std::string broken = ::testing::TempDir() + "starcoop-broken.ogg";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Open looks at it. It begins with the Ogg page mark but holds no valid page.
    std::ofstream(broken) << "OggS but not really";
    // Emptied, so that a text found afterwards must come from the failed Open.
    why.clear();
    EXPECT_EQ(OggFile::Open(broken, frames, why), nullptr);
    EXPECT_FALSE(why.empty());
    std::filesystem::remove(broken);
}
