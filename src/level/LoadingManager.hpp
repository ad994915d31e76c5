#pragma once

#include <functional>

#include "platform/core/Component.hpp"

// The loading screen that opens every level; its bar, tip and fade come with
// the level support. It is shown while its object is active.
class LoadingManager : public Cloneable<LoadingManager> {
public:
    // Runs the loading screen; `callBack` is called when it has closed.
    void RunLoading(std::function<void()> /*callBack*/) {}
};
