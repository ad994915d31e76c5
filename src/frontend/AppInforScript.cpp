/*
 * Switches the picture on before the base page shows and off after the base page's hide has run,
 * and only then requests the ad.
 */
#include "frontend/AppInforScript.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "services/API.hpp"

void AppInforScript::RemapReferences(CloneMap& map) {
    PopupPage::RemapReferences(map);
    map.Remap(Image);
    map.Remap(Credits);
}

void AppInforScript::ShowPage() {
    if (Image) Image->SetActive(true);
    PopupPage::ShowPage();
}

void AppInforScript::HidePage() {
    PopupPage::HidePage();
    if (Image) Image->SetActive(false);
    API::ShowFullWithX1();
}
