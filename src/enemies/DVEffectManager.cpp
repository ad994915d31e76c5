/*
 * Recycles effect objects through sibling order alone, with no list of its own. InitEff takes an
 * inactive child from the front or instantiates a new one, moves it to the end and starts
 * HideAfter, which a second later deactivates it and returns it to the front.
 */
#include "enemies/DVEffectManager.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/ParticleSystem.hpp"

void DVEffectManager::Start() { Instance = this; }

void DVEffectManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DVEffectManager::InitEff(const GameObject& prEff, Vector3 pos, Color color) {
    // The last inactive child before the first active one is free.
    GameObject* effect = nullptr;
    for (Transform* child : transform().children()) {
        if (child->gameObject().activeSelf()) break;
        effect = &child->gameObject();
    }
    if (!effect) {
        effect = &scene().Instantiate(prEff, &gameObject());
        effect->name = prEff.name;
    }
    effect->transform().SetAsLastSibling();
    if (auto* particles = effect->GetComponent<ParticleSystem>())
        particles->startColor = {color.r, color.g, color.b, 1};
    effect->SetActive(true);
    effect->transform().SetPosition(pos);
    StartCoroutine(HideAfter(effect));
}

Task DVEffectManager::HideAfter(GameObject* effect) {
    co_await WaitForSeconds(1);
    effect->SetActive(false);
    // Keeps finished effects ahead of running ones, because the scan in InitEff stops at the first
    // active child.
    effect->transform().SetAsFirstSibling();
    co_return;
}
