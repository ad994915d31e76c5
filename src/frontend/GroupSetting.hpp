#pragma once

#include <functional>

#include "platform/core/Component.hpp"

class Button;
class GameObject;
class GameSetting;
class Image;
class PopupRestore;
class RectTransform;

// The settings fold-out under the gear: the sound, notification and restore
// buttons slide out of the gear while it turns a quarter, and back in. A press
// while the group moves is ignored, so a quick double press leaves one state.
class GroupSetting : public Cloneable<GroupSetting> {
public:
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kFoldedY = 50;
    static constexpr float kOpenY[3] = {-55, -160, -265};

    RectTransform* SettingIconTrans = nullptr;  // the gear
    Button* ButtonSound = nullptr;
    Button* ButtonVibration = nullptr;  // the notification switch
    Button* ButtonRestore = nullptr;
    GameObject* Group = nullptr;  // the three buttons' container
    Image* ImgSoundButton = nullptr;
    Image* ImgNotifactionButton = nullptr;
    ::GameSetting* GameSetting = nullptr;    // the switches' on and off icons
    ::PopupRestore* PopupRestore = nullptr;  // the restore's confirmation
    bool isRun = false;

    GroupSetting() = default;
    GroupSetting(const GroupSetting&) = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    void ShowSetting();
    void HideSetting();
    // The sound button switches sound, then clicks (no click when sound goes off).
    void OnButtonSoundClick();
    // The notification button clicks, then switches.
    void OnButtonNotificationClick();
    // The restore button clicks and asks for confirmation (PopupRestore).
    void OnButtonRestoreClick();

private:
    void RefreshIcons();
    void MoveButtons(const float (&y)[3], std::function<void()> done);

    int generation_ = 0;
    inline static int generations_ = 0;
    inline static GroupSetting* live_ = nullptr;
};
