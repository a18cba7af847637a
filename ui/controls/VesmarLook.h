// VesmarLook: the rules the product controls share: the hover test and the captions in the game
// font.
#pragma once

#include <cstdint>
#include <string_view>

class EldmoorBatcher2D;
class RenderedText;

namespace Game::UI::Controls {

class Control;

class VesmarLook {
public:
    // The control is the one under the pointer (and enabled, for those that honour the flag).
    static bool Hovered(const Control& control, bool honoursEnabled);
    // Font 1, Unicode, cell 30; bordered gives the black border. The caller destroys it.
    // A maxWidth above 0 wraps the caption onto more lines.
    static RenderedText* Caption(std::u16string_view text, std::uint16_t hue, bool bordered = true,
                                 std::int32_t maxWidth = 0);
    // Destroys the caption when there is one and clears the pointer.
    static void Destroy(RenderedText*& caption);
    // The whole caption, its own hue, at scale 1; nothing for none.
    static void Draw(RenderedText* caption, EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y,
                     float depth, float alpha);
    static std::int32_t Width(const RenderedText* caption);
    static std::int32_t Height(const RenderedText* caption);
};

} // namespace Game::UI::Controls
