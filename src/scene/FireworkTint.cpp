/*
 * When enabled, picks a random entry of colors as the particle system's start colour; without
 * colours or a system, nothing changes.
 */
#include "scene/FireworkTint.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"

void FireworkTint::OnEnable() {
    if (colors.empty()) return;
    if (auto* particles = gameObject().GetComponent<ParticleSystem>()) {
        const int i = Random::Range(0, static_cast<int>(colors.size()));
        particles->startColor = colors[static_cast<std::size_t>(i)];
    }
}
