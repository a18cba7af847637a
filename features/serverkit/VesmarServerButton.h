// VesmarServerButton: a server window's button drawn in the product look: a face, a face with a
// diamond, a tab, a check box or a fold button.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/Button.h"

class RenderedText;

class VesmarServerButton : public Game::UI::Controls::Button {
public:
    // The layout form of the base; `look` is 4..14.
    VesmarServerButton(const std::vector<std::u16string>& words, std::int32_t look);

    // A reply button (action 1) of a face look: the one a card can be pressed through.
    bool get_IsKitReplyButton() const;

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    const std::int32_t Look;
    // Fold buttons (looks 13 and 14) show "+" while folded.
    bool Folded = false;

private:
    // The fold sign plain and hot; none for the other looks.
    std::array<RenderedText*, 2> sign_{};
};
