// ToolOverlayGump: the shared frame of the small tool windows: a translucent box sized to a text in
// one of the built-in sprite fonts, a left double click that switches the window's form, and the
// screen place remembered after every move.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "gumps/Gump.h"
#include "platform/Point.h"
#include "platform/Vector3.h"

namespace Game::UI::Controls {
class AlphaBlendControl;
}

namespace Game::UI::Gumps {

class ToolOverlayGump : public Gump {
public:
    // Drawn after the children at (10, 10) inside the window.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left double click switches the form and is taken; other buttons are not.
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnMove(std::int32_t x, std::int32_t y) override;

    const std::u16string& get_Text() const { return text_; }

protected:
    // Front layer, movable, closed by a right click, in the font of that index.
    ToolOverlayGump(::World& world, std::size_t font, std::int32_t width, std::int32_t height);
    // Adds the translucent fill; the owner's Create calls it once the window is shared.
    void Build();
    // The text, and the window and its fill the text's measured size plus 20 each way.
    void SetText(std::u16string text);

    virtual Platform::Vector3 TextHue() const { return {0, 0, 1}; }
    virtual void SwitchForm() = 0;
    // The window's screen position after a move or a drag.
    virtual void Remember(Platform::Point screen) = 0;

private:
    std::size_t font_;
    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::u16string text_;
};

} // namespace Game::UI::Gumps
