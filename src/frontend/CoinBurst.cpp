/*
 * Animates a ring of coins with two tweens per coin, one for position and one for scale, all on
 * unscaled time so a paused game does not freeze them. Play restarts each coin from the centre,
 * Stop reverses the motion and hides the coins at its end, and Clear cuts everything short.
 */
#include "frontend/CoinBurst.hpp"

#include <cmath>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"

void CoinBurst::RemapReferences(CloneMap& map) {
    for (auto*& coin : Coins) map.Remap(coin);
}

void CoinBurst::Play() {
    playing_ = true;
    // The full circle in radians, shared out evenly: 8 coins stand about 0.785 (45 degrees) apart.
    // An empty list divides by 1 instead of 0.
    const float step = 6.2831853f / static_cast<float>(Coins.empty() ? 1 : Coins.size());
    for (std::size_t i = 0; i < Coins.size(); ++i) {
        RectTransform* coin = Coins[i];
        if (!coin) continue;
        // Both targets are killed, as a gathering begun by Stop would otherwise pull the coin back
        // in and hide it.
        Tweens::Kill(*coin);
        Tweens::Kill(coin->transform());
        coin->gameObject().SetActive(true);
        coin->SetAnchoredPosition({});
        coin->transform().localScale = {0.2f, 0.2f, 1};
        const float angle = step * static_cast<float>(i) + Random::Range(-0.3f, 0.3f);
        // With a radius of 110 a coin lands between 60.5 and 110 units out.
        const float r = Radius * Random::Range(0.55f, 1.0f);
        const float delay = 0.02f * static_cast<float>(i);
        Tweens::AnchorPos(*coin, {r * std::cos(angle), r * std::sin(angle)}, 0.35f).SetDelay(delay).SetUnscaledTime();
        Tweens::Scale(coin->transform(), Random::Range(0.8f, 1.1f), 0.3f)
            .SetDelay(delay)
            .SetEase(Ease::OutBack)
            .SetUnscaledTime();
    }
}

void CoinBurst::Stop() {
    if (!playing_) return;
    playing_ = false;
    for (RectTransform* coin : Coins) {
        if (!coin || !coin->gameObject().activeSelf()) continue;
        Tweens::Kill(*coin);
        Tweens::Kill(coin->transform());
        Tweens::AnchorPos(*coin, {}, 0.2f).SetEase(Ease::InSine).SetUnscaledTime();
        Tweens::Scale(coin->transform(), 0.1f, 0.2f).SetEase(Ease::InSine).SetUnscaledTime().OnComplete([coin] {
            coin->gameObject().SetActive(false);
        });
    }
}

// Does not test playing_, which Stop has already cleared while its coins are still shrinking;
// those are hidden here too.
void CoinBurst::Clear() {
    playing_ = false;
    for (RectTransform* coin : Coins) {
        if (!coin) continue;
        Tweens::Kill(*coin);
        Tweens::Kill(coin->transform());
        coin->gameObject().SetActive(false);
    }
}
