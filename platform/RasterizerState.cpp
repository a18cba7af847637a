// RasterizerState: the preset rasterizer states.
#include "platform/RasterizerState.h"

namespace Platform {

namespace {
// Makes the preset states from a default RasterizerState with just the cull mode changed. Each
// accessor builds its static on the first call and returns the same object from then on, so the
// reference may be kept.
constexpr RasterizerState Make(CullMode cull) {
    RasterizerState s;
    s.cullMode = cull;
    return s;
}
} // namespace

const RasterizerState& RasterizerState::CullNone() {
    static const RasterizerState state = Make(CullMode::None);
    return state;
}

const RasterizerState& RasterizerState::CullClockwise() {
    static const RasterizerState state = Make(CullMode::CullClockwiseFace);
    return state;
}

const RasterizerState& RasterizerState::CullCounterClockwise() {
    static const RasterizerState state = Make(CullMode::CullCounterClockwiseFace);
    return state;
}

} // namespace Platform
