#include "frontend/PageManager.hpp"

#include "frontend/PageBase.hpp"

void PageManager::ShowPage(PageBase& page, bool hidePrevius) {
    if (hidePrevius && Instance) {
        if (Instance->CurrentPage) Instance->CurrentPage->HidePage();
        Instance->CurrentPage = &page;
    }
    page.ShowPage();
}
