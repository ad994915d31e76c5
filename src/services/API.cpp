#include "services/API.hpp"

#include "services/AdProvider.hpp"
#include "services/admanager.hpp"

void API::ShowFull() { admanager::ShowGenericVideoAd(); }
void API::ShowFullWithX1() { admanager::ShowGenericVideoAd(); }

void API::ShowBanner() {
    if (status != "1") admanager::provider().ShowBanner();
}

void API::HideBanner() {
    if (status != "1") admanager::provider().HideBanner();
}
