// Render cost of a heavy play scene drawn off screen, and start-up time to the
// first drawn frame. Set STARCOOP_BENCH_PNG=FILE to also write the heavy frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "level/DVGameManager.hpp"
#include "level/SlowMotionCue.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVBullet5.hpp"
#include "scene/LightningLook.hpp"

namespace {
// Made-up art with the features real art has: gradients, curves, strokes.
std::string Art(int kind) {
    static const char* fills[] = {"#ffcc33", "#66ddff", "#ff6688", "#88ff66", "#cc88ff", "#ffffff"};
    // The remainder lets a kind above 5 start over, so kind 7 takes fill 1, "#66ddff". The kind
    // must not be negative, since that would index before the array.
    const char* fill = fills[kind % 6];
    // The kinds differ only in the gradient's outer colour. Their shapes are identical, so each
    // costs about the same to rasterise while still being a picture of its own. The leading
    // std::string is needed because two literals cannot be joined with +.
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">") +
           "<defs><radialGradient id=\"g\" cx=\"50%\" cy=\"40%\" r=\"60%\"><stop offset=\"0%\" stop-color=\"#ffffff\"/>"
           "<stop offset=\"100%\" stop-color=\"" +
           fill +
           "\"/></radialGradient></defs>"
           "<path d=\"M32 4 C48 4 60 18 60 34 C60 50 46 60 32 60 C18 60 4 50 4 34 C4 18 16 4 32 4 Z\" "
           "fill=\"url(#g)\" stroke=\"#203040\" stroke-width=\"3\"/>"
           "<circle cx=\"24\" cy=\"28\" r=\"5\" fill=\"#203040\"/><circle cx=\"40\" cy=\"28\" r=\"5\" "
           "fill=\"#203040\"/>"
           "<path d=\"M20 42 Q32 52 44 42\" fill=\"none\" stroke=\"#203040\" stroke-width=\"3\"/></svg>";
}

// Returns a 720 by 1280 night sky with 150 white dots as SVG text. Besides building the text it
// reseeds the shared random generator, which matters to whoever draws random numbers afterwards.
std::string Starfield() {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\">"
        "<rect width=\"720\" height=\"1280\" fill=\"#0a0e24\"/>";
    // The fixed seed gives the same stars on each call. It also replaces the seed HeavyScene set
    // just before, so the sprites placed after the background continue from this sequence:
    // changing the number of stars or the draws per star moves the whole field.
    Random::InitState(99);
    for (int i = 0; i < 150; ++i) {
        svg += "<circle cx=\"" + std::to_string(Random::Range(0, 720)) + "\" cy=\"" +
               std::to_string(Random::Range(0, 1280)) + "\" r=\"" + std::to_string(Random::Range(1.0f, 3.0f)) +
               "\" fill=\"#ffffff\"/>";
    }
    return svg + "</svg>";
}

// Rotates its object every tick.
class Spin : public Cloneable<Spin> {
public:
    // The turn per second, not per tick: with a deltaTime of 1/60 the default 90 turns the object
    // by 1.5. The benchmarks overwrite it with a value between -180 and 180, at most 3 per tick
    // either way.
    float speed = 90;
    void Update() override { transform().Rotate(speed * Time::deltaTime); }
};

// The shared load of most benchmarks below: a scrolling background, 600 spinning sprites, three
// particle emitters and a page of UI. The constructor builds it all from fixed seeds, so that
// their figures describe the same field and can be compared.
struct HeavyScene {
    Scene scene;
    // Filled before the sprites and the UI are made, because both index into it: the field uses
    // entries 0 to 5 and the buttons of AddUi entries 0 to 3.
    std::vector<std::shared_ptr<Sprite>> art;

    // Pass false to skip the warm-up ticks when the emitters need not be full, as the UI and
    // start-up benchmarks do.
    explicit HeavyScene(bool warmUp = true) {
        Random::InitState(1);
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        // Objects made with CreateObject are awakened by hand once their tag, components and
        // fields are set. AddUi uses CreateAwakeObject instead and fills in its components
        // afterwards.
        scene.Awaken(cam);

        GameObject& bg = scene.CreateObject("Background");
        auto& scroller = bg.AddComponent<BackgroundScroller>();
        scroller.sprite = Sprite::FromSvg(Starfield(), "starfield");
        scroller.scrollSpeed = {0, 0.05f};
        scene.Awaken(bg);

        for (int k = 0; k < 6; ++k) art.push_back(Sprite::FromSvg(Art(k), "art" + std::to_string(k)));
        // Each of the six pictures is used by 100 sprites. Since 6 is a multiple of 3, a sorting
        // order holds just two of them: order 0 has pictures 0 and 3, order 1 has 1 and 4, order 2
        // has 2 and 5. Changing either remainder changes how pictures alternate in the draw order,
        // and with it what batching can achieve.
        for (int i = 0; i < 600; ++i) {
            GameObject& o = scene.CreateObject("sprite");
            o.transform().localPosition = {Random::Range(-3.4f, 3.4f), Random::Range(-6.2f, 6.2f), 0};
            o.transform().localEulerAngles = {0, 0, Random::Range(0.0f, 360.0f)};
            const float s = Random::Range(0.4f, 0.9f);
            o.transform().localScale = {s, s, 1};
            auto& r = o.AddComponent<SpriteRenderer>(art[static_cast<std::size_t>(i % 6)]);
            // Every sprite gets its own tint, and an alpha from 0.6 up makes the overlapping
            // sprites show through each other, so the order they are drawn in matters to the
            // picture.
            r.color = Color(Random::Range(0.5f, 1.0f), Random::Range(0.5f, 1.0f), Random::Range(0.5f, 1.0f),
                            Random::Range(0.6f, 1.0f));
            r.sortingLayerID = SortingLayer::Enemy;
            r.sortingOrder = i % 3;
            o.AddComponent<Spin>().speed = Random::Range(-180.0f, 180.0f);
            scene.Awaken(o);
        }
        // Three emitters that keep about 100 particles each alive.
        for (int e = 0; e < 3; ++e) {
            GameObject& o = scene.CreateObject("sparks");
            o.transform().localPosition = {-2.0f + 2.0f * e, -3, 0};
            auto& ps = o.AddComponent<ParticleSystem>();
            // With a rate of 100 a second and a life of 1 s, an emitter levels off at 100 x 1 =
            // 100 particles. Raising either value raises the load in proportion.
            ps.rateOverTime = 100;
            ps.startLifetime = 1;
            ps.startSpeed = {1, 4};
            ps.startSize = {0.2f, 0.5f};
            ps.angle = 40;
            ps.gravity = {0, -1};
            ps.sizeOverLifetime = true;
            ps.colorOverLifetime = true;
            ps.startColor = Color(1, 0.7f, 0.3f, 1);
            ps.blendMode = BlendMode::Additive;
            ps.simulationSpace = ParticleSimulationSpace::World;
            scene.Awaken(o);
        }
        // Has to come after the art is loaded, because the buttons take their pictures from it.
        AddUi();
        // 90 ticks of 1/60 s are 1.5 s, longer than the 1 s a particle lives, so births and deaths
        // balance before anything is measured.
        if (warmUp) scene.Run(90);  // the emitters fill up
    }

    // The play field's own effects at their heaviest: the slow-motion vignette
    // fully shown over the field and a lightning bolt with its halo.
    void AddFieldEffects() {
        // The data folder is a process-wide setting. It points at the source tree only while the
        // vignette and the lightning art load, then goes back to what it was, so anything here
        // that reads content must stay between the two calls.
        const std::string previousData = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        // Relies on the tag the constructor gave the camera; the result is used without a null
        // check.
        GameObject* cam = scene.FindWithTag("MainCamera");
        auto& cue = cam->AddComponent<SlowMotionCue>();
        cue.sprite = Sprite::Load("content/art/vignette_slowmo.svg");
        // The game state and the time scale are process-wide and outlive this scene. The caller
        // has to put timeScale back to 1 when it is done.
        DVGameManager::stateGame = StateGame::Play;
        Time::timeScale = 0.2f;
        DVBullet5& bolt = BuildLightning(scene);
        // The bolt is taken out of its own control, given one set of segments and drawn once by
        // hand, so the same bolt stays on the field for the whole measurement.
        bolt.ManualMode = true;
        bolt.SetEnabled(false);
        bolt.segments = DVBullet5::Bolt({0, -4, 0}, {0.5f, 6, 0}, bolt.Generations, bolt.ChaosFactor);
        bolt.DrawBolt();
        Resources::SetDataDirectory(previousData);
        if (!cue.sprite->valid() || !bolt.lineRenderer->sprite->valid()) std::abort();  // the measure would be void
        scene.Run(15);                                                                  // the vignette has faded in
    }

    // A play page: a top bar, 40 texts (scores, counters, labels with colour
    // tags, a wrapped tip), a few buttons and an event system.
    void AddUi() {
        scene.CreateAwakeObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = scene.CreateAwakeObject("Canvas");
        root.AddComponent<Canvas>();
        // Makes an awake child placed by its offset from the middle of the parent. The bar, 120
        // high at y 580, therefore spans 520 to 640.
        auto widget = [&](const char* name, GameObject& parent, Vector2 size, Vector2 at) -> GameObject& {
            GameObject& o = scene.CreateAwakeObject(name, &parent);
            o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, size, at);
            return o;
        };
        GameObject& bar = widget("bar", root, {720, 120}, {0, 580});
        bar.AddComponent<Image>().color = Color(0.1f, 0.1f, 0.3f, 0.7f);
        for (int i = 0; i < 4; ++i) {
            // The four buttons stand at x -270, -90, 90 and 270; being 140 wide, they leave gaps
            // of 40.
            GameObject& b = widget("button", root, {140, 80}, {-270.0f + 180 * i, -580});
            b.AddComponent<Image>(art[static_cast<std::size_t>(i)]);
            b.AddComponent<Button>();
        }
        for (int i = 0; i < 40; ++i) {
            // Two columns of 20 rows: the integer division i / 2 puts an even index and the odd
            // one after it on the same row, from y 500 down to -450. At 340 wide, the left column
            // spans -350 to -10 and the right one 10 to 350.
            GameObject& o = widget("text", root, {340, 60}, {(i % 2 ? 180.0f : -180.0f), 500.0f - 50 * (i / 2)});
            Text& t = o.AddComponent<Text>();
            // Cycles through sizes 22, 25 and 28, so the same characters are needed at three
            // sizes.
            t.fontSize = 22 + static_cast<float>(i % 3) * 3;
            t.alignment = i % 2 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
            // Ten texts of each sort. Scores and wave numbers have even indices and fall in the
            // left column, hi-scores and tips in the right.
            switch (i % 4) {
                case 0:
                    t.text = "SCORE: " + std::to_string(123456 + i);
                    break;
                case 1:
                    t.text = "<color=#FFFE00FF>HI-SCORE:</color> " + std::to_string(900000 - i);
                    break;
                case 2:
                    t.text = "Wave " + std::to_string(i) + " of 12";
                    break;
                default:
                    t.text = "Drumsticks fill the rocket counter";
                    break;
            }
            t.color = Color(1, 1, 1, 0.9f);
        }
    }
};

void BM_RenderHeavyScene(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    // The renderer is chosen through the environment while the Graphics is created, so the
    // variable is set just around that call. Left set, it would force the software renderer on the
    // benchmarks that follow.
    if (software) setenv("STARCOOP_RENDERER", "software", 1);
    auto g = Graphics::CreateOffscreen(540, 960);
    if (software) unsetenv("STARCOOP_RENDERER");
    if (!g) {
        state.SkipWithError("no renderer");
        return;
    }
    // Declared after the Graphics, so the scene is destroyed first, while the renderer still
    // exists.
    HeavyScene heavy;
    // One frame is drawn and waited for before the count starts, which keeps the work and
    // allocations of a first frame out of the per-frame figures.
    g->RenderScene(heavy.scene);
    g->Finish();
    const auto allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        heavy.scene.Tick(1.0f / 60);
        g->RenderScene(heavy.scene);
        g->Finish();  // llvmpipe draws asynchronously: wait for the picture
        heavy.scene.EndOfFrame();
    }
    // The right side of the assignment is evaluated first, so the count is read before the counter
    // table allocates its new entry. SetLabel and the other counters come later for the same
    // reason.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetLabel(g->rendererName());
    state.counters["draw_calls"] = g->drawCalls();
    state.counters["triangles"] = g->drawnTriangles();
    // Only the run with the default renderer writes the picture; otherwise the software run, which
    // comes second, would overwrite it.
    if (const char* png = std::getenv("STARCOOP_BENCH_PNG"); png && !software) g->SaveFramePNG(png);
    Sprite::ClearCache();
}
BENCHMARK(BM_RenderHeavyScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the play field's effects on (OpenGL only): what they add to a frame.
void BM_RenderHeavySceneWithFieldEffects(benchmark::State& state) {
    auto g = Graphics::CreateOffscreen(540, 960);
    if (!g) {
        state.SkipWithError("no renderer");
        return;
    }
    HeavyScene heavy;
    // Needs the finished HeavyScene, whose camera it looks up, and comes before the untimed frame
    // so that the effects' first drawing is not measured either.
    heavy.AddFieldEffects();
    g->RenderScene(heavy.scene);
    g->Finish();
    const auto allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        heavy.scene.Tick(1.0f / 60);
        g->RenderScene(heavy.scene);
        g->Finish();
        heavy.scene.EndOfFrame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetLabel(g->rendererName());
    state.counters["draw_calls"] = g->drawCalls();
    // AddFieldEffects left the scale at 0.2, at which a tick of 1/60 s advances scaled time by
    // only 1/300 s. Later benchmarks would inherit that.
    Time::timeScale = 1;
    Sprite::ClearCache();
}
BENCHMARK(BM_RenderHeavySceneWithFieldEffects)->Unit(benchmark::kMillisecond);

// Only the draw, with the scene still: queue, sort, batch and wait.
void BM_RenderHeavySceneDrawOnly(benchmark::State& state) {
    auto g = Graphics::CreateOffscreen(540, 960);
    if (!g) {
        state.SkipWithError("no renderer");
        return;
    }
    // The warm-up leaves the emitters full and no tick runs after it, so each iteration draws the
    // same sprites and particles. The gap to BM_RenderHeavyScene is roughly what ticking the scene
    // costs.
    HeavyScene heavy;
    g->RenderScene(heavy.scene);
    const auto allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        g->RenderScene(heavy.scene);
        g->Finish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetLabel(g->rendererName());
}
BENCHMARK(BM_RenderHeavySceneDrawOnly)->Unit(benchmark::kMillisecond);

// The UI's own cost per tick without drawing: the event system lays out the
// canvas, lists its raycast targets and routes a moving mouse.
void BM_UiTickWithPointer(benchmark::State& state) {
    // No warm-up, since the emitters are parked before the measurement, and no Graphics is created
    // because nothing is drawn.
    HeavyScene heavy(false);
    ScriptedInput input;
    Input::SetSource(&input);
    // Only the UI: park the play objects.
    for (const char* name : {"sprite", "sparks", "Background"}) {
        while (GameObject* o = heavy.scene.Find(name)) o->SetActive(false);
    }
    // Getting here relies on Find passing over inactive objects: each SetActive(false) takes one
    // object out of the next search, until the name yields null and the inner loop ends.
    heavy.scene.Run(2);
    const auto allocationsBefore = AllocationCounter::Count();
    int tick = 0;
    for (auto _ : state) {
        // The pointer moves on every tick along a repeatable path that wraps within 540 by 960:
        // tick 100 is at (100, 700), and tick 200 at (200, 440), because 1400 % 960 = 440.
        input.MouseMove({static_cast<float>(tick % 540), static_cast<float>((tick * 7) % 960)});
        ++tick;
        heavy.scene.Tick(1.0f / 60);
        heavy.scene.EndOfFrame();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
    // The input system holds a pointer to the local ScriptedInput, so it must be detached before
    // this function returns.
    Input::SetSource(nullptr);
    Sprite::ClearCache();
}
BENCHMARK(BM_UiTickWithPointer)->Unit(benchmark::kMicrosecond);

// A page of 40 labels (a title, prices with colour tags, a score and a
// count-down that change every frame): the draw calls it costs and the time
// to queue, batch and draw it. Texts that change every frame lay out again but
// rasterise no glyph once the digits are in the atlas.
void BM_Render40Labels(benchmark::State& state) {
    auto g = Graphics::CreateOffscreen(540, 960);
    if (!g) {
        state.SkipWithError("no renderer");
        return;
    }
    Scene scene;
    GameObject& cameraObject = scene.CreateAwakeObject("Camera");
    cameraObject.AddComponent<Camera>();
    Canvas& canvas = scene.CreateAwakeObject("Canvas").AddComponent<Canvas>();
    // Borrowed pointers: the scene owns the texts and, being declared earlier, outlives this list.
    std::vector<Text*> labels;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = scene.CreateAwakeObject("label", &canvas.gameObject());
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {330, 56},
                                              {i % 2 == 0 ? -180.0f : 180.0f, 600.0f - 30.0f * static_cast<float>(i)});
        Text& t = o.AddComponent<Text>();
        t.fontSize = 28;
        // Every third label, 14 of the 40, carries a colour tag. Labels 0 and 1 get this text only
        // for the untimed frame, as the loop rewrites them.
        t.text = i % 3 == 0 ? "Item " + std::to_string(i) + " <color=#ffd040>" + std::to_string(100 * i) + "</color>"
                            : "Label number " + std::to_string(i);
        labels.push_back(&t);
    }
    scene.Run(1);
    g->RenderScene(scene);
    g->Finish();
    int frame = 0;
    long long rebuilds = 0;
    // Taken after the untimed frame, so glyphs already drawn there are not counted. Characters
    // that first appear in the loop, such as the capitals of "SCORE:", are counted when they first
    // need rasterising and then spread over all frames.
    const std::int64_t glyphsBefore = g->glyphs().rasterised();
    const auto allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        ++frame;
        // Both texts change on every frame but keep their length: frame 1 shows 100037 and 00:11,
        // and the seconds run from 10 to 59 before they start over.
        labels[0]->text = "SCORE: " + std::to_string(100000 + frame * 37);
        labels[1]->text = "00:" + std::to_string(10 + frame % 50);
        // rasterCount is a running total per label, so the sums before and after the draw are
        // subtracted. If they are 40 and 42, this frame adds 2 rebuilds. No tick runs in this
        // loop, so the changed texts are laid out again within RenderScene.
        int before = 0;
        for (Text* t : labels) before += t->rasterCount();
        g->RenderScene(scene);
        g->Finish();
        for (Text* t : labels) rebuilds += t->rasterCount();
        rebuilds -= before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = g->drawCalls();
    state.counters["text_rebuilds_per_frame"] = static_cast<double>(rebuilds) / n;
    state.counters["glyphs_rasterised_per_frame"] = static_cast<double>(g->glyphs().rasterised() - glyphsBefore) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::Count() - allocationsBefore) / n;
    state.SetLabel(g->rendererName());
    if (const char* png = std::getenv("STARCOOP_LABELS_PNG")) g->SaveFramePNG(png);
}
BENCHMARK(BM_Render40Labels)->Unit(benchmark::kMicrosecond);

// N sprites of the game's own art (bullets, boss bullets, pick-ups, eggs,
// feathers at their in-game sizes and layers) spinning over the field, drawn
// off screen: how a frame's cost grows with the number of sprites.
struct GameArt {
    const char* path;
    float size;  // world units, as the game's templates give it
    int layer;
    int order;
};
// Dealt out in turn: sprite i uses entry i % 10, so 250 sprites hold 25 of each. Neighbouring
// entries differ in picture and often in layer, and adding or reordering entries changes the mix
// being measured.
constexpr GameArt kSpriteArt[] = {
    {"content/art/bullet_1.svg", 0.5f, SortingLayer::Player, -1},
    {"content/art/bullet_2.svg", 0.5f, SortingLayer::Player, -1},
    {"content/art/boss_bullet_1.svg", 0.34f, SortingLayer::Enemy, 20},
    {"content/art/boss_bullet_2.svg", 0.34f, SortingLayer::Enemy, 20},
    {"content/art/boss_bullet_3.svg", 0.34f, SortingLayer::Enemy, 20},
    {"content/art/egg.svg", 0.42f, SortingLayer::Default, 0},
    {"content/art/coin_gold.svg", 0.4f, SortingLayer::Default, 0},
    {"content/art/drumstick.svg", 0.549f, SortingLayer::Default, 0},
    {"content/art/feather.svg", 0.3f, SortingLayer::Default, 1},
    {"content/art/powerup_0.svg", 0.6f, SortingLayer::Default, 0},
};

void BM_RenderSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto g = Graphics::CreateOffscreen(540, 960);
    if (!g) {
        state.SkipWithError("no renderer");
        return;
    }
    // Its own state, whatever the benchmarks before it left behind.
    Sprite::ClearCache();
    Time::timeScale = 1;
    Random::InitState(5);
    const std::string previousData = Resources::dataDirectory();
    // The paths in kSpriteArt are relative to the data folder, which is switched for the loading
    // only and restored before the check below can return early.
    Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    std::vector<std::shared_ptr<Sprite>> art;
    for (const GameArt& a : kSpriteArt) {
        SpriteOptions options;
        options.worldSize = {0, a.size};
        art.push_back(Sprite::Load(a.path, options));
    }
    Resources::SetDataDirectory(previousData);
    // Load hands back a sprite object even when its file cannot be read, so failure shows only in
    // valid(). Without this check the benchmark could time sprites that draw nothing.
    for (const auto& sprite : art) {
        if (!sprite->valid()) {
            state.SkipWithError(("the game's art cannot be read: " + sprite->name()).c_str());
            return;
        }
    }
    Scene scene;
    GameObject& cam = scene.CreateAwakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    constexpr std::size_t kinds = std::size(kSpriteArt);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) % kinds;
        GameObject& o = scene.CreateObject("sprite");
        o.transform().localPosition = {Random::Range(-3.4f, 3.4f), Random::Range(-6.2f, 6.2f), 0};
        o.transform().localEulerAngles = {0, 0, Random::Range(0.0f, 360.0f)};
        auto& r = o.AddComponent<SpriteRenderer>(art[k]);
        r.sortingLayerID = kSpriteArt[k].layer;
        r.sortingOrder = kSpriteArt[k].order;
        o.AddComponent<Spin>().speed = Random::Range(-180.0f, 180.0f);
        scene.Awaken(o);
    }
    scene.Run(2);
    g->RenderScene(scene);
    g->Finish();
    // A sprite is a quad of two triangles, so 250 sprites must give at least 500. Fewer means that
    // some were not drawn and the cost per sprite would look too low.
    if (g->drawnTriangles() < 2 * n) {
        state.SkipWithError("the scene is empty: fewer sprites drawn than placed");
        return;
    }
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        g->RenderScene(scene);
        g->Finish();  // llvmpipe draws asynchronously: wait for the picture
        scene.EndOfFrame();
    }
    state.SetLabel(g->rendererName());
    state.counters["sprites"] = g->drawnTriangles() / 2;
    state.counters["draw_calls"] = g->drawCalls();
    // Area drawn, measured in whole views of 540 x 960 = 518400 pixels: 2.0 means the sprites
    // together cover the view twice over. It tells fill cost apart from the cost of the sprite
    // count.
    state.counters["views_filled"] = g->coveredPixels() / (540.0 * 960.0);
    if (const char* png = std::getenv("STARCOOP_SPRITES_PNG")) g->SaveFramePNG(png);
    art.clear();
    Sprite::ClearCache();
}
BENCHMARK(BM_RenderSprites)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// From nothing to the first frame read back: SDL video, GL context, scene,
// SVG rasterisation of every sprite, draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto g = Graphics::CreateOffscreen(540, 960);
        if (!g) {
            state.SkipWithError("no renderer");
            return;
        }
        // No warm-up here: 90 simulated ticks would be counted as start-up time.
        HeavyScene heavy(false);
        heavy.scene.Tick(1.0f / 60);
        g->RenderScene(heavy.scene);
        // Waits until the picture is really drawn, so the time covers the first frame itself and
        // not just the queuing of its commands.
        g->Finish();
        state.PauseTiming();
        heavy.art.clear();
        state.ResumeTiming();
    }
}
// The count is fixed because each iteration builds a renderer and a whole scene; left to itself,
// the library would choose how many to run.
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace
