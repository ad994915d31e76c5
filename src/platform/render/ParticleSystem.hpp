#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/RenderTypes.hpp"

class Sprite;

// A value drawn uniformly from [min, max] for each particle.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant range reads as the value
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each cycle of the system, repeated
// `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSimulationSpace { Local, World };
// Cone: from a segment `radius` wide across the object's up axis, within `angle`
// degrees of it. Circle: from a disc of `radius` (its rim with emitFromEdge),
// outwards, over `arc` degrees from the object's right axis.
enum class ParticleShape { Cone, Circle };

// Sparks, explosions, trails and fireworks: particles emitted at a rate and in
// bursts, each with a lifetime, speed, size, rotation and colour drawn at
// birth, moved by gravity and drag, sized and coloured over their life, drawn
// as tinted quads of a soft round dot or a given sprite.
//
// The particle list keeps its largest size, so a system that plays again and
// again allocates nothing after its first time.
//
// Particles live on game time (or unscaled time) and are simulated in Update;
// random draws come from the game's Random, so a seeded run repeats its
// particles exactly, or with visualRandom from VisualRandom, so that a system
// added for looks leaves the game's sequence alone. Drawing consumes no randomness.
class ParticleSystem : public Cloneable<ParticleSystem, Drawable> {
public:
    struct Particle {
        Vector2 position;  // world, or local with local simulation
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color color;
    };

    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{1};
    ParticleRange startSpeed{5};
    ParticleRange startSize{0.2f};
    ParticleRange startRotation{0};
    ParticleRange rotationSpeed{0};
    Color startColor = Color::white();
    Vector2 gravity{};  // world units per second squared
    float drag = 0;     // fraction of speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    bool visualRandom = false;  // draw from VisualRandom instead of the game's Random
    // A layer of the object's first system (smoke under a flash, say): it plays
    // and stops when that one does, never on its own awakening.
    bool withFirst = false;
    ParticleRange startDelay{0};  // seconds from Play to the first emission, drawn at each Play
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;
    float radius = 0;
    float arc = 360;
    bool emitFromEdge = false;
    // Over lifetime: multipliers running from start to end.
    bool sizeOverLifetime = false;
    float sizeStart = 1, sizeEnd = 0;
    bool colorOverLifetime = false;
    Color colorStart = Color::white();
    Color colorEnd = Color::white().WithAlpha(0);
    // Drawing.
    std::shared_ptr<Sprite> sprite;  // nullptr: Sprite::SoftCircle()
    BlendMode blendMode = BlendMode::Alpha;

    ParticleSystem() { sortingLayerID = SortingLayer::Effect; }
    ParticleSystem(const ParticleSystem&) = default;

    // Starts (or restarts) the cycle and emission.
    void Play();
    // Stops emitting; living particles play out. With clear, they go at once too.
    void Stop(bool clear = false);
    // Removes every particle; emission goes on if playing.
    void Clear();
    // Emits `count` particles now (also when stopped).
    void Emit(int count);
    // Advances the simulation by `seconds` (Update does it every frame).
    void Simulate(float seconds);

    // Emitting, or particles still alive after a Play.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Makes room for the particles this system can have alive at once, so that a
    // copy made ahead of play (a filled pool) allocates nothing when it plays.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A copy starts with no particles of its own and not playing.
    void OnCloned() override;
    void Update() override;
    void Render(Graphics& graphics) override;

private:
    void EmitOne();
    void PlayFrom(float startTime);
    void EmitBursts(float from, float to);
    template <class F>
    void ForEachLayer(F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};
