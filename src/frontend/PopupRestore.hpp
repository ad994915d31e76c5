#pragma once

#include "frontend/PopupPage.hpp"

class Text;

// The confirmation before a profile restore, opened by the settings group's
// restore button. Yes restores from the backup server when a backup address is
// set (ServiceSettings), otherwise from the snapshot file in the profile folder;
// either way the merge never lowers the balance or a bullet level, and a toast
// tells how it went.
class PopupRestore : public Cloneable<PopupRestore, PopupPage> {
public:
    Text* TxtContent = nullptr;  // names where the backup comes from

    void ShowPage() override;
    void OnButtonYesClick();
    void OnButtonNoClick();

    // The restore itself: a web fetch runs as a task on the page manager (it
    // outlives this popup); the local file is merged at once.
    static void Restore();
    // The popup's question for the configured source.
    static const char* Question();
};
