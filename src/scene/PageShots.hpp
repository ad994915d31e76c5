#pragma once

#include <string>
#include <string_view>
#include <vector>

class Scene;

// The pages and popups that `--page NAME` can draw, by name. Each entry opens
// its page on the game scene as a player would, once the first frame has run
// (the home page is then current).
struct PageShot {
    const char* name;
    void (*open)(Scene& scene);
    // Game seconds drawn after opening when --at is not given (a paused game's
    // clock stands still, so screens over a pause take a tiny figure).
    double at = 1.0;
};

const std::vector<PageShot>& PageShots();
// The entry of `name`, or nullptr.
const PageShot* FindPageShot(std::string_view name);
// "home, settings, ..." for messages.
std::string PageShotNames();
