#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"

class GameObject;
class RectTransform;
class SkeletonAnimation;
class SkeletonData;
class Text;

// The loading screen that opens every level: an animated figure, a progress
// bar that fills one step per frame, a random tip, then a slide and fade that
// hand over to the caller. It is shown while its object is active; other parts
// of play take an active loading screen to mean that loading is still going on.
// The screen's own object carries its RectTransform and CanvasGroup.
class LoadingManager : public Cloneable<LoadingManager> {
public:
    // Skeletons the animated figure may show; one is drawn at random per loading.
    std::vector<std::shared_ptr<const SkeletonData>> Animations;
    SkeletonAnimation* Ani = nullptr;  // the animated figure
    GameObject* ObjEffect = nullptr;   // the effect shown while the bar fills
    float maxDx = 520;                 // width of the full bar
    float value = 0;                   // current bar width
    RectTransform* imgProgress = nullptr;
    float speed = 20;  // the wait between steps is the frame time over this, so one step a frame
    Text* txtTips = nullptr;
    // Resource holding the tips, one per line.
    std::string tipsResource = "Tut";

    void RemapReferences(CloneMap& map) override;

    // Runs the loading screen; `callBack` is called when it has faded out.
    void RunLoading(std::function<void()> callBack);

    // The tips of a tips text: its lines, trimmed, without blank ones.
    static std::vector<std::string> SplitTips(std::string_view text);

private:
    Task LoadingTask(std::function<void()> callBack);
    void ShowTip();
};
