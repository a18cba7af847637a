// CounterBarGump: a resizable grid of square cells, each counting how many items of one graphic
// (and optionally one hue) the player carries; items dropped on the bar make cells, cells are
// dragged to reorder them, used from the bar or by slot number, and the bar locks without border.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "gumps/ResizableGump.h"

namespace Game::UI::Controls {
class AlphaBlendControl;
class ContextMenuControl;
class Label;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class CounterBarGump : public ResizableGump {
public:
    static constexpr std::int32_t MinimumCellSize = 30;
    static constexpr std::int32_t MaximumCellSize = 80;
    static constexpr std::int32_t DefaultCellSize = 40;
    static constexpr std::uint16_t HelpHue = 50;
    static constexpr std::uint16_t MessageHue = 946;

    class CellBox;

    // One cell: the item's picture with its amount, counted ten times a second, a flash when the
    // amount changes and a frame that warns when it runs low.
    class CounterItem : public Controls::Control {
    public:
        static constexpr std::uint32_t RefreshInterval = 100;
        static constexpr std::uint32_t FlashTime = 5000;
        static constexpr std::uint16_t GainHue = 1165;
        static constexpr std::uint16_t LossHue = 1166;
        static constexpr std::uint8_t BackpackLayer = 21;

        // The picture of the counted item and its amount label.
        class ImageWithText : public Controls::Control {
        public:
            static constexpr std::uint16_t LabelHue = 53;

            static std::shared_ptr<ImageWithText> Create(::World& world);
            explicit ImageWithText(::World& world);
            // Graphic 0 clears the picture.
            void ChangeGraphic(std::uint16_t graphic, std::uint16_t hue);
            bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                  float& depth) override;
            void Update() override;

            std::uint16_t get_Graphic() const { return graphic_; }
            std::uint16_t get_Hue() const { return hue_; }
            const std::shared_ptr<Controls::Label>& get_Label() const { return label_; }

        private:
            ::World& world_;
            std::uint16_t graphic_ = 0;
            std::uint16_t hue_ = 0;
            bool partial_ = false;
            std::shared_ptr<Controls::Label> label_;
        };

        // packedHue is (hue << 16) | 1 for a cell that compares hues, 0 for one that does not.
        static std::shared_ptr<CounterItem> Create(const std::shared_ptr<CounterBarGump>& owner,
                                                   std::uint16_t graphic, std::uint32_t packedHue,
                                                   std::int32_t compareTo);
        CounterItem(const std::shared_ptr<CounterBarGump>& owner, std::int32_t compareTo);

        void SetGraphic(std::uint16_t graphic, std::uint32_t packedHue);
        void ConfigureContextMenu();
        void ToggleIgnoreHue();
        void CompareToSelected();
        void CompareToDialogClosed(const std::u16string& text);
        void RemoveItem();
        // Double-clicks the first item the player carries of the cell's graphic (and hue).
        void Use();
        void FinalizeDragDrop(const std::shared_ptr<Controls::Control>& dragWindow,
                              const std::vector<std::shared_ptr<Controls::Control>>& controlsUnderMouse);
        void UpdateOnChangeAnimation(std::int32_t oldAmount);
        std::u16string CalculateDisplayAmountText() const;
        std::u16string CalculateAmountPrefix(std::int32_t difference) const;

        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        void Update() override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        void OnMouseOver(std::int32_t x, std::int32_t y) override;
        void OnMouseExit(std::int32_t x, std::int32_t y) override;
        bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        void OnDragBegin(std::int32_t x, std::int32_t y) override;
        void OnDragEnd(std::int32_t x, std::int32_t y) override;

        std::uint16_t get_Graphic() const { return graphic_; }
        std::optional<std::uint16_t> get_Hue() const { return hue_; }
        std::int32_t get_CompareTo() const { return compareTo_; }
        std::int32_t get_Amount() const { return amount_; }
        // For the tests of the texts: the amount as if just counted.
        void set_Amount(std::int32_t amount) { amount_ = amount; }
        std::shared_ptr<CounterBarGump> get_Owner() const { return owner_.lock(); }
        const std::shared_ptr<ImageWithText>& get_Picture() const { return picture_; }
        const std::shared_ptr<Controls::AlphaBlendControl>& get_Highlight() const { return highlight_; }
        // The colour the frame is drawn in this frame.
        std::uint32_t FrameColour() const;

    private:
        bool OwnerEditable() const;
        void OpenCompareToDialog(std::int32_t height, const std::u16string& caption,
                                 const std::u16string& text);

        std::weak_ptr<CounterBarGump> owner_;
        ::World& world_;
        std::shared_ptr<ImageWithText> picture_;
        std::shared_ptr<Controls::AlphaBlendControl> highlight_;
        std::int32_t amount_ = 0;
        std::uint32_t changeTime_ = 0;
        std::uint32_t nextRefresh_ = 0;
        std::int32_t compareTo_ = 0;
        std::uint16_t graphic_ = 0;
        std::optional<std::uint16_t> hue_;
    };

    // The window that carries a cell while it is dragged to another place.
    class DraggableGump : public Gump {
    public:
        explicit DraggableGump(::World& world);
        void OnDragBegin(std::int32_t x, std::int32_t y) override;
        void OnDragEnd(std::int32_t x, std::int32_t y) override;
    };

    // The bar, built at (0, 0) with the cell size; the open-windows file makes one and restores it.
    static std::shared_ptr<CounterBarGump> Create(::World& world);

    std::int32_t CellSize = DefaultCellSize;

    GumpType get_GumpType() const override { return GumpType::CounterBar; }
    void BuildGump();
    void SetCellSize(std::int32_t size);
    void SnapToGrid();
    void SetupLayout();
    void AddPlaceholder();
    // A new cell at the end of the box.
    std::shared_ptr<CounterItem> AddCell(std::uint16_t graphic, std::uint32_t packedHue,
                                         std::int32_t compareTo);
    void ToggleReadOnly();
    // Uses the cell of the 1-based slot number the text gives.
    void UseSlot(const std::u16string& text);
    // The bar's own entries ("Add" and the read-only toggle) appended to a menu.
    void AddMenuEntries(Controls::ContextMenuControl& menu);
    void ConfigureContextMenu();

    // Editable exactly while the border shows.
    bool get_IsReadOnly() const;
    // The cells that are not disposed, in slot order.
    std::vector<std::shared_ptr<CounterItem>> get_Cells() const;
    const std::shared_ptr<CellBox>& get_Box() const { return box_; }
    const std::shared_ptr<Controls::Label>& get_HelpLabel() const { return help_; }

    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;

    void OnResize() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnDragBegin(std::int32_t x, std::int32_t y) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;

protected:
    explicit CounterBarGump(::World& world);

private:
    // The cell under the mouse inside this bar; none elsewhere.
    std::shared_ptr<CounterItem> CellUnderMouse() const;
    // Sets the size at once (clamped to the minimum) and lays the frame out.
    void ApplySize(std::int32_t width, std::int32_t height);

    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::shared_ptr<CellBox> box_;
    std::shared_ptr<Controls::Label> help_;
    bool built_ = false;
};

// The cells' box, clipped to the bar's inner area.
class CounterBarGump::CellBox : public Controls::Control {
public:
    CellBox();
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Gumps
