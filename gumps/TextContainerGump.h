// TextContainerGump: a window with an overhead-text renderer of its own, so that the texts of
// objects shown inside it are drawn over the window instead of over the world.
#pragma once

#include <cstdint>

#include "game/TextRenderer.h"
#include "gumps/Gump.h"

class TextContainerGump : public Game::UI::Gumps::Gump {
public:
    TextContainerGump(::World& world, std::uint32_t localSerial, std::uint32_t serverSerial);

    // The children only while visible; the texts' command always, their positions relative to
    // the window.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    TextRenderer& get_TextRenderer() { return textRenderer_; }

private:
    TextRenderer textRenderer_;
};
