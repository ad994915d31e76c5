#pragma once

#include <string>
#include <vector>

#include "frontend/PageBase.hpp"

class Button;
class Text;

// The tutorial page of level 1: a title and a text per entry. Shown, it starts
// at the first entry; its skip button pages forward and closes the page after
// the last entry.
class TutorialScript : public Cloneable<TutorialScript, PageBase> {
public:
    std::vector<std::string> Str1;  // titles
    std::vector<std::string> Str2;  // texts, one per title
    Text* TxtTitle = nullptr;
    Text* TxtContent = nullptr;
    int Index = 0;  // the entry the next press shows
    Button* ButtonSkip = nullptr;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(CloneMap& map) override;

    // The skip button: the next entry, or the page closes after the last one.
    void ClickSkip();

private:
    void ShowEntry(int index);
};
