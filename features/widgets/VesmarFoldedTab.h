// VesmarFoldedTab: the small tab that stands for a folded window, with a "+" button that unfolds it
// and a grip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/controls/VesmarPalette.h"

class EldmoorBatcher2D;

namespace Game::UI::Controls {
class Label;
class VesmarBarButton;
} // namespace Game::UI::Controls

class VesmarFoldedTab : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t TabHeight = 33;
    static constexpr std::uint16_t CaptionHue = Game::UI::Controls::VesmarPalette::Heading;

    // The grip's rows of gold dots over its height.
    class GripDots : public Game::UI::Controls::Control {
    public:
        GripDots(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    };

    // The button reports `buttonId` to the tab's parent; an empty tooltip gives none. The parts join
    // the tab once it is in shared ownership.
    static std::shared_ptr<VesmarFoldedTab> Create(std::int32_t buttonId, const std::u16string& caption,
                                                   const std::u16string& tooltip);

    // Pairs of 2 x 2 gold dots, 4 pixels apart, down the height.
    static void DrawGrip(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t height,
                         float depth);

    std::shared_ptr<Game::UI::Controls::Label> Caption;
    std::shared_ptr<Game::UI::Controls::VesmarBarButton> Button;
    std::shared_ptr<GripDots> Grip;

private:
    VesmarFoldedTab();
};
