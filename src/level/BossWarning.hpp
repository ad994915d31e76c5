#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.hpp"

class AudioClip;
class RectTransform;
class Text;

// The banner that announces a boss wave: a striped band folds open across the
// field with an alarm, "WARNING" blinks on it over the boss wave's name, and
// the band folds shut again while the boss flies in. It only shows: the wave
// and the boss keep their own timing. It runs on unscaled time, like the other
// banners, and is its object's only business: the object is hidden between
// two warnings and as soon as the level is left or started again.
class BossWarning : public Cloneable<BossWarning> {
public:
    inline static BossWarning* Instance = nullptr;

    RectTransform* Band = nullptr;     // folds open and shut (its y scale)
    RectTransform* Content = nullptr;  // the texts, scaled down to fit a narrow screen
    Text* Title = nullptr;             // "WARNING", blinking
    Text* Subtitle = nullptr;          // the wave's name, or nothing
    std::shared_ptr<AudioClip> Sound;  // the alarm
    float holdSeconds = 2.7f;          // from the start of the fold open to the start of the fold shut

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;
    // Hides the banner at once when the level is left or starts again.
    void Update() override;

    // Shows the banner with `name` (upper-cased) under the title and sounds the alarm.
    void Show(const std::string& name);
    // Opens the fonts Show measures with (a level with a boss calls it when it loads).
    void Prepare() const;
    bool showing() const;
};
