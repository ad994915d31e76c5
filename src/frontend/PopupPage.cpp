/*
 * Ties a popup's back-key entry to its visibility, so overrides of ShowPage or HidePage need to
 * call these versions.
 */
#include "frontend/PopupPage.hpp"

#include "frontend/BackButtonController.hpp"
#include "platform/core/CloneMap.hpp"

void PopupPage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Back);
}

void PopupPage::ShowPage() {
    BackButtonController::AddBack(Back);
    PageBase::ShowPage();
}

void PopupPage::HidePage() {
    BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
}
