#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class AudioClip;
class AudioSource;
class DVChicken;
class DVItem;
class Sprite;

// The squadron manager. It is the drop service (GetItem hands out falling
// objects from their pools, InstanceItem decides whether a drop happens and of
// which kind), it runs the squadron attacks of an arcade level (random eggs,
// and dives from level 4 on), and it holds the camera rectangle that every hit
// test uses, the chicken skins and the item sprites.
class DVChickenManager : public Cloneable<DVChickenManager> {
public:
    inline static DVChickenManager* Instance = nullptr;
    // World bounds of the visible play field, computed when the manager is created.
    inline static float LMinX = 0;
    inline static float LMaxX = 0;
    inline static float LMinY = 0;
    inline static float LMaxY = 0;

    std::vector<std::shared_ptr<Sprite>> spriteItems;      // entry 0: the egg
    std::vector<std::shared_ptr<Sprite>> spriteBullets;    // power-up per weapon id 0-4
    std::vector<std::shared_ptr<Sprite>> spriteEffBullet;  // power-up glow per weapon id 0-4
    // Skin names of the chicken skeleton; entries 0-2 are the random skins of level-file kind 0.
    std::vector<std::string> ChickenSkins;
    std::vector<AudioClip*> audioBonus;
    std::shared_ptr<Sprite> spriteEggBreak;
    // The template of each falling-object kind.
    DVItem* goBonus = nullptr;
    DVItem* goTrung = nullptr;
    DVItem* goDuiGa = nullptr;
    DVItem* goShit = nullptr;
    DVItem* goGold = nullptr;
    DVItem* goSilver = nullptr;
    DVItem* goThitGa1 = nullptr;
    DVItem* goThitGa2 = nullptr;
    DVItem* goBulletChicken9 = nullptr;
    DVItem* goHamberger = nullptr;
    DVItem* goBulletSpace = nullptr;
    AudioSource* audio = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // An object of that kind from its pool, active and not yet launched; nullptr for other kinds.
    DVItem* GetItem(TypeItem type);
    // The drop roll: an object of one of `prTypes` with its typeItem set, or nullptr when refused.
    DVItem* InstanceItem(std::span<const TypeItem> prTypes);
    // The same for a list written in place (allocates nothing, unlike a vector made for the call).
    DVItem* InstanceItem(std::initializer_list<TypeItem> prTypes) {
        return InstanceItem(std::span<const TypeItem>(prTypes.begin(), prTypes.size()));
    }
    // True when no drop is refused: levels 1 to 3 on their boss wave.
    bool checkRandomItem() const;
    // pos strictly inside the camera rectangle.
    static bool isEnableOnHit(Vector3 pos);
    // Launches one boss egg falling at a slight random angle.
    DVItem* InstanceBulletBoss1(Vector3 posInit);

    // Starts the squadron attacks (eggs and dives) after 3 s.
    void StartAttack();
    // Cancels the attack task and both attack chains.
    void StopAttack();
    // Makes room to look over `chickens` chickens when one is picked to attack.
    void ReserveAttackers(std::size_t chickens) { attackCandidates_.reserve(chickens); }
    // A random chicken of the formation drops its egg; runs again in 0-3 s.
    void InitAttack();
    // A random child of the wave director is told to dive (from level 4 on); runs again in 1-4 s.
    void InitMoveAttack();

private:
    // The chickens InitAttack picks from, kept so the pick allocates nothing.
    std::vector<DVChicken*> attackCandidates_;
    Task AttackTask();
};
