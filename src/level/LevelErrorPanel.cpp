/*
 * Shows a load failure with its first line in red and the rest in plain style, then ends the run
 * with exit status 1 after a real-time delay.
 */
#include "level/LevelErrorPanel.hpp"

#include "platform/app/Application.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/ui/Text.hpp"

void LevelErrorPanel::RemapReferences(CloneMap& map) { map.Remap(message); }

void LevelErrorPanel::Show(const std::string& text) {
    if (message)
        message->text = "<color=#FF6B6BFF>" + text.substr(0, text.find('\n')) + "</color>" +
                        (text.find('\n') == std::string::npos ? "" : text.substr(text.find('\n')));
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    // A second Show drops the earlier count-down, so the newer text gets its full showSeconds.
    StopAllCoroutines();
    StartCoroutine(LeaveAfterShowing());
}

Task LevelErrorPanel::LeaveAfterShowing() {
    // Real time: the game may be paused or slowed when loading fails.
    co_await WaitForSecondsRealtime(showSeconds);
    Application::Quit(1);
}
