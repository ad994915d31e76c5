/*
 * Checks how the sound controller plays, reuses and stops its audio sources, how the stored sound
 * switch reaches it, and whether the shipped clips are usable. No audio device is needed: the
 * tests move a fake clock by hand, and that decides when a clip has ended. An effect source moves
 * between Spawns, the ones in use, and Pools, the idle ones, while music has a source of its own.
 * GameSetting writes the switch to the store and the controller's two flags follow it. Audio,
 * GameSetting and the store are static, so the fixture sets them up for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/GameSetting.hpp"
#include "frontend/SoundController.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/store/SettingsStore.hpp"
#include "support/LogCapture.hpp"

namespace {
// A scene with the sound controller, no device and a clock the test moves.
class SoundTest : public ::testing::Test {
protected:
    // The time the audio clock reports. It stands still until a test adds to it, so effects
    // started in a row count as simultaneous.
    double now = 0;
    Scene scene;
    // Points into the scene, which owns the component.
    SoundController* sound = nullptr;
    // The two lengths let one step of the clock end the short clip while the long one still plays.
    std::unique_ptr<AudioClip> shortClip = Clip(0.1), longClip = Clip(1.0);

    // The sample count is the length times the sample rate, so 0.1 gives a clip of a tenth of a
    // second. The samples share one value because these tests depend on the length, not on the
    // content.
    static std::unique_ptr<AudioClip> Clip(double seconds) {
        return std::make_unique<AudioClip>(
            "clip", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 500));
    }

    // The controller is created last, so it wakes up with the device off, the fake clock in place
    // and an empty store in memory.
    void SetUp() override {
        Audio::SetEnabled(false);
        Audio::SetClock([this] { return now; });
        SettingsStore::Instance().OpenInMemory();
        GameSetting::ResetNotifications();
        sound = &scene.CreateAwakeObject("SoundController").AddComponent<SoundController>();
    }
    // The clock lambda holds this fixture's address and the tests' subscribers hold references to
    // their local counters. Both sit in static state, so they are cleared before those objects are
    // gone.
    void TearDown() override {
        Audio::SetClock(nullptr);
        Audio::SetEnabled(true);
        GameSetting::ResetNotifications();
    }

    // Counts the sources on the controller's object, the music source included, so tests compare
    // against a base taken first.
    std::size_t SourceCount() const { return sound->gameObject().GetComponents<AudioSource>().size(); }
};
}  // namespace

TEST_F(SoundTest, TheControllerRegistersAndOwnsAMusicSource) {
    EXPECT_EQ(SoundController::Instance, sound);
    ASSERT_NE(sound->BackgroundSound, nullptr);
    EXPECT_TRUE(sound->BackgroundSound->isMusic);
    // Compares addresses: the music source sits on the controller's own object, which is why
    // SourceCount includes it.
    EXPECT_EQ(&sound->BackgroundSound->gameObject(), &sound->gameObject());
}

TEST_F(SoundTest, EffectSourcesAreReusedOnceFinishedAndAddedOnlyWhenAllAreBusy) {
    const std::size_t base = SourceCount();  // the music source
    // The clock does not move inside the loop, so no source has finished when the next effect asks
    // for one.
    for (int i = 0; i < 3; ++i) SoundController::PlaySoundEffect(shortClip.get(), 0.5f);
    ASSERT_EQ(sound->Spawns.size(), 3u);
    EXPECT_TRUE(sound->Pools.empty());
    EXPECT_EQ(SourceCount(), base + 3) << "three at once need three sources";
    EXPECT_FLOAT_EQ(sound->Spawns[0]->volume, 0.5f);
    // A copy, because the controller reorders Spawns below. The pointers stay good since sources
    // are kept for reuse.
    const std::vector<AudioSource*> made = sound->Spawns;

    // The first two end; the third is replayed with a long clip so it stays busy.
    made[2]->clip = longClip.get();
    made[2]->Play();
    // Past the end of the 0.1 second clips but well inside the 1 second one.
    now += 0.2;
    // Sources 0 and 1 have finished and go to Pools, then 0 is taken out again and appended to
    // Spawns. That leaves Spawns as {2, 0} and Pools as {1}.
    SoundController::PlaySoundEffect(shortClip.get(), 1);
    EXPECT_EQ(SourceCount(), base + 3) << "a finished source is reused";
    ASSERT_EQ(sound->Spawns.size(), 2u);
    EXPECT_EQ(sound->Spawns[0], made[2]) << "the busy one stays in use";
    EXPECT_EQ(sound->Spawns[1], made[0]) << "the first finished source plays the new effect";
    ASSERT_EQ(sound->Pools.size(), 1u);
    EXPECT_EQ(sound->Pools[0], made[1]);

    SoundController::PlaySoundEffect(shortClip.get(), 1);  // takes the idle one
    SoundController::PlaySoundEffect(shortClip.get(), 1);  // all three busy: a fourth
    EXPECT_EQ(SourceCount(), base + 4);
    EXPECT_EQ(sound->Spawns.size(), 4u);

    // Stopping moves the four sources from Spawns to Pools, so the four effects that follow find
    // enough idle ones and add none.
    SoundController::StopSoundEffect();
    EXPECT_TRUE(sound->Spawns.empty());
    EXPECT_EQ(sound->Pools.size(), 4u);
    for (AudioSource* s : sound->Pools) EXPECT_FALSE(s->isPlaying());
    for (int i = 0; i < 4; ++i) SoundController::PlaySoundEffect(shortClip.get(), 1);
    EXPECT_EQ(SourceCount(), base + 4) << "sources are never destroyed nor added beyond the most ever busy";

    sound->OnSound = false;
    // Empties Spawns first, so that finding it empty after the next call shows the effect was
    // refused.
    SoundController::StopSoundEffect();
    SoundController::PlaySoundEffect(shortClip.get(), 1);
    EXPECT_TRUE(sound->Spawns.empty()) << "no effects while OnSound is off";
}

TEST_F(SoundTest, SoundIsOnWhileNeverSetAndOffStopsEverythingWhileOnDoesNotRestartMusic) {
    scene.CreateAwakeObject("Setting").AddComponent<GameSetting>();
    int changes = 0;
    // Subscribed before the first frame, so the change raised when the settings object starts is
    // counted as well.
    GameSetting::IsSoundChanged += [&] { ++changes; };
    EXPECT_TRUE(GameSetting::IsSound());
    // Reading the default must not write it: the key stays absent until the switch is set.
    EXPECT_FALSE(SettingsStore::Instance().HasKey("IsSound"));
    scene.Run(1);  // the settings object starts and applies the stored value
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sound->OnSound && sound->OnMusic);

    SoundController::PlayBackgroundSound(longClip.get(), 1, true);
    SoundController::PlaySoundEffect(longClip.get(), 1);
    ASSERT_TRUE(sound->BackgroundSound->isPlaying());

    // One call stores 0, raises the change and, through it, clears both flags and stops music and
    // effects. No frame has to run in between.
    GameSetting::SetIsSound(false);
    EXPECT_EQ(SettingsStore::Instance().GetInt("IsSound", -1), 0);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(sound->OnSound || sound->OnMusic);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying()) << "music stops at once";
    EXPECT_TRUE(sound->Spawns.empty());
    for (AudioSource* s : sound->Pools) EXPECT_FALSE(s->isPlaying());
    SoundController::PlayBackgroundSound(longClip.get(), 1, true);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying()) << "no music while sound is off";

    GameSetting::SetIsSound(true);
    EXPECT_EQ(SettingsStore::Instance().GetInt("IsSound", -1), 1);
    EXPECT_TRUE(sound->OnSound && sound->OnMusic);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying()) << "turning sound on does not restart the music";
    SoundController::PlayBackgroundSound(longClip.get(), 1, true);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying()) << "the next page's music starts it";
    EXPECT_FLOAT_EQ(sound->BackgroundSound->volume, 1);
    EXPECT_TRUE(sound->BackgroundSound->loop);
}

TEST_F(SoundTest, AStoredOffIsAppliedWhenTheSettingsObjectStarts) {
    // Writes the key directly instead of calling SetIsSound, so no change is raised and the value
    // acts like one saved by an earlier session. It takes effect in the first frame.
    SettingsStore::Instance().SetInt("IsSound", 0);
    scene.CreateAwakeObject("Setting").AddComponent<GameSetting>();
    scene.Run(1);
    EXPECT_FALSE(sound->OnSound || sound->OnMusic);
}

TEST_F(SoundTest, NotificationsAreOnWhileNeverSetAndStoredWhenSet) {
    int changes = 0;
    // No GameSetting object exists in this test; the static accessors work on the store without
    // one.
    GameSetting::IsNotificationChanged += [&] { ++changes; };
    EXPECT_TRUE(GameSetting::IsNotification());
    GameSetting::SetIsNotification(false);
    EXPECT_FALSE(GameSetting::IsNotification());
    EXPECT_EQ(SettingsStore::Instance().GetInt("IsNotification", -1), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sound->OnSound) << "the notification switch leaves sound alone";
}

// The sound files the game ships: every catalogue name loads without a
// complaint, is audible, does not clip and differs from the others.
TEST_F(SoundTest, EveryCatalogueClipLoadsFromTheShippedFiles) {
    Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    support::LogCapture log{support::LogCapture::Keep::Problems};
    // A reference, so it also sees the lines logged after this point.
    const std::vector<std::string>& complaints = log.lines;
    sound->LoadCatalogue();
    log.Stop();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();

    ASSERT_EQ(sound->BulletSounds.size(), static_cast<std::size_t>(SoundController::kBulletKinds));
    // The order must match CatalogueNames, with the bullet sounds last. The loop below takes names
    // and the music range by position, so a clip in the wrong place would be reported under
    // another name or held to the wrong length.
    std::vector<AudioClip*> all = {sound->Home,
                                   sound->SelectLevel,
                                   sound->GamePlay,
                                   sound->GamePlayBoss,
                                   sound->Loading,
                                   sound->BgScript,
                                   sound->ButtonClick,
                                   sound->Tick,
                                   sound->Victory,
                                   sound->Defeat,
                                   sound->UpgradeComplete,
                                   sound->GunAttackSound,
                                   sound->SpaceShipAttack,
                                   sound->RocketFire,
                                   sound->PlayerDie,
                                   sound->EnermyHitDam,
                                   sound->EnermyDie,
                                   sound->Boss2Damaged,
                                   sound->Boss3Damaged,
                                   sound->Boss4Damaged,
                                   sound->Boss5Damaged,
                                   sound->HitDuiGa,
                                   sound->HitCoin,
                                   sound->HitHamberger,
                                   sound->ThitGa,
                                   sound->ItemUpgrade,
                                   sound->ItemS,
                                   sound->ItemChangeBullet};
    all.insert(all.end(), sound->BulletSounds.begin(), sound->BulletSounds.end());
    ASSERT_EQ(all.size(), SoundController::CatalogueNames().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Stops the test on a missing clip, as the next line dereferences it.
        ASSERT_NE(all[i], nullptr) << SoundController::CatalogueNames()[i];
        const AudioClip& c = *all[i];
        SCOPED_TRACE(c.name());
        EXPECT_FALSE(c.silent());
        int peak = 0;
        double sum = 0;
        for (std::int16_t s : c.samples()) {
            // Widened to int first, because the magnitude of -32768 does not fit 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double, since the squares of a whole track would overflow an int.
            sum += static_cast<double>(s) * s;
        }
        EXPECT_LT(peak, 32767 * 0.95) << "leaves head room";
        // The root mean square must exceed about 983 of 32767. Unlike the peak, it is not
        // satisfied by a single loud click in a quiet clip.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(c.samples().size())), 32767 * 0.03) << "is audible";
        constexpr std::size_t kMusicTracks = 6;  // the catalogue starts with the music
        if (i < kMusicTracks) {
            EXPECT_GE(c.length(), 8.0);
        } else {
            // These two are allowed up to 6 seconds; the other effects must end within 1.5.
            const bool jingle = all[i] == sound->Victory || all[i] == sound->Defeat;
            EXPECT_LE(c.length(), jingle ? 6.0 : 1.5) << "effects are short";
        }
        // Looks only at earlier clips, so each pair is compared once and a clip never meets
        // itself.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(c.samples(), all[j]->samples()) << "same as " << all[j]->name();
    }
}
