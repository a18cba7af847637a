// SamplerState: the preset sampler states.
#include "platform/SamplerState.h"

namespace Platform {

namespace {
// Builds each preset by giving one address mode to all three axes. A preset is a function-local
// static, constructed on its first call and then handed out by const reference, so its callers
// share one object.
constexpr SamplerState Make(TextureFilter filter, TextureAddressMode address) {
    return SamplerState{filter, address, address, address};
}
} // namespace

const SamplerState& SamplerState::PointClamp() {
    static const SamplerState state = Make(TextureFilter::Point, TextureAddressMode::Clamp);
    return state;
}

const SamplerState& SamplerState::LinearClamp() {
    static const SamplerState state = Make(TextureFilter::Linear, TextureAddressMode::Clamp);
    return state;
}

const SamplerState& SamplerState::LinearWrap() {
    static const SamplerState state = Make(TextureFilter::Linear, TextureAddressMode::Wrap);
    return state;
}

} // namespace Platform
