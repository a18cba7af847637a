// VesmarVoiceAvailability: the block of the voice tab.
#include "features/voice/VesmarVoiceAvailability.h"

// The first match wins, so Decide(false, VoiceState::GaveUp, true) gives Unavailable; states such
// as Retrying or Muted block nothing and give None.
VoiceBlock VesmarVoiceAvailability::Decide(bool available, VoiceState state, bool serverOff) {
    if (!available || state == VoiceState::Unavailable)
        return VoiceBlock::Unavailable;
    if (serverOff || state == VoiceState::ServerOff)
        return VoiceBlock::ServerOff;
    if (state == VoiceState::GaveUp)
        return VoiceBlock::GaveUp;
    return VoiceBlock::None;
}
