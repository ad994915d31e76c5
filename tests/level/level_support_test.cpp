/*
 * Checks the helpers around a level: the milestone banner, loading screen, tutorial page, ready
 * animation, scrolling background, pool teardown and data tables. The tests build small object
 * trees by hand, assign the component fields, and only then awaken the root, since components may
 * use those fields as they start. Time moves only through the fixture's fixed ticks, so durations
 * are written as tick counts. Settings, game data, time scale, data folder and player instance are
 * process-wide, which is why the fixture sets or restores them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/Chicken.hpp"
#include "enemies/ChickenKinds.hpp"
#include "enemies/DVChicken.hpp"
#include "frontend/SoundController.hpp"
#include "level/BackgroundScroll.hpp"
#include "level/GameLoad.hpp"
#include "level/LoadingManager.hpp"
#include "level/ReadCVSFile.hpp"
#include "level/ReadyAniamation.hpp"
#include "level/TargetText.hpp"
#include "level/TutorialScript.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVBullet.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

namespace {
// One frame at 60 per second, so Tick(60) is one second of unscaled time and Tick(30) half a
// second.
constexpr float kTick = 1.0f / 60;

// The picture is 40 by 20 and empty. The tests compare sprite handles, never pixels.
std::shared_ptr<Sprite> Square(const std::string& name) {
    return Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)", name);
}

// A scene with a canvas and a temporary data folder.
class LevelSupportTest : public ::testing::Test {
protected:
    Scene scene;
    support::TempDir data{"starcoop-support"};
    // Initialised from data, so it must stay declared after it. The log reference below depends on
    // capture in the same way.
    std::filesystem::path dataDir = data.path();
    std::string previousDataDir;
    support::LogCapture capture{support::LogCapture::Keep::All};
    std::vector<std::string>& log = capture.lines;
    GameObject* canvas = nullptr;

    // Derived fixtures call this first, because their widgets hang under the canvas made here. The
    // fixed seed makes random choices repeat from run to run.
    void SetUp() override {
        Random::InitState(7);
        SettingsStore::Instance().OpenInMemory();
        GameData::ResetForTests();
        Time::timeScale = 1;
        // Saved before the redirect, so that TearDown can give later tests the folder that was set
        // before.
        previousDataDir = Resources::dataDirectory();
        Resources::SetDataDirectory(dataDir.string());
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        scene.Awaken(*canvas);
    }
    // Runs while the scene still exists. The player instance is a static pointer that may name a
    // ship of this scene, so it is cleared before the scene goes and the next test starts.
    void TearDown() override {
        Resources::SetDataDirectory(previousDataDir);
        DVPlayerController::Instance = nullptr;
        Time::timeScale = 1;
    }
    // Creates missing parent folders and writes in binary, so the line breaks a test spells out,
    // such as "\r\n", reach the reader unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dataDir / path).parent_path());
        std::ofstream(dataDir / path, std::ios::binary) << text;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Tick(kTick);
    }
    // A null parent means the canvas. The object is not awakened here; the caller awakens the root
    // once the whole tree is wired.
    GameObject& Widget(const char* name, GameObject* parent) {
        GameObject& o = scene.CreateObject(name, parent ? parent : canvas);
        o.AddComponent<RectTransform>();
        return o;
    }
};

// --- Score-milestone banner ----------------------------------------------------

class TargetTextTest : public LevelSupportTest {
protected:
    TargetText* banner = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        LevelSupportTest::SetUp();
        GameObject& root = scene.CreateObject("TargetText", canvas);
        banner = &root.AddComponent<TargetText>();
        GameObject& img = Widget("Img", &root);
        image = &img.AddComponent<Image>();
        banner->Img = image;
        banner->ImgTrans = img.GetComponent<RectTransform>();
        // One image per milestone, in rising order: index 0 belongs to 1000, index 1 to 5000 and
        // index 5 to 100000.
        for (int k = 0; k < 6; ++k) banner->Reacheds.push_back(Square("milestone" + std::to_string(k)));
        banner->OtherText = {Square("praise")};
        scene.Awaken(root);
    }
    bool Showing() const { return banner->_isRunning; }
};

TEST_F(TargetTextTest, ShowsOnlyScoresLandingExactlyOnAMilestone) {
    EXPECT_FLOAT_EQ(banner->ImgTrans->transform().localScale.x, 0) << "hidden when created";
    struct Case {
        int from, to;
        int image;  // -1: no banner
    };
    // A milestone counts only when the new score equals it. 995 to 1005 jumps over 1000 and shows
    // nothing, 990 to 1000 lands on it and shows image 0, and 100100 lies past the last one.
    const Case cases[] = {{995, 1005, -1}, {990, 1000, 0}, {4000, 5000, 1}, {99000, 100000, 5}, {100000, 100100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        banner->_isRunning = false;
        image->sprite = nullptr;
        GameData::Score(c.from);
        // The starting score can itself be a milestone, as 100000 is in the last case, so anything
        // it raised is cleared before the step under test.
        banner->_isRunning = false;
        image->sprite = nullptr;
        GameData::Score(c.to);
        if (c.image < 0) {
            EXPECT_FALSE(Showing());
        } else {
            EXPECT_TRUE(Showing());
            EXPECT_EQ(image->sprite, banner->Reacheds[static_cast<std::size_t>(c.image)]);
        }
    }
}

TEST_F(TargetTextTest, AMilestoneWhileABannerRunsIsNotShownAndTheBannerRunsUnscaled) {
    GameData::Score(1000);
    ASSERT_TRUE(Showing());
    Time::timeScale = 0;  // paused: the banner still plays
    Tick(60);
    // Arrives one second into the first banner. It is dropped rather than queued: once the first
    // banner ends, nothing is running.
    GameData::Score(5000);
    EXPECT_EQ(image->sprite, banner->Reacheds[0]) << "the running banner keeps its image";
    EXPECT_NEAR(banner->ImgTrans->anchoredPosition().y, 100, 0.01f);
    // With the 60 ticks above and the 30 below this makes 270 ticks, or 4.5 s, well past the 3.3 s
    // the banner needs.
    Tick(3 * 60);  // 3 s delay plus 0.3 s shrink, from the start
    Tick(30);
    EXPECT_FALSE(Showing());
    EXPECT_NEAR(banner->ImgTrans->transform().localScale.x, 0, 1e-4f);
    // OtherText holds a single sprite, so the expected image is certain however ShowText chooses.
    banner->ShowText();
    EXPECT_EQ(image->sprite, banner->OtherText[0]);
}

// --- Loading screen ------------------------------------------------------------

class LoadingTest : public LevelSupportTest {
protected:
    LoadingManager* loading = nullptr;
    RectTransform* bar = nullptr;
    Text* tips = nullptr;
    GameObject* effect = nullptr;
    void SetUp() override {
        LevelSupportTest::SetUp();
        GameObject& screen = Widget("Loading", nullptr);
        screen.AddComponent<CanvasGroup>();
        loading = &screen.AddComponent<LoadingManager>();
        GameObject& barObject = Widget("Bar", &screen);
        bar = barObject.GetComponent<RectTransform>();
        // Starts with no width but a real height, so the test can tell that filling changes the
        // width alone.
        bar->SetSize({0, 24});
        tips = &Widget("Tips", &screen).AddComponent<Text>();
        effect = &scene.CreateObject("Effect", &screen);
        loading->imgProgress = bar;
        loading->txtTips = tips;
        loading->ObjEffect = effect;
        // Hidden before it is awakened; RunLoading has to switch the screen on itself.
        screen.SetActive(false);
        scene.Awaken(screen);
    }
};

TEST_F(LoadingTest, TheBarFillsInSixtyFiveStepsThenTheScreenFadesAndHandsOver) {
    Write("Tut.txt", "Only tip\n");
    // Set to dead on purpose, so the later check proves that loading clears the flag.
    DVPlayerController::isDie = true;
    int calls = 0;
    loading->RunLoading([&] { ++calls; });
    EXPECT_TRUE(loading->gameObject().activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(tips->text, "Tips:Only tip");
    std::vector<float> widths;
    // The limit of 200 ticks turns a stalled bar into a failed check instead of an endless loop.
    // Widths are recorded only when they change, so the count is of steps, not of frames: 65 steps
    // of 8 make 520.
    for (int i = 0; i < 200 && bar->size().x < loading->maxDx; ++i) {
        Tick();
        if (widths.empty() || widths.back() != bar->size().x) widths.push_back(bar->size().x);
    }
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.size(), 65u);
    EXPECT_FLOAT_EQ(widths.front(), 8);
    EXPECT_FLOAT_EQ(bar->size().x, 520) << "the last step is capped at the full width";
    EXPECT_FLOAT_EQ(bar->size().y, 24) << "the bar keeps its height";
    EXPECT_FALSE(DVPlayerController::isDie) << "the ship is alive once loaded";
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(calls, 0) << "the fade has only begun";
    // Just over half a second covers the fade. The further 60 ticks below show that the callback
    // does not run a second time.
    Tick(35);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    Tick(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingTest, TheLoadingTuneEndsWithTheScreenWhileOtherEffectsPlayOn) {
    Write("Tut.txt", "Only tip\n");
    Audio::SetEnabled(false);
    SoundController& sound = scene.CreateAwakeObject("Sound").AddComponent<SoundController>();
    const auto clip = [](double seconds) {
        return std::make_unique<AudioClip>(
            "clip", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 500));
    };
    // Both clips last far longer than the 200 ticks, about 3.3 s, that the loop may run. A source
    // that is idle afterwards was therefore stopped, and did not simply reach its end.
    const std::unique_ptr<AudioClip> tune = clip(48), shot = clip(30);
    sound.Loading = tune.get();
    loading->RunLoading({});
    SoundController::PlaySoundEffect(shot.get(), 1);
    ASSERT_EQ(sound.Spawns.size(), 2u);
    for (int i = 0; i < 200 && bar->size().x < loading->maxDx; ++i) Tick();
    ASSERT_EQ(sound.Spawns.size(), 1u) << "the tune's source is idle again";
    // The tune was started first, so once its source has left Spawns the shot moves up to index 0.
    EXPECT_EQ(sound.Spawns[0]->clip, shot.get());
    EXPECT_TRUE(sound.Spawns[0]->isPlaying());
    for (AudioSource* s : sound.Pools) EXPECT_FALSE(s->isPlaying());
    // The clips die at the end of this body, before the scene, while the controller still holds
    // plain pointers to them. It is switched off while they are valid.
    sound.gameObject().SetActive(false);
}

TEST_F(LoadingTest, TipsNeverShowEmpty) {
    // Line feed, carriage return and the pair of both each end a line. Tips are trimmed, and lines
    // holding only blanks are dropped.
    EXPECT_EQ(LoadingManager::SplitTips("\r\n  first \r\n\n   \r second\rthird\n\n"),
              (std::vector<std::string>{"first", "second", "third"}));
    Write("Tut.txt", "\n\n  \nA\r\n\r\n \t \nB\n\n");
    // The tip is drawn at random, so thirty draws give a blank line every chance to appear if one
    // were kept.
    for (int i = 0; i < 30; ++i) {
        loading->RunLoading({});
        EXPECT_TRUE(tips->text == "Tips:A" || tips->text == "Tips:B") << tips->text;
        loading->gameObject().SetActive(false);
    }
    // RunLoading reads the file anew on each call, so the rewritten text counts at once. With no
    // tip left, the label is wholly empty, without even the "Tips:" prefix.
    Write("Tut.txt", "\n \n");
    log.clear();
    loading->RunLoading({});
    EXPECT_EQ(tips->text, "");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("\"Tut\" has no tips"), std::string::npos) << log.back();
}

// --- Tutorial page ----------------------------------------------------------------

TEST_F(LevelSupportTest, TheTutorialWithThreeTitlesClosesOnTheThirdPress) {
    GameObject& page = Widget("Tutorial", nullptr);
    auto& tutorial = page.AddComponent<TutorialScript>();
    tutorial.Str1 = {"Move", "Eat", "Fire"};
    tutorial.Str2 = {"Drag the ship", "Drumsticks make rockets", "Rockets clear the field"};
    tutorial.TxtTitle = &Widget("Title", &page).AddComponent<Text>();
    tutorial.TxtContent = &Widget("Content", &page).AddComponent<Text>();
    GameObject& skip = Widget("Skip", &page);
    skip.AddComponent<Image>();
    tutorial.ButtonSkip = &skip.AddComponent<Button>();
    page.SetActive(false);
    scene.Awaken(page);

    tutorial.ShowPage();
    EXPECT_EQ(tutorial.TxtTitle->text, "Move");
    // Index names the next title to show, not the visible one, so it is already 1 while title 0 is
    // on screen.
    EXPECT_EQ(tutorial.Index, 1);
    tutorial.ButtonSkip->onClick.Invoke();
    EXPECT_EQ(tutorial.TxtTitle->text, "Eat");
    tutorial.ButtonSkip->onClick.Invoke();
    EXPECT_EQ(tutorial.TxtTitle->text, "Fire");
    EXPECT_EQ(tutorial.TxtContent->text, "Rockets clear the field");
    // Half a second without a press: the last title does not close the page by itself.
    Tick(30);
    EXPECT_TRUE(page.activeSelf());
    tutorial.ButtonSkip->onClick.Invoke();
    Tick(30);
    EXPECT_FALSE(page.activeSelf()) << "closed on the third press";
    tutorial.ShowPage();
    EXPECT_EQ(tutorial.TxtTitle->text, "Move") << "shown again, it starts over";
}

// --- Ready animation ------------------------------------------------------------------

TEST_F(LevelSupportTest, TheReadyAnimationEndsHiddenAndThenCallsBack) {
    GameObject& root = Widget("Ready", nullptr);
    auto& ready = root.AddComponent<ReadyAniamation>();
    GameObject& group = Widget("Group", &root);
    ready.Group = group.GetComponent<RectTransform>();
    GameObject& t1 = Widget("Text1", &group);
    GameObject& t2 = Widget("Text2", &group);
    ready.Text1 = &t1.AddComponent<Text>();
    ready.Text2 = &t2.AddComponent<Text>();
    ready.Text1Trans = t1.GetComponent<RectTransform>();
    ready.Text2Trans = t2.GetComponent<RectTransform>();
    GameObject& img = Widget("Img", &group);
    img.AddComponent<Image>();
    ready.ImgTrans = img.GetComponent<RectTransform>();
    root.SetActive(false);
    scene.Awaken(root);

    int calls = 0;
    ready.RunEffect([&] { ++calls; });
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FALSE(img.activeSelf());
    EXPECT_EQ(ready.Text2->color, ready.RedColor);
    EXPECT_EQ(ready.Text1->color, ready.CyanColor);
    EXPECT_FLOAT_EQ(ready.Text1Trans->anchoredPosition().x, -10);
    // About 0.53 s, enough for the texts to slide in from their offset, the second to turn white
    // and the image to appear.
    Tick(32);
    EXPECT_TRUE(img.activeSelf());
    EXPECT_EQ(ready.Text2->color, Color::white());
    EXPECT_NEAR(ready.Text2Trans->anchoredPosition().x, 0, 1e-4f);
    Tick(60 + 20);  // the delay and the fold
    EXPECT_NEAR(group.transform().localScale.y, 0, 1e-4f);
    // At tick 112 the group is already folded flat, yet the callback is still to come. It runs
    // within the next 20 ticks, with the root hidden by then.
    EXPECT_EQ(calls, 0);
    Tick(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(root.activeSelf());
}

// --- Background --------------------------------------------------------------------------

TEST_F(LevelSupportTest, TheBackgroundScrollsWithGameSpeedAndFollowsTheShip) {
    GameObject& ship = scene.CreateAwakeObject("Player");
    DVPlayerController::Instance = &ship.AddComponent<DVPlayerController>();
    ship.transform().SetPosition({3, -4, 0});
    GameObject& bg = scene.CreateObject("Background");
    auto& mesh = bg.AddComponent<BackgroundScroller>();
    auto& scroll = bg.AddComponent<BackgroundScroll>();
    scroll.Mesh = &mesh;
    // Starts away from zero, so the reset on enabling can be seen.
    mesh.textureOffset = {0.4f, 0.4f};
    scene.Awaken(bg);
    EXPECT_EQ(BackgroundScroll::Instance, &scroll);
    EXPECT_FLOAT_EQ(mesh.textureOffset.y, 0) << "reset when enabled";
    scroll.Speed = 10;
    Tick(60);
    // One second at 0.05 per unit of Speed: 1 × 0.05 × 10 = 0.5. Sideways, the offset is the
    // ship's x divided by 150, here 3 / 150 = 0.02.
    EXPECT_NEAR(mesh.textureOffset.y, 1.0f * 0.05f * 10, 1e-3f);
    EXPECT_FLOAT_EQ(mesh.textureOffset.x, 3.0f / 150);
    bg.SetActive(false);
    bg.SetActive(true);
    EXPECT_FLOAT_EQ(mesh.textureOffset.y, 0);
}

// --- Teardown and data tables ---------------------------------------------------------------

TEST_F(LevelSupportTest, RemoveAllParksEveryPooledObjectAndLogs) {
    // The templates stay under an inactive parent, and the test spawns its objects through their
    // components.
    GameObject& holder = scene.CreateObject("templates");
    holder.SetActive(false);
    GameObject& chickenTpl = scene.CreateObject("Chicken4", &holder);
    Chicken& adaptor = chickenTpl.AddComponent<Chicken>();
    chickenTpl.AddComponent<Chicken4>();
    chickenTpl.AddComponent<DVChicken>();
    GameObject& eggTpl = scene.CreateObject("Trung", &holder);
    eggTpl.AddComponent<DVItem>();
    auto& egg = eggTpl.AddComponent<Trung>();
    GameObject& bulletTpl = scene.CreateObject("Bullet", &holder);
    auto& bullet = bulletTpl.AddComponent<DVBullet>();
    scene.Awaken(holder);
    GameObject& load = scene.CreateObject("GameLoad");
    auto& gameLoad = load.AddComponent<GameLoad>();
    scene.Awaken(load);
    EXPECT_EQ(GameLoad::Instance, &gameLoad);
    // Compares addresses: B must point at the live list of bullets, not at a copy that would go
    // stale.
    EXPECT_EQ(gameLoad.B, &DVBullet::SpawnedObjects());

    for (int i = 0; i < 3; ++i) {
        // Spawning goes through the general Chicken component, yet the new object is counted in
        // the Chicken4 list.
        adaptor.Spawn();
        egg.Spawn();
        bullet.Spawn();
    }
    ASSERT_EQ(Chicken4::SpawnedObjects().size(), 3u);
    log.clear();
    gameLoad.RemoveAll();
    EXPECT_TRUE(Chicken4::SpawnedObjects().empty());
    EXPECT_TRUE(Trung::SpawnedObjects().empty());
    EXPECT_TRUE(DVBullet::SpawnedObjects().empty());
    // The eggs are parked for reuse, not destroyed, so the three that left the spawned list turn
    // up in the pool.
    EXPECT_EQ(Trung::PooledObjects().size(), 3u);
    for (Chicken4* c : Chicken4::PooledObjects()) EXPECT_FALSE(c->gameObject().activeSelf());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "REMOVE ALL------------------------");
}

TEST_F(LevelSupportTest, DataTablesSkipTheirHeaderAndSplitAtCommas) {
    Write("_Game/Datas/Ships.csv", "id,name,price\r\n1,Hawk,0\r\n2,Moth,,\r\n");
    // Takes the bare table name; the reader adds the folder and the ".csv" ending.
    const auto rows = ReadCVSFile::ReadFile("Ships");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Hawk", "0"}));
    // Two trailing commas give two empty fields, so this row has four although the header names
    // three. Rows are neither padded nor cut to the header's length.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Moth", "", ""}));
    log.clear();
    // A missing table yields no rows and a log line naming its path, so a caller sees the same
    // empty result as for a table without data.
    EXPECT_TRUE(ReadCVSFile::ReadFile("Missing").empty());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("_Game/Datas/Missing.csv"), std::string::npos);
}
}  // namespace
