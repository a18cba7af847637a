// PaperDollGump: one mobile dressed as a figure with its equipment slots, name and title, the profile,
// party and virtues buttons and, on the player's own, the menu column and the fold button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gumps/TextContainerGump.h"
#include "gumps/controls/ItemGump.h"
#include "ui/IFoldableWindow.h"
#include "ui/controls/VesmarPalette.h"

class Item;

namespace Game::UI::Controls {
class Label;
class PaperDollInteractable;
class VesmarBarButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class IWindowParts;

class PaperDollGump : public TextContainerGump, public IFoldableWindow {
public:
    // One layer's square beside the figure: the worn item fitted in, or the layer's name as tooltip.
    class EquipmentSlot : public Controls::Control {
    public:
        // The item picture squeezed or centred into the square; the whole square takes the mouse.
        class ItemGumpFixed : public Controls::ItemGump {
        public:
            ItemGumpFixed(PaperDollGump& paperdoll, const Item& item, std::int32_t width, std::int32_t height);

            bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
            bool Contains(std::int32_t x, std::int32_t y) override;

            std::int32_t BoundsX = 0;
            std::int32_t BoundsY = 0;
            std::int32_t BoundsWidth = 0;
            std::int32_t BoundsHeight = 0;
            std::int32_t DrawnWidth = 0;
            std::int32_t DrawnHeight = 0;
            std::int32_t OffsetX = 0;
            std::int32_t OffsetY = 0;

        private:
            PaperDollGump& owner_;
        };

        // With its inset background.
        static std::shared_ptr<EquipmentSlot> Create(std::uint32_t localSerial, std::int32_t x, std::int32_t y,
                                                     std::uint8_t layer, PaperDollGump& paperdoll);
        EquipmentSlot(std::uint32_t localSerial, std::int32_t x, std::int32_t y, std::uint8_t layer,
                      PaperDollGump& paperdoll);

        void Update() override;

        std::uint8_t get_Layer() const { return layer_; }
        const std::shared_ptr<ItemGumpFixed>& get_ItemView() const { return view_; }

    private:
        PaperDollGump& owner_;
        std::uint8_t layer_;
        std::shared_ptr<ItemGumpFixed> view_;
    };

    static constexpr std::uint16_t NameHue = Game::UI::Controls::VesmarPalette::Heading;
    static constexpr std::uint16_t TitleHue = 902;
    static constexpr std::uint32_t QuestsVersion = 0x05000061;
    static constexpr std::int32_t FoldButton = 9;
    static constexpr std::int32_t ProfileButton = 10;
    static constexpr std::int32_t PartyButton = 11;
    static constexpr std::int32_t VirtuesButton = 12;
    static constexpr std::uint32_t VirtuesGump = 461;
    static constexpr std::uint32_t DelayedClickTime = 350;

    // Not built: the creator sets LocalSerial and CanLift, then calls BuildGump.
    PaperDollGump(::World& world, std::shared_ptr<IWindowParts> parts);

    void BuildGump();
    // A missing text counts as empty; a new one rebuilds a paperdoll that shows a mobile.
    void UpdateTitle(const std::u16string& text);
    void UpdateContents() override;
    // 3 the skills button, 4 the war button; none otherwise.
    std::shared_ptr<Controls::Control> TutorialTarget(std::int32_t kind) const;

    // The caption of a menu button in the interface language; empty beyond 8.
    static std::u16string MenuText(std::int32_t index, bool warMode);
    // The width in Unicode font 1; 0 for an empty text or without that font.
    static std::int32_t Measure(const std::u16string& text);

    bool get_IsMinimized() const override { return minimized_; }
    // Takes effect at the next build.
    void set_IsMinimized(bool value) override { minimized_ = value; }
    bool get_IsOwn() const;
    const std::u16string& get_Title() const { return title_; }
    std::int32_t get_MenuWidth() const { return menuWidth_; }
    const std::vector<std::shared_ptr<EquipmentSlot>>& get_Slots() const { return slots_; }
    const std::shared_ptr<Controls::PaperDollInteractable>& get_View() const { return view_; }

    GumpType get_GumpType() const override { return GumpType::PaperDoll; }
    void Save(pugi::xml_node& element) const override;
    // Only the player's own paperdoll comes back (and asks the server for its contents); any other
    // closes.
    void Restore(const pugi::xml_node& element) override;
    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;
    void OnButtonClick(std::int32_t buttonId) override;
    // Remembers the position under the mobile's serial.
    void Dispose() override;

    // The server lets the player move items on this mobile.
    bool CanLift = false;
    // Called at the start of each update, to take what later packets changed.
    std::function<void(PaperDollGump&)> Follow;

private:
    std::shared_ptr<Controls::Label> Line(const std::u16string& text, std::uint16_t hue, std::int32_t x,
                                          std::int32_t y);
    void ExtraButton(std::int32_t id, const std::vector<std::string>& icon, const std::u16string& tooltip,
                     std::int32_t x, std::int32_t y);
    std::shared_ptr<Controls::VesmarBarButton> MenuButton(std::int32_t index);
    void MeasureMenu();
    // Whether an item held on the cursor may go onto this paperdoll.
    bool TakesHeldItems() const;
    void DropPreview();
    void DropOrEquip();
    void ClickItem();
    void StatusButton();
    void RunMenu(std::int32_t index);

    std::shared_ptr<IWindowParts> parts_;
    std::vector<std::shared_ptr<EquipmentSlot>> slots_;
    std::u16string title_;
    std::shared_ptr<Controls::PaperDollInteractable> view_;
    std::shared_ptr<Controls::VesmarBarButton> warButton_;
    std::shared_ptr<Controls::VesmarBarButton> skillsButton_;
    std::int32_t menuWidth_ = 0;
    std::int32_t warButtonX_ = 0;
    bool warMode_ = false;
    bool minimized_ = false;
};

} // namespace Game::UI::Gumps
