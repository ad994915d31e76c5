#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "profile/Multicast.hpp"

class Image;
class Sprite;
class Text;
class Transform;

// The lucky wheel: numItem sectors, sector i drawn at deltaAngle x i degrees
// clockwise from the pointer at the top. A spin turns the wheel ten full turns
// and on to a sector picked at random, in 5 s easing out. The spin button is
// free while the wheel's count-down is done and asks for a video otherwise.
class LuckySpin : public Cloneable<LuckySpin> {
public:
    inline static LuckySpin* ins = nullptr;
    // A free spin was taken (the page starts the count-down).
    static inline Multicast<> OnButtonFreeClick;
    // The wheel stopped on this sector.
    static inline Multicast<int> OnSpinComplete;

    Transform* wheel = nullptr;
    std::shared_ptr<Sprite> spriteFree, spriteVideo;
    Text* txtCountDown = nullptr;
    Image* imgButton = nullptr;
    Text* txtButton = nullptr;  // the spin button's label, by look
    std::string FreeLabel = "FREE SPIN";
    std::string VideoLabel = "SPIN";
    GameObject* videoIcon = nullptr;  // the video mark on the button's video look
    bool IsRunning = false;
    int numItem = 10;
    float deltaAngle = 36;
    bool isFree = true;
    float SpinSeconds = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    void OnButtonSpinClick();
    // Spins to a random sector (ignored while the wheel turns).
    void Run();
    void SetYesFree();
    void SetNoFree();
    // The count-down text under the button.
    void SetTime(const std::string& time);
    // The sector of the last spin (-1 before the first).
    int LastSector() const { return lastSector_; }

private:
    int lastSector_ = -1;
};
