/*
 * Closes the question first, then shows the rating popup or a thank-you, skipping either when it
 * is not set.
 */
#include "frontend/PopupRateUs2.hpp"

#include "frontend/PageManager.hpp"
#include "frontend/PopupRateUs.hpp"
#include "frontend/PopupThanks.hpp"

void PopupRateUs2::OnButtonYesClick() {
    Close();
    if (RateUs) PageManager::ShowPage(*RateUs, false);
}

void PopupRateUs2::OnButtonNoClick() {
    Close();
    if (Thanks) Thanks->Show("Thanks for telling us.\nWe keep making Starcoop better.");
}
