// AnchorableGump: a small window that snaps to others of its kind into a group that moves, raises
// and closes as one, with a lock icon under Alt to leave the group.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gumps/Gump.h"
#include "platform/Rectangle.h"
#include "ui/IAnchorable.h"

class AnchorableGump : public Game::UI::Gumps::Gump, public IAnchorable {
public:
    static constexpr std::uint32_t LockGraphic = 0x082C;
    // The lock's tint while the mouse is over the window.
    static constexpr std::uint16_t LockHoverHue = 35;
    static constexpr std::uint32_t PreviewColor = 0xFFC0C0C0;

    explicit AnchorableGump(::World& world, std::uint32_t localSerial = 0, std::uint32_t serverSerial = 0)
        : Gump(world, localSerial, serverSerial) {}

    // The window this one snaps to when released now.
    std::weak_ptr<AnchorableGump> DropCandidate;
    std::int32_t PreviousX = 0;
    std::int32_t PreviousY = 0;
    // 1 macro, skill and spell buttons, 2 health bars.
    std::int32_t AnchorKind = 0;
    std::int32_t CellsWide = 1;
    std::int32_t CellsHigh = 1;

    // ---- IAnchorable ----
    std::int32_t get_AnchorType() const override { return AnchorKind; }
    std::int32_t get_GroupMatrixWidth() const override { return groupMatrixWidth_; }
    virtual void set_GroupMatrixWidth(std::int32_t value) { groupMatrixWidth_ = value; }
    std::int32_t get_GroupMatrixHeight() const override { return groupMatrixHeight_; }
    virtual void set_GroupMatrixHeight(std::int32_t value) { groupMatrixHeight_ = value; }
    std::int32_t get_WidthMultiplier() const override { return CellsWide; }
    std::int32_t get_HeightMultiplier() const override { return CellsHigh; }

    // Alt is held and the window belongs to a group.
    bool get_ShowLock() const;
    // The profile's switch that makes a floating button act on one click instead of two.
    static bool ActsOnOneClick();
    // Snaps to the drop candidate and joins (or starts) its group.
    void Attache();

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void OnMove(std::int32_t x, std::int32_t y) override;
    void CloseWithRightClick() override;
    // Leaves the group first; a group of two ends.
    void Dispose() override;

protected:
    // A floating button of kind 1 (macro, skill and spell buttons), `cellsWide` cells of `cell` pixels.
    void SetUpButton(std::int32_t cellsWide, std::int32_t cell);

private:
    // The lock art's rectangle in window coordinates; none when the art is missing.
    std::optional<Platform::Rectangle> LockBounds() const;
    std::shared_ptr<AnchorableGump> Self();

    std::int32_t groupMatrixWidth_ = 0;
    std::int32_t groupMatrixHeight_ = 0;
};
