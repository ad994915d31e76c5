#include "frontend/MenuLinks.hpp"

#include "frontend/PageManager.hpp"

// The home page and the shared widgets belong to the page manager's full table;
// a build without the home page has none of them.
#if __has_include("frontend/HomePage.hpp")
#include "frontend/HomePage.hpp"
#include "platform/core/GameObject.hpp"
#define STARCOOP_MENU_TABLE 1
#endif

PageBase* MenuLinks::HomePage() {
#ifdef STARCOOP_MENU_TABLE
    return PageManager::Instance ? PageManager::Instance->HomePage : nullptr;
#else
    return nullptr;
#endif
}

void MenuLinks::ShowTopCoinAndParticles() {
#ifdef STARCOOP_MENU_TABLE
    PageManager* pm = PageManager::Instance;
    if (!pm) return;
    if (pm->TopCoin) pm->TopCoin->SetActive(true);
    if (pm->ParticleThienThach) pm->ParticleThienThach->SetActive(true);
#endif
}
