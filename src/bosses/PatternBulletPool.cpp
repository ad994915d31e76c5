/*
 * Keeps pattern bullets for reuse, with one bucket of parked bullets per template. Take hands out
 * a parked bullet or makes a new one, and the caller places, activates and shoots it. The bullet's
 * own OnDisable calls Park, so deactivating it is all that is needed to return it.
 */
#include "bosses/PatternBulletPool.hpp"

#include "bosses/PatternBullet.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace {
// Room for a dense screen of one kind before a parked list ever grows.
constexpr std::size_t kParkedReserve = 512;
}  // namespace

void PatternBulletPool::Awake() { Instance = this; }

void PatternBulletPool::OnDestroy() {
    // A pool destroyed after another has registered must leave the newer Instance in place.
    if (Instance == this) Instance = nullptr;
}

// Buckets are named by index because adding a template can move the vector's elements. They are
// not removed singly, so the index stored in a bullet stays valid.
int PatternBulletPool::BucketOf(const PatternBullet& bulletTemplate) {
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        if (buckets_[i].bulletTemplate == &bulletTemplate) return static_cast<int>(i);
    }
    buckets_.push_back({&bulletTemplate, {}});
    buckets_.back().parked.reserve(kParkedReserve);
    return static_cast<int>(buckets_.size() - 1);
}

PatternBullet& PatternBulletPool::Make(int bucket) {
    const PatternBullet& tpl = *buckets_[static_cast<std::size_t>(bucket)].bulletTemplate;
    GameObject& o = scene().Instantiate(tpl.gameObject(), &gameObject());
    o.SetActive(false);  // the copy is not filed yet, so this parks nothing
    PatternBullet& bullet = *o.GetComponent<PatternBullet>();
    bullet.pool_ = this;
    bullet.bucket_ = bucket;
    return bullet;
}

PatternBullet& PatternBulletPool::Take(const PatternBullet& bulletTemplate) {
    Bucket& b = buckets_[static_cast<std::size_t>(BucketOf(bulletTemplate))];
    if (b.parked.empty()) return Make(BucketOf(bulletTemplate));
    PatternBullet* bullet = b.parked.back();
    // The bullet is now in no list; it comes back when it is deactivated after having been active.
    b.parked.pop_back();
    return *bullet;
}

void PatternBulletPool::Prewarm(const PatternBullet& bulletTemplate, int count) {
    const int bucket = BucketOf(bulletTemplate);
    // Make deactivates the copy before its pool is set, so OnDisable has not filed it and Park
    // must be called here.
    for (int i = 0; i < count; ++i) Park(Make(bucket));
}

void PatternBulletPool::Park(PatternBullet& bullet) {
    if (bullet.bucket_ < 0 || static_cast<std::size_t>(bullet.bucket_) >= buckets_.size()) return;
    buckets_[static_cast<std::size_t>(bullet.bucket_)].parked.push_back(&bullet);
}

void PatternBulletPool::DeactivateAll() {
    for (Transform* child : transform().children()) child->gameObject().SetActive(false);
}

int PatternBulletPool::ActiveCount() const {
    int n = 0;
    for (const Transform* child : transform().children()) n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}
