/*
 * Schedules the object's destruction once, with the delay set before Start.
 */
#include "player/TimedDestroy.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

void TimedDestroy::Start() {
    Invoke("Destroy", seconds, [this] { scene().Destroy(gameObject()); });
}
