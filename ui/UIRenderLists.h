// UIRenderLists: a set of interface render lists that controls fill and that is drawn at once.
#pragma once

#include "game/RenderLists.h"
#include "ui/IUIRenderLists.h"

class UIRenderLists final : public IUIRenderLists {
public:
    void AddGumpWithAtlas(Command command) override { lists_.AddGumpWithAtlas(std::move(command)); }
    void AddGumpNoAtlas(Command command) override { lists_.AddGumpNoAtlas(std::move(command)); }
    void AddText(RenderedText* text, std::int32_t x, std::int32_t y, float depth, float alpha,
                 std::uint16_t hue) override {
        lists_.AddText(text, x, y, depth, alpha, hue);
    }

    void Clear() { lists_.Clear(); }
    // The atlas list, then the other; interface sets draw with maximum Z 127.
    std::int32_t Draw(EldmoorBatcher2D& batcher) { return lists_.DrawRenderLists(batcher, 127); }
    RenderLists& get_Lists() { return lists_; }

private:
    RenderLists lists_;
};
