/*
 * Hashes the play state into one 64-bit number. PlayStateChecksum feeds global values and then
 * each active play object into an Fnv, whose Add overloads reduce everything to bytes. Order
 * counts: the same objects visited differently give another checksum.
 */
#include "app/PlayChecksum.hpp"

#include <bit>
#include <string_view>

#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/random/Random.hpp"
#include "platform/ui/RectTransform.hpp"
#include "profile/GameData.hpp"

namespace {
// FNV-1a, 64 bits: fast, and stable across platforms and builds.
class Fnv {
public:
    void Add(std::uint64_t v) {
        // Shifting takes the lowest byte first on any machine, whatever its byte order.
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    // Hashes the exact bits, but -0.0f equals 0.0f and is replaced by it, so both hash alike.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v))); }
    void Add(std::string_view s) {
        for (char c : s) Byte(static_cast<unsigned char>(c));
        // The closing zero keeps "ab", "c" apart from "a", "bc".
        Byte(0);
    }
    std::uint64_t value() const { return h_; }

private:
    void Byte(unsigned char b) {
        h_ ^= b;
        h_ *= 0x100000001b3ULL;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};
}  // namespace

std::uint64_t PlayStateChecksum(const Scene& scene) {
    Fnv h;
    h.Add(Random::State());
    h.Add(static_cast<std::uint64_t>(DVGameManager::stateGame));
    h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(GameData::Score())));
    h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(GameData::Coin())));
    h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(GameData::TotalCoin())));
    scene.ForEachActiveObject([&h](const GameObject& o) {
        // Menus, the HUD, banners and toasts only show the play state; leaving
        // them out lets their looks change without invalidating recorded runs.
        if (o.GetComponent<RectTransform>()) return;
        h.Add(o.name);
        const Vector3 p = o.transform().position();
        h.Add(p.x);
        h.Add(p.y);
        h.Add(p.z);
    });
    return h.value();
}
