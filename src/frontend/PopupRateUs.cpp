/*
 * Opens the rating page and stores the answer as 1 or 0; a missing entry counts as not rated.
 */
#include "frontend/PopupRateUs.hpp"

#include "platform/io/Browser.hpp"
#include "platform/store/SettingsStore.hpp"

bool PopupRateUs::IsRated() { return SettingsStore::Instance().GetInt(kRatedKey, 0) == 1; }

void PopupRateUs::IsRated(bool rated) { SettingsStore::Instance().SetInt(kRatedKey, rated ? 1 : 0); }

void PopupRateUs::OnButtonRateClick() {
    Browser::Open(RateLink);
    IsRated(true);
    Close();
}
