#pragma once
#include "platform/input/Input.hpp"
class Autopilot : public InputSource {
public:
    void Poll(InputSnapshot&) override {}
};
