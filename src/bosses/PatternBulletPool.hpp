#pragma once

#include <vector>

#include "platform/core/Component.hpp"

class PatternBullet;

// The object pool of the bullet-pattern library: every pattern bullet it makes
// is a child of its object, so the whole field of pattern bullets can be
// cleared by deactivating its children. A bullet that is deactivated, by
// whatever means, is ready to be handed out again.
class PatternBulletPool : public Cloneable<PatternBulletPool> {
public:
    inline static PatternBulletPool* Instance = nullptr;

    PatternBulletPool() = default;
    PatternBulletPool(const PatternBulletPool&) = default;

    // A copy starts empty: the bullets belong to the original.
    void OnCloned() override {
        Cloneable<PatternBulletPool>::OnCloned();
        buckets_.clear();
    }
    void Awake() override;
    void OnDestroy() override;

    // An inactive bullet made from `bulletTemplate`, a child of this object,
    // ready to be placed, activated and shot. A parked one is reused first.
    PatternBullet& Take(const PatternBullet& bulletTemplate);
    // Makes `count` parked bullets of `bulletTemplate` beforehand, so that play does not.
    void Prewarm(const PatternBullet& bulletTemplate, int count);
    // Deactivates every bullet in flight.
    void DeactivateAll();
    // Bullets in flight (active children).
    int ActiveCount() const;

private:
    friend class PatternBullet;

    struct Bucket {
        const PatternBullet* bulletTemplate = nullptr;
        std::vector<PatternBullet*> parked;
    };
    int BucketOf(const PatternBullet& bulletTemplate);
    PatternBullet& Make(int bucket);
    void Park(PatternBullet& bullet);

    std::vector<Bucket> buckets_;
};
