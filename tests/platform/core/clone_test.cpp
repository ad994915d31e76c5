// Copies made by Instantiate keep what was authored and drop what belongs to
// the original while it runs: particles, a playing sound, a press, a listing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Canvas.hpp"

namespace {

// Counts how often a drawable stands in the global list by comparing addresses only. One is the
// right answer throughout: 0 would be a lost listing, 2 a double one.
std::size_t Listings(const Drawable* d) {
    const auto& all = Drawable::All();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), d));
}

class CloneTest : public ::testing::Test {
protected:
    // The audio switch is static and outlives the fixture, so TearDown has to turn it on again for
    // tests that run later.
    void SetUp() override { Audio::SetEnabled(false); }
    void TearDown() override { Audio::SetEnabled(true); }
    Scene scene;
};

}  // namespace

TEST_F(CloneTest, ARunningParticleSystemAndSoundCopyAsIdleWithTheirSettings) {
    AudioClip clip("tone", std::vector<std::int16_t>(AudioClip::kSampleRate * 5, 1000));
    GameObject& o = scene.CreateObject("Sparks");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    // Keeps Awaken from starting the system, so that the explicit Play below is what sets it
    // running.
    ps.playOnAwake = false;
    ps.startSpeed = {2, 3};
    ps.rateOverTime = 40;
    ps.bursts = {ParticleBurst{0, 12, 1, 0.01f}};
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = &clip;
    source.volume = 0.25f;
    source.loop = true;
    scene.Awaken(o);
    ps.Play();
    ps.Simulate(0.1f);
    source.Play();
    // Both must really be running before the copy is made, or the idle checks on the copy would
    // pass without proving anything.
    ASSERT_GT(ps.particleCount(), 0);
    ASSERT_TRUE(source.isPlaying());

    GameObject& copy = scene.Instantiate(o);
    const ParticleSystem& psCopy = *copy.GetComponent<ParticleSystem>();
    const AudioSource& sourceCopy = *copy.GetComponent<AudioSource>();
    EXPECT_EQ(psCopy.startSpeed.max, 3);
    EXPECT_EQ(psCopy.rateOverTime, 40);
    EXPECT_EQ(psCopy.bursts.size(), 1u);
    EXPECT_EQ(psCopy.particleCount(), 0);
    EXPECT_FALSE(psCopy.isPlaying());
    EXPECT_EQ(psCopy.time(), 0);
    // The clip is shared by pointer, not duplicated: both sources play the same samples.
    EXPECT_EQ(sourceCopy.clip, &clip);
    EXPECT_EQ(sourceCopy.volume, 0.25f);
    EXPECT_TRUE(sourceCopy.loop);
    EXPECT_FALSE(sourceCopy.isPlaying());
    // A copy that kept the original's channel number would refer to a sound it did not start.
    EXPECT_EQ(sourceCopy.channel(), -1);
    EXPECT_TRUE(source.isPlaying()) << "the original plays on";
}

// Each copy is listed once for drawing, on its own: the original's listing is
// neither shared nor cleared when one of them goes.
TEST_F(CloneTest, CopiesOfDrawablesAreListedOnTheirOwn) {
    GameObject& o = scene.CreateAwakeObject("Canvas");
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = 3;
    Canvas& copy = scene.Instantiate(canvas);
    // Copying a copy shows that listing does not depend on the source being the first canvas.
    Canvas& second = scene.Instantiate(copy);

    EXPECT_EQ(copy.sortingOrder, 3);
    EXPECT_EQ(Listings(&canvas), 1u);
    EXPECT_EQ(Listings(&copy), 1u);
    EXPECT_EQ(Listings(&second), 1u);
    // All three canvases have sortingOrder 3, so the tie falls to age and the older one draws
    // first.
    EXPECT_TRUE(Canvas::DrawsBefore(canvas, copy)) << "a copy is the newest canvas";
    EXPECT_TRUE(Canvas::DrawsBefore(copy, second));

    // Destruction waits for the end of a tick, so the tick has to come before Compact and the
    // counts.
    scene.Destroy(copy.gameObject());
    scene.Tick(1.0f / 60);
    Drawable::Compact();
    EXPECT_EQ(Listings(&canvas), 1u);
    EXPECT_EQ(Listings(&second), 1u);
    EXPECT_EQ(std::count(Canvas::All().begin(), Canvas::All().end(), &second), 1);
}
