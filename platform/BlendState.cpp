// BlendState: the preset blend states.
#include "platform/BlendState.h"

namespace Platform {

// Builds each preset on its first call as a function-local static and returns the same object
// afterwards, so callers may keep the reference; colour and alpha share one pair of factors in
// each.
const BlendState& BlendState::AlphaBlend() {
    static const BlendState state = Make(Blend::One, Blend::InverseSourceAlpha);
    return state;
}

const BlendState& BlendState::Additive() {
    static const BlendState state = Make(Blend::SourceAlpha, Blend::One);
    return state;
}

const BlendState& BlendState::NonPremultiplied() {
    static const BlendState state = Make(Blend::SourceAlpha, Blend::InverseSourceAlpha);
    return state;
}

const BlendState& BlendState::Opaque() {
    static const BlendState state = Make(Blend::One, Blend::Zero);
    return state;
}

} // namespace Platform
