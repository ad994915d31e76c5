/*
 * Pages through a list of titles and a matching list of texts. OnEnable shows entry 0 and leaves
 * Index at 1, so each ClickSkip shows the entry at Index and then moves it on.
 */
#include "level/TutorialScript.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

void TutorialScript::Awake() {
    PageBase::Awake();
    if (ButtonSkip) ButtonSkip->onClick.AddListener([this] { ClickSkip(); });
}

void TutorialScript::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(TxtTitle);
    map.Remap(TxtContent);
    map.Remap(ButtonSkip);
}

void TutorialScript::OnEnable() {
    Index = 0;
    ShowEntry(Index);
    Index = 1;
}

void TutorialScript::ClickSkip() {
    // With three titles, two presses show entries 1 and 2 and the third hides the page.
    if (Index >= static_cast<int>(Str1.size())) {
        HidePage();
        return;
    }
    ShowEntry(Index);
    ++Index;
}

void TutorialScript::ShowEntry(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (TxtTitle) TxtTitle->text = i < Str1.size() ? Str1[i] : std::string();
    if (TxtContent) TxtContent->text = i < Str2.size() ? Str2[i] : std::string();
}
