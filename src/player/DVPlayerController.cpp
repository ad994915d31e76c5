#include "player/DVPlayerController.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "player/DVRocket.hpp"

DVRocket* DVPlayerController::InstanceRocket() {
    DVRocket* tpl = goRocket ? goRocket->GetComponent<DVRocket>() : nullptr;
    if (!tpl) {
        Debug::LogError("DVPlayerController: no rocket template (goRocket with a DVRocket)");
        return nullptr;
    }
    DVRocket& rocket = tpl->Spawn();
    rocket.transform().localScale = {1, 1, 1};
    return &rocket;
}
