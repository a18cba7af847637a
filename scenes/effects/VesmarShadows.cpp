// VesmarShadows: the object shadows queued during a frame, drawn in one stencilled pass.
#include "scenes/effects/VesmarShadows.h"

#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"

// Collects object shadows while the scene is walked and later draws them together, under a stencil
// state that lets a pixel be darkened once. A frame runs Begin, then Add for the shadows, then
// Draw; with Immediate set, Add draws straight away and leaves the queue alone. The queue's
// storage outlives the frame and count_ alone tells which entries are valid.
const Platform::DepthStencilState& VesmarShadows::ShadowStencil() {
    static const Platform::DepthStencilState stencil = [] {
        Platform::DepthStencilState s;
        s.depthBufferEnable = true;
        s.depthBufferWriteEnable = false;
        s.depthBufferFunction = Platform::CompareFunction::LessEqual;
        s.stencilEnable = true;
        s.stencilFunction = Platform::CompareFunction::NotEqual;
        s.referenceStencil = 1;
        s.stencilPass = Platform::StencilOperation::Replace;
        s.stencilFail = Platform::StencilOperation::Keep;
        s.stencilDepthBufferFail = Platform::StencilOperation::Keep;
        return s;
    }();
    return stencil;
}

void VesmarShadows::Begin() {
    // Entries that were queued but not drawn still hold texture pointers, which must not linger in
    // the reused storage.
    for (int32_t i = 0; i < count_; ++i) {
        queue_[static_cast<size_t>(i)].texture = nullptr;
    }
    count_ = 0;
    added_ = 0;
}

void VesmarShadows::Add(EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                        const Platform::Rectangle& region, bool mirrored, Platform::Vector2 position,
                        float depth, float reach) {
    ++added_;
    if (Immediate) {
        batcher.DrawShadow(texture, region, mirrored, position, depth, reach);
        return;
    }
    if (static_cast<size_t>(count_) == queue_.size()) {
        // Doubling works because the queue starts at InitialCapacity and does not shrink.
        queue_.resize(queue_.size() * 2);
    }
    // Only the texture's address is kept, so the texture must live until Draw.
    queue_[static_cast<size_t>(count_)] = {&texture, position, region, mirrored, depth, reach};
    ++count_;
}

void VesmarShadows::Draw(EldmoorBatcher2D& batcher) {
    if (count_ == 0) {
        return;
    }
    batcher.SetStencil(&ShadowStencil());
    for (int32_t i = 0; i < count_; ++i) {
        Entry& e = queue_[static_cast<size_t>(i)];
        batcher.DrawShadow(*e.texture, e.region, e.mirrored, e.position, e.depth, e.reach);
        e.texture = nullptr;
    }
    batcher.SetStencil(nullptr);
    count_ = 0;
}
