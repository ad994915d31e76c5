#pragma once

#include <memory>

#include "platform/core/Component.hpp"

class Button;
class GameObject;
class Image;
class Sprite;

// One bullet kind of the level-start popup. The selected one spins its ring
// (RotateTrans) at 300 degrees per second on real time, so it turns while the
// game is paused too. A locked item cannot be pressed, does not animate,
// shows its padlock and is greyed.
class BulletItem : public Cloneable<BulletItem> {
public:
    int BulletType = 0;  // bullet kind, 0 to 2
    bool IsSelect = false;
    Transform* RotateTrans = nullptr;  // the part that spins while selected

    // The look: the slot frame and its selected and plain pictures, the padlock.
    Image* Frame = nullptr;
    std::shared_ptr<Sprite> SpriteSelected, SpriteNormal;
    GameObject* LockIcon = nullptr;
    Button* ButtonSelf = nullptr;

    static constexpr float kSpinSpeed = 300;     // degrees per second
    static constexpr float kLockedAlpha = 0.5f;  // a locked item is greyed (with a canvas group on it)

    void Update() override;
    void RemapReferences(CloneMap& map) override;

    // Makes the item the selected one; with `animate` it grows from 0.8 to 1 (0.3 s, out-back).
    void Select(bool animate);
    // Clears the selection and puts the spinning part back at rotation 0.
    void Deselect();
    // Whether the item can be pressed and animates.
    void SetUnlocked(bool unlocked);
    bool IsUnlocked() const;
};
