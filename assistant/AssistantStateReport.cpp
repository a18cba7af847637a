// AssistantStateReport: the pacing of the state message.
#include "assistant/AssistantStateReport.h"

// Decides whether to send the state now. Pending survives a lost connection or an interval not yet
// over, so the report goes out on a later call; an unchanged key uses it up without sending.
bool AssistantStateReport::Due(std::int64_t now, bool allowed, bool connected, const std::string& key) {
    if (!allowed) {
        Pending = false;
        return false;
    }
    if (!Pending || !connected || (SentOnce && now >= LastAt && now - LastAt < Interval))
        return false;
    Pending = false;
    if (LastKey == key)
        return false;
    LastKey = key;
    LastAt = now;
    SentOnce = true;
    return true;
}

void AssistantStateReport::Forget() {
    Pending = false;
    SentOnce = false;
    LastKey.reset();
    LastAt = Unset;
}
