#pragma once

#include <functional>

#include "frontend/PageBase.hpp"

class Text;

// The resume count-down after a pause: 3, 2, 1 over 3 s of real time, each
// number pulsing in, with a tick per number; then the popup fades out and the
// callback runs.
class PopupCounDown : public Cloneable<PopupCounDown, PageBase> {
public:
    static constexpr float kFadeTime = 0.2f;
    static constexpr int kFrom = 3;

    ::CanvasGroup* Canvas = nullptr;
    Text* TxtCountdown = nullptr;

    void RemapReferences(CloneMap& map) override;
    void StartCountDown(std::function<void()> callBack);
    // The number shown now (0 when idle).
    int count() const { return count_; }

private:
    int count_ = 0;
};
