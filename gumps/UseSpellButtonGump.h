// UseSpellButtonGump: a floating, anchorable button with one spell's icon that casts the spell; with
// Ctrl + Alt and fast assignment on, a click makes a cast macro for it instead.
#pragma once

#include <cstdint>
#include <memory>

#include "game/SpellDefinition.h"
#include "game/ITextureCaches.h"
#include "gumps/AnchorableGump.h"
#include "platform/Vector3.h"

namespace Game::UI::Controls {
class GumpPic;
}

class MacroManager;

class UseSpellButtonGump : public AnchorableGump {
public:
    static constexpr std::uint16_t EditMarkArt = 4230;
    static constexpr std::uint16_t EditMarkHoverHue = 34;
    static constexpr std::uint16_t ActiveHue = 38;
    // A press that moved this far in either direction is a drag, not a click.
    static constexpr std::int32_t DragThreshold = 5;
    static constexpr std::int32_t CellSize = 44;

    explicit UseSpellButtonGump(::World& world);

    // The spell the button casts; set it before BuildGump.
    SpellDefinition Spell;

    void BuildGump();
    bool get_ShowEdit() const;
    // The spell's 1-based index within its school.
    std::int32_t GetSpellsId() const;
    // The tooltip's text number of a spell; 0 gives no tooltip.
    static std::int32_t GetSpellTooltip(std::int32_t number);
    const std::shared_ptr<Game::UI::Controls::GumpPic>& get_Icon() const { return icon_; }
    // Queues a fast-macro mark of interface art at its place, looked up again when drawn.
    static void QueueEditMark(IUIRenderLists& lists, ITextureCaches& textures, std::uint16_t art, float left,
                              float top, Platform::Vector3 hue, float depth);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    GumpType get_GumpType() const override { return GumpType::UseSpellButton; }
    void Save(pugi::xml_node& element) const override;
    // A missing or non-numeric "id" throws; the reader logs it and goes on.
    void Restore(const pugi::xml_node& element) override;

private:
    std::shared_ptr<Game::UI::Controls::GumpPic> icon_;
};
