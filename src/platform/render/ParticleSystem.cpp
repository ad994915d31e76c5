/*
 * Emits, ages, moves and draws short-lived sprites from an emitter on a game object. Play sets a
 * clock that runs below zero during the start delay; Update passes the frame time to Simulate,
 * which moves the living particles and then emits the bursts and steady rate due in that stretch
 * of the clock, and Render submits the visible ones. A system without withFirst also starts and
 * stops the withFirst systems found on its object, which do not play on enabling by themselves.
 * emitting_ says whether the clock still produces particles; playing_ can outlast it until the
 * last one has died.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/random/Random.hpp"
#include "platform/random/VisualRandom.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

namespace {
float Uniform(bool visual, float min, float max) {
    return visual ? VisualRandom::Range(min, max) : Random::Range(min, max);
}
// A fixed range uses no random number, so giving it a spread shifts what later draws from the same
// generator return.
float Draw(bool visual, const ParticleRange& r) { return r.min == r.max ? r.min : Uniform(visual, r.min, r.max); }

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void ParticleSystem::OnCloned() {
    Cloneable<ParticleSystem, Drawable>::OnCloned();
    particles_ = std::vector<Particle>();
    playing_ = false;
    emitting_ = false;
    time_ = 0;
    emitDebt_ = 0;
}

template <class F>
void ParticleSystem::ForEachLayer(F&& f) {
    gameObject().ForEachComponent<ParticleSystem>([this, &f](ParticleSystem& other) {
        if (&other != this && other.withFirst) f(other);
    });
}

void ParticleSystem::Awake() {
    // Bursts all at once, plus the steady rate over the longest lifetime (and a second besides).
    double peak = rateOverTime * (std::max(startLifetime.min, startLifetime.max) + 1.0);
    // With rate 10, lifetimes up to 2 and a burst of 5 over 3 cycles, peak is 30 + 15 = 45.
    for (const ParticleBurst& b : bursts) peak += static_cast<double>(b.count) * std::max(b.cycles, 1);
    const double cap = std::min(std::max(peak, 0.0), static_cast<double>(std::max(maxParticles, 0)));
    particles_.reserve(static_cast<std::size_t>(cap));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !withFirst) Play();
}

void ParticleSystem::OnDisable() {
    // Each layer is disabled with its object too: only this system stops here.
    emitting_ = false;
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::Play() { PlayFrom(-Draw(visualRandom, startDelay)); }

void ParticleSystem::PlayFrom(float startTime) {
    playing_ = true;
    emitting_ = true;
    time_ = startTime;
    emitDebt_ = 0;
    if (time_ >= 0) {
        time_ = 0;
        EmitBursts(-1, 0);  // bursts at time 0 come out at once
    }
    // Layers wait out this system's delay and then their own.
    if (!withFirst) {
        ForEachLayer([startTime](ParticleSystem& layer) {
            // A layer with delay 0.2 under a start time of -0.5 begins at -0.7.
            layer.PlayFrom(std::min(startTime, 0.0f) - Draw(layer.visualRandom, layer.startDelay));
        });
    }
}

// Without clear, living particles play out and Simulate resets playing_ after the last.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
    if (!withFirst) ForEachLayer([clear](ParticleSystem& layer) { layer.Stop(clear); });
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Past the room made on awakening: room for the most this system may hold, once, instead of growing in play.
    if (particles_.size() == particles_.capacity()) particles_.reserve(static_cast<std::size_t>(maxParticles));
    Particle p;
    // The floor keeps Render's age / lifetime from dividing by zero.
    p.lifetime = std::max(Draw(visualRandom, startLifetime), 1e-3f);
    const float speed = Draw(visualRandom, startSpeed);
    p.size = Draw(visualRandom, startSize);
    p.rotation = Draw(visualRandom, startRotation);
    p.angularVelocity = Draw(visualRandom, rotationSpeed);
    p.color = startColor;

    Vector2 offset, direction;
    if (shape == ParticleShape::Cone) {
        const float across = radius > 0 ? Uniform(visualRandom, -radius, radius) : 0.0f;
        const float turn = angle > 0 ? Uniform(visualRandom, -angle, angle) : 0.0f;
        offset = {across, 0};
        direction = Rotate({0, 1}, turn);
    } else {
        const float theta = Uniform(visualRandom, 0.0f, arc) * Mathf::Deg2Rad;
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        const float r = emitFromEdge ? radius : radius * std::sqrt(Uniform(visualRandom, 0.0f, 1.0f));
        direction = {std::cos(theta), std::sin(theta)};
        offset = direction * r;
    }
    // World particles take the emitter's position, rotation and scale once, at birth, and do not
    // follow it afterwards. The scale stretches the offset but not the speed.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        const float z = t.rotationZ();
        const Vector3 s = t.lossyScale();
        p.position = Vector2(t.position()) + Rotate({offset.x * s.x, offset.y * s.y}, z);
        p.velocity = Rotate(direction, z) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        for (int k = 0; k < std::max(1, b.cycles); ++k) {
            const float at = b.time + static_cast<float>(k) * b.interval;
            // The start is excluded and the end included, so back-to-back steps fire a burst on
            // their shared edge once. Passing -1 as the start takes in time 0.
            if (at > from && at <= to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living first, then add this step's newcomers at the emitter.
    Vector2 g = gravity;
    // Gravity is given in world directions, while local velocities turn with the emitter.
    if (simulationSpace == ParticleSimulationSpace::Local) g = Rotate(gravity, -transform().rotationZ());
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; without the clamp a long step would reverse
    // it.
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    // Survivors are packed to the front in order, so the oldest stay first and are submitted first
    // in Render.
    std::size_t alive = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    if (emitting_ && dt > 0) {
        // A cycle of no length never ends: the system emits until stopped.
        const float cycle = duration > 0 ? duration : 1e30f;
        float from = time_, to = time_ + dt;
        if (from < 0) {
            // Still waiting out the start delay; at its end the time-0 bursts come out.
            if (to > 0)
                EmitBursts(-1, 0);
            else
                time_ = to;
            // The wait earns no steady emission: from -0.3 with dt 0.5, only 0.2 counts.
            from = 0;
        }
        // Each pass handles the part of the step inside one cycle. With duration 1, time_ 0.9 and
        // dt 0.3, a looping system emits for 0.9 to 1.0, then for 0 to 0.2 of the next cycle.
        while (to > 0) {
            const float end = std::min(to, cycle);
            EmitBursts(from, end);
            // The fraction carries over: rate 10 at dt 0.016 adds 0.16 a step, so the seventh step
            // reaches 1.12, emits one and keeps 0.12.
            emitDebt_ += rateOverTime * (end - from);
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) EmitOne();
            if (to < cycle) {
                time_ = to;
                break;
            }
            if (!looping) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            // A new cycle starts: bursts at its time 0 come out now.
            from = -1;
            to -= cycle;
            EmitBursts(from, 0);
            from = 0;
            // The step ended exactly on the cycle's end. The time-0 bursts are already out, and
            // the next step excludes its start of 0, so they do not repeat.
            if (to <= 0) {
                time_ = 0;
                break;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_ && particles_.empty()) return;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Render(Graphics& graphics) {
    if (particles_.empty()) return;
    Sprite& dot = sprite && sprite->valid() ? *sprite : *Sprite::SoftCircle();
    const float spriteHeight = dot.size().y > 0 ? dot.size().y : 1;
    const Transform& t = transform();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Vector3 s = t.lossyScale();
    // Only the x scale sizes particles, in both simulation spaces; a mirrored emitter must not
    // make the size negative.
    const float sizeScale = std::fabs(s.x);
    const float z = t.position().z;
    const DrawKey key{RenderPass::World, sortingLayerID, sortingOrder, z};
    const float baseAngle = local ? t.rotationZ() : 0.0f;
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        float size = p.size * sizeScale;
        if (sizeOverLifetime) size *= sizeStart + (sizeEnd - sizeStart) * life;
        Color c = p.color;
        if (colorOverLifetime) c = c * Color::Lerp(colorStart, colorEnd, life);
        if (size <= 0 || c.a <= 0) continue;
        const Vector2 at = local ? Vector2(t.TransformPoint(p.position)) : p.position;
        // A particle's size is its drawn height in world units: size 0.2 with a sprite 0.5 high
        // gives a scale of 0.4.
        const float k = size / spriteHeight;
        graphics.DrawSprite(key, dot, Affine2D::TRS(at, baseAngle + p.rotation, {k, k}), c, false, false, blendMode);
    }
}
