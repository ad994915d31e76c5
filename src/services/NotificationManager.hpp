#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

class GameObject;
class RectTransform;
class Text;

// The in-game toast: a banner that slides down from the top edge with a green
// title over a yellow text, stays two seconds and slides back up. A new toast
// replaces the one on screen at once (there is no queue). It moves on real time,
// so it plays while the game is paused.
class NotificationManager : public Cloneable<NotificationManager> {
public:
    inline static NotificationManager* instance = nullptr;

    static constexpr float kSlideTime = 0.3f;
    static constexpr float kStayTime = 2.0f;

    GameObject* ObjNotification = nullptr;
    RectTransform* TransNotification = nullptr;
    Text* TxtContent = nullptr;

    // Registers the instance and leaves the toast hidden.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Shows one toast; nothing happens without an instance.
    static void ShowNotification(std::string_view title, std::string_view content);
    // The toast's rich text for a title and a content.
    static std::string Format(std::string_view title, std::string_view content);

private:
    void Show(std::string_view title, std::string_view content);
};
