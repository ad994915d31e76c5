/*
 * Checks the platform layer without drawing anything: camera coordinates, particle emission, the
 * fixed-tick clock and SDL input. The scene tests configure a component and call Awaken, and where
 * time matters they advance with Run or Tick, 60 ticks to a second. The input tests hand made-up
 * SDL events to SdlInput, whose effect is readable through the static Input functions after the
 * next scene tick. Screen size, random seed and input source are global, so tests that change the
 * screen or the source put them back at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/FixedTickClock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"

TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
    // 338 x 600 is not exactly 9:16. 12.8 * 338 / 600 is about 7.211, so half the width is 3.605
    // and misses 3.6 by 0.005; left and right therefore get a tolerance of 1e-2, top and bottom
    // 1e-5.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{338, 600}}) {
        SCOPED_TRACE(w);
        Screen::width = w;
        Screen::height = h;
        Scene scene;
        GameObject& o = scene.CreateObject("cam");
        o.transform().localPosition = {0.5f, -1, -10};
        Camera& cam = o.AddComponent<Camera>();
        scene.Awaken(o);
        EXPECT_EQ(Camera::main(), &cam);
        // The field is 7.2 x 12.8 whatever the pixel size of the view.
        EXPECT_NEAR(cam.left(), 0.5f - 3.6f, 1e-2f);
        EXPECT_NEAR(cam.right(), 0.5f + 3.6f, 1e-2f);
        EXPECT_NEAR(cam.top(), -1 + 6.4f, 1e-5f);
        EXPECT_NEAR(cam.bottom(), -1 - 6.4f, 1e-5f);
        // Screen z is the distance from the camera: the camera stands at z = -10, so 10 lands on
        // world z = 0. Screen (0, 0) is the bottom-left corner.
        const Vector3 corner = cam.ScreenToWorldPoint({0, 0, 10});
        EXPECT_NEAR(corner.x, cam.left(), 1e-4f);
        EXPECT_NEAR(corner.y, cam.bottom(), 1e-4f);
        EXPECT_NEAR(corner.z, 0, 1e-5f);
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-3.1f, 5.2f, 0}, Vector3{2.4f, -6, 1}}) {
            const Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.y, p.y, 1e-4f);
            EXPECT_NEAR(back.z, p.z, 1e-4f);
        }
        const Vector3 centre = cam.WorldToScreenPoint({0.5f, -1, 0});
        EXPECT_NEAR(centre.x, w / 2.0f, 1e-3f);
        EXPECT_NEAR(centre.y, h / 2.0f, 1e-3f);
    }
    Screen::width = 540;
    Screen::height = 960;
}

TEST(CameraTest, MainPrefersTheMainCameraTagAndForgetsDisabledOnes) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Camera& first = a.AddComponent<Camera>();
    GameObject& b = scene.CreateObject("b");
    b.tag = "MainCamera";
    Camera& tagged = b.AddComponent<Camera>();
    scene.Awaken(a);
    scene.Awaken(b);
    EXPECT_EQ(Camera::main(), &tagged);
    b.SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    a.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

namespace {
// Ten particles in one burst at time 0, with no loop and no steady rate, so the seed alone decides
// how two instances differ. Seeding must come before Awaken, because the burst is emitted there
// and takes its random values then.
struct Spark {
    Scene scene;
    ParticleSystem* ps = nullptr;
    explicit Spark(std::uint64_t seed) {
        Random::InitState(seed);
        GameObject& o = scene.CreateObject("spark");
        ps = &o.AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->bursts = {ParticleBurst{0, 10, 1, 0}};
        ps->startLifetime = {0.6f, 1.0f};
        ps->startSpeed = {1, 3};
        ps->shape = ParticleShape::Circle;
        ps->radius = 0.2f;
        ps->simulationSpace = ParticleSimulationSpace::World;
        scene.Awaken(o);  // plays on awake
    }
};
}  // namespace

TEST(ParticleSystemTest, BurstEmitsAndExpiresDeterministically) {
    Spark a(42);
    EXPECT_TRUE(a.ps->isPlaying());
    EXPECT_EQ(a.ps->particleCount(), 10);
    a.scene.Run(30);  // 0.5 s: all alive (lifetimes 0.6 to 1)
    EXPECT_EQ(a.ps->particleCount(), 10);
    EXPECT_FALSE(a.ps->isEmitting());
    const auto snapshot = a.ps->particles();

    // same has emitted its burst before the constructor of other seeds the shared generator again,
    // so the two do not disturb each other.
    Spark same(42), other(43);
    same.scene.Run(30);
    other.scene.Run(30);
    ASSERT_EQ(same.ps->particleCount(), 10);
    bool anyDifferent = false;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        EXPECT_EQ(same.ps->particles()[i].position, snapshot[i].position);
        EXPECT_EQ(same.ps->particles()[i].lifetime, snapshot[i].lifetime);
        anyDifferent |= !(other.ps->particles()[i].position == snapshot[i].position);
    }
    EXPECT_TRUE(anyDifferent);

    a.scene.Run(31);  // past the longest lifetime
    EXPECT_EQ(a.ps->particleCount(), 0);
    EXPECT_FALSE(a.ps->isPlaying());
}

TEST(ParticleSystemTest, RateGravityStopClearAndMaxParticles) {
    Random::InitState(1);
    Scene scene;
    GameObject& o = scene.CreateObject("trail");
    auto& ps = o.AddComponent<ParticleSystem>();
    // 30 per second for 60 ticks gives about 30, give or take one at the ends. Lifetimes of 10 s
    // outlast the test, and zero start speed leaves gravity as the only motion.
    ps.rateOverTime = 30;
    ps.startLifetime = 10;
    ps.startSpeed = 0;
    ps.angle = 0;
    ps.gravity = {0, -2};
    ps.simulationSpace = ParticleSimulationSpace::World;
    scene.Awaken(o);
    scene.Run(60);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    // The first one has fallen for about a second: y = -g t^2 / 2.
    EXPECT_NEAR(ps.particles().front().position.y, -1.0f, 0.1f);

    ps.Stop();
    scene.Run(30);
    EXPECT_NEAR(ps.particleCount(), 30, 1);  // no new ones; the old ones live on
    // isPlaying stays true while particles live, even when nothing is emitted any more; Clear
    // takes away that last reason.
    EXPECT_TRUE(ps.isPlaying());
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.maxParticles = 5;
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 5);
    // Deactivation clears; activation plays again.
    o.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    o.SetActive(true);
    EXPECT_TRUE(ps.isEmitting());
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsEachCycle) {
    Random::InitState(7);
    Scene scene;
    GameObject& o = scene.CreateObject("fireworks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.duration = 1;
    ps.rateOverTime = 0;
    ps.startLifetime = 100;
    // The burst fields are time, count, cycles and interval: the second one emits 2 at 0.5 s and 2
    // more at 0.6 s. Lifetimes of 100 s keep every particle, so the counts simply add up.
    ps.bursts = {ParticleBurst{0, 4, 1, 0}, ParticleBurst{0.5f, 2, 2, 0.1f}};
    scene.Awaken(o);
    EXPECT_EQ(ps.particleCount(), 4);
    scene.Run(45);  // 0.75 s: 4 + 2 + 2
    EXPECT_EQ(ps.particleCount(), 8);
    scene.Run(30);  // 1.25 s: the second cycle's first burst
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST(FixedTickClockTest, RunsTheTicksRealTimeAsksAtMostFourPerFrame) {
    // The remainder carries over: 0.008 + 0.009 = 0.017 exceeds a tick of 0.01667 and leaves about
    // 0.0003. The added 1e-9 keeps rounding from landing just short of a whole tick.
    FixedTickClock clock(1.0 / 60.0, 4);
    EXPECT_EQ(clock.Advance(1.0 / 60.0 + 1e-9), 1);
    EXPECT_EQ(clock.Advance(0.008), 0);  // half a tick waits ...
    EXPECT_EQ(clock.Advance(0.009), 1);  // ... and adds up
    EXPECT_EQ(clock.Advance(0.05 + 1e-9), 3);
    EXPECT_EQ(clock.Advance(1.0), 4);  // a stall: four ticks, the rest dropped
    // Had the stall's other 56 ticks been kept, this call would return 4 again. Negative time
    // counts as none.
    EXPECT_EQ(clock.Advance(0.0), 0);
    EXPECT_EQ(clock.Advance(-1.0), 0);
}

namespace {
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}
}  // namespace

TEST(SdlInputTest, PositionsAreInTheLetterboxedViewWithYUp) {
    // An 800 x 600 window drawn at twice the pixels (high DPI); the view is 676 x 1200 at x = 462.
    SdlInput in;
    in.SetViewMapping(800, 600, 1600, 1200, 462, 0, 676, 1200);
    // x: 236 window units are 472 pixels, minus the view's left edge at 462 gives 10. y: 590
    // becomes 1180, which is 20 when counted from the bottom of 1200.
    const Vector2 p = in.WindowToView(231 + 5, 600 - 10);
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 20, 1e-4f);
    // 0.5 * 1600 - 462 = 338 and 1200 - 0.25 * 1200 = 900: the fractions are of the whole window,
    // not of the view.
    const Vector2 t = in.NormalizedToView(0.5f, 0.25f);
    EXPECT_NEAR(t.x, 338, 1e-3f);
    EXPECT_NEAR(t.y, 900, 1e-3f);
    EXPECT_LT(in.WindowToView(10, 10).x, 0);  // in the bar
}

TEST(SdlInputTest, MouseFingersAndKeysReachInput) {
    Scene scene;
    SdlInput in;
    in.SetViewMapping(540, 960, 540, 960, 0, 0, 540, 960);
    // Input keeps a pointer to this local object, so it has to be detached before the test
    // returns.
    Input::SetSource(&in);

    in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 860));
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    in.HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 480));
    EXPECT_TRUE(Input::BackPressed());

    // A second finger takes the next id; a tap that ends within one tick is still seen.
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 78, 0.1f, 0.1f));
    in.HandleEvent(FingerEvent(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 860));
    // The back key is released here, so the BackPressed below can only come from Escape.
    in.HandleEvent(Key(SDL_KEYUP, SDLK_AC_BACK));
    in.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Down and up came in the same tick; only Began is reported now, and the end is held back
    // until the next tick.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::BackPressed());

    in.HandleEvent(FingerEvent(SDL_FINGERUP, 77, 0.6f, 0.5f));
    scene.Tick(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 2);  // both report their end this tick
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Escape is still held without any new event; releasing it here must show up as a key-up on
    // the next tick.
    in.ReleaseAll();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::SetSource(nullptr);
    Input::Reset();
}
