// NullVoice: no voice chat until it lands; no button is taken.
#pragma once

#include "features/IVoice.h"

class NullVoice : public IVoice {
public:
    bool OnMouseButton(int /*button*/, bool /*pressed*/) override { return false; }
    void ReleasePushToTalk() override {}
};
