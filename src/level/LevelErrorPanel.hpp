#pragma once

#include <string>

#include "platform/core/Component.hpp"

class Text;

// Shows the player why a level could not be loaded, then leaves the run: the
// message names the level and every FILE:LINE problem. Until the front end can
// take the player back to the map, leaving means ending the run with a failure
// status after `showSeconds` of real time.
class LevelErrorPanel : public Cloneable<LevelErrorPanel> {
public:
    Text* message = nullptr;
    float showSeconds = 5;

    void RemapReferences(CloneMap& map) override;
    // Shows `text` (activating the panel) and starts the count-down to leaving.
    void Show(const std::string& text);

private:
    Task LeaveAfterShowing();
};
