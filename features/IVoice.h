// IVoice: voice chat's push-to-talk, as the event filter reaches it.
#pragma once

class IVoice {
public:
    virtual ~IVoice() = default;

    // True when the button is bound to push-to-talk and voice took it.
    virtual bool OnMouseButton(int button, bool pressed) = 0;
    // Clears the held push-to-talk (the window lost the focus).
    virtual void ReleasePushToTalk() = 0;
};
