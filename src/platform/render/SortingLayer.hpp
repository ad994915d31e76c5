#pragma once

#include <string>
#include <string_view>
#include <vector>

// The named sorting layers, drawn in this order (a layer's value is its place
// in the list): "Background", "Default", "Enemy", "Player", "Effect", "UI".
// Within a layer, draws go by their order in layer.
class SortingLayer {
public:
    static constexpr int Background = 0;
    static constexpr int Default = 1;
    static constexpr int Enemy = 2;
    static constexpr int Player = 3;
    static constexpr int Effect = 4;
    static constexpr int UI = 5;

    static const std::vector<std::string>& layers();
    // The layer's value; an unknown name logs and gives Default.
    static int NameToID(std::string_view name);
    // The layer's name; an unknown value gives "Default".
    static const std::string& IDToName(int id);
};
