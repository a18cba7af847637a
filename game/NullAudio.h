// NullAudio: no audio manager until it lands; it never exists.
#pragma once

#include "game/IAudio.h"

class NullAudio : public IAudio {
public:
    void Create() override {}
    bool get_Exists() override { return false; }
    void Initialize() override {}
    void Update() override {}
    void StopMusic() override {}
};
