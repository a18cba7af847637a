// DepthStencilState: the preset depth-stencil states.
#include "platform/DepthStencilState.h"

namespace Platform {

namespace {
// Both presets are built here from two switches, test and write, with stencilling left off by the
// defaults; each is a function-local static, shared by its callers.
constexpr DepthStencilState Make(bool test, bool write) {
    DepthStencilState s;
    s.depthBufferEnable = test;
    s.depthBufferWriteEnable = write;
    return s;
}
} // namespace

const DepthStencilState& DepthStencilState::Default() {
    static const DepthStencilState state = Make(true, true);
    return state;
}

const DepthStencilState& DepthStencilState::None() {
    static const DepthStencilState state = Make(false, false);
    return state;
}

} // namespace Platform
