#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "profile/Multicast.hpp"

class Sprite;

// The two persistent switches of the settings group: sound (music and effects)
// and notifications. Both are stored at once when set and are on while never set.
class GameSetting : public Cloneable<GameSetting> {
public:
    static constexpr const char* kIsSoundKey = "IsSound";
    static constexpr const char* kIsNotificationKey = "IsNotification";

    // Icons of the two switches, set when the scene is built; the settings group shows them.
    std::shared_ptr<Sprite> SoundOn, SoundOff, NotifacationOn, NotificationOff;

    // Raised after each set, in the order of subscription; subscribers never leave.
    inline static Multicast<> IsSoundChanged;
    inline static Multicast<> IsNotificationChanged;
    // Forgets every subscriber (tests start from none).
    static void ResetNotifications();

    static bool IsSound();
    // Stores the switch, raises IsSoundChanged and allows or forbids music and
    // effects on the sound controller; off also stops what plays. On does not
    // restart the music: the next page that plays music starts it.
    static void SetIsSound(bool on);
    static bool IsNotification();
    // Stores the switch and raises IsNotificationChanged.
    static void SetIsNotification(bool on);

    // Applies the stored sound switch once, so the controller follows it from the first page on.
    void Start() override;
};
