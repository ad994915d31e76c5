#include "platform/tween/TweenManager.hpp"

void TweenManager::Update() {}
void TweenManager::OnObjectDestroyed(GameObject&) {}
