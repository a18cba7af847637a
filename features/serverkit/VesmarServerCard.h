// VesmarServerCard: a server window's card frame drawn in the product look; paired with the one
// reply button inside it, a press anywhere on the card presses that button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ResizePic.h"

class VesmarServerButton;

class VesmarServerCard : public Game::UI::Controls::ResizePic {
public:
    // Variant 0 is always drawn; variant 1 only shows while its pair is under the pointer or held.
    VesmarServerCard(const std::vector<std::u16string>& words, std::int32_t variant);

    // Pairs the card with its button; a paired card no longer moves its window.
    void Pair(const std::shared_ptr<VesmarServerButton>& button);
    std::shared_ptr<VesmarServerButton> get_PairedButton() const { return paired_.lock(); }
    bool get_IsPaired() const { return get_PairedButton() != nullptr; }
    // The card or its button is under the pointer; never for an unpaired card.
    bool get_IsLit() const;
    // The card was pressed and still holds the pointer with the left button down, or its button is
    // held; never for an unpaired card.
    bool get_IsPressed() const;

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    const std::int32_t Variant;
    // The snapshot harness draws the card lit.
    bool ForceLit = false;

private:
    bool UnderPointer() const;

    std::weak_ptr<VesmarServerButton> paired_;
    bool pressed_ = false;
};
