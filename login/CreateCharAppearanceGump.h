// CreateCharAppearanceGump: the first step of character creation: name, sex, hair and beard
// styles, the colour pickers and the dressed preview; and the check of the new character's name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/Gump.h"
#include "ui/controls/ColorPickerBox.h"

class PlayerMobile;

namespace Game::UI::Controls {
class ColorBox;
class Label;
class PaperDollInteractable;
class StbTextBox;
class VesmarCombobox;
class VesmarRadio;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class CharCreationGump;

class CreateCharAppearanceGump : public Gump {
public:
    // Cliloc numbers of a refused name.
    static constexpr std::uint32_t NameTooShort = 3000612;
    static constexpr std::uint32_t NameNotAllowed = 3000611;
    // The reserved words apply from this client version on (5.0.2.0).
    static constexpr std::uint32_t ReservedWordsVersion = 0x05000200;

    static constexpr std::int32_t MaxNameLength = 16;
    static constexpr std::uint8_t SkinLayer = 0;
    static constexpr std::uint8_t ShoesLayer = 3;
    static constexpr std::uint8_t PantsLayer = 4;
    static constexpr std::uint8_t ShirtLayer = 5;
    static constexpr std::uint8_t HairLayer = 11;
    static constexpr std::uint8_t BeardLayer = 16;
    static constexpr std::uint32_t PreviewSerial = 1;
    static constexpr std::uint32_t ItemSerialBase = 0x40000000;
    static constexpr std::uint16_t Shoes = 5904;
    static constexpr std::uint16_t ShoesHue = 900;
    static constexpr std::uint16_t Pants = 5423;
    static constexpr std::uint16_t Skirt = 5425;
    static constexpr std::uint16_t Shirt = 5400;
    static constexpr std::uint16_t NoHue = 65535;
    enum ButtonId : std::int32_t { Male = 0, Female = 1, Human = 2, Back = 5, Next = 6 };

    struct ColorSelectedEventArgs {
        std::uint8_t Layer = 0;
        std::vector<std::uint16_t> Hues;
        std::int32_t SelectedIndex = 0;
        // The hue at the index, NoHue outside the list.
        std::uint16_t SelectedHue() const;
    };

    // A caption over a framed colour box; a click opens a grid of the palette (or the standard hues).
    class CustomColorPicker : public Controls::Control {
    public:
        // The open grid: the picker box over a frame 4 px larger on every side.
        class FramedColorPickerBox : public Controls::Control {
        public:
            static constexpr std::uint32_t Fill = 0xFF1A1107;
            static constexpr std::uint32_t Outline = 0xFF5CA4C9;
            static constexpr std::int32_t Border = 4;

            static std::shared_ptr<FramedColorPickerBox>
            Create(std::int32_t x, std::int32_t y, std::int32_t rows, std::int32_t columns,
                   std::int32_t cellWidth, std::int32_t cellHeight,
                   std::optional<std::vector<std::uint16_t>> hues);

            bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                  float& depth) override;

            std::shared_ptr<Controls::ColorPickerBox> Box;
        };

        static constexpr std::int32_t PanelX = 428;
        static constexpr std::int32_t PanelWidth = 164;
        static constexpr std::int32_t GridY = 106;

        // Made through Create: the children join once the picker is in shared ownership.
        static std::shared_ptr<CustomColorPicker> Create(Control& owner, std::int32_t x, std::int32_t y,
                                                         const std::u16string& caption, std::uint8_t layer,
                                                         std::optional<std::vector<std::uint16_t>> palette);

        std::int32_t CellWidth() const { return 125 / Columns; }
        std::int32_t CellHeight() const { return 280 / Rows; }
        // The hue the picker starts with: the palette's first plus one, else 2.
        std::uint16_t InitialHue() const;
        void SelectCell(std::int32_t index, std::uint16_t hue);
        // Closes an open grid and opens a new one with the last cell selected.
        void OpenGrid();
        // A click at (x, y) in the open grid.
        void PickAt(std::int32_t x, std::int32_t y);
        void CloseGrid();
        void Dispose() override;

        std::uint8_t Layer;
        std::optional<std::vector<std::uint16_t>> Palette;
        std::int32_t Columns = 20;
        std::int32_t Rows = 10;
        std::int32_t CellIndex = 0;
        std::uint16_t Hue = 0;
        std::shared_ptr<Controls::Label> Caption;
        std::shared_ptr<Controls::ColorBox> ColorBox;
        std::shared_ptr<FramedColorPickerBox> Grid;
        Controls::ControlEvent<ColorSelectedEventArgs> ColorSelected;

    private:
        CustomColorPicker(Control& owner, std::uint8_t layer,
                          std::optional<std::vector<std::uint16_t>> palette);
        void Build(std::int32_t x, std::int32_t y, const std::u16string& caption);
        void Pick(std::int32_t index);

        Control& owner_;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CreateCharAppearanceGump> Create(::World& world, CharCreationGump& wizard);

    // 0 when the name passes the game's name verification for the client
    // version (packed, major << 24 | ... | revision), else NameTooShort or
    // NameNotAllowed.
    static std::uint32_t Validate(std::u16string_view name, std::uint32_t clientVersion);

    // The check at Next: true when the name passes both the shard's rule and
    // the verification; otherwise `showMessage` gets the reason in the
    // interface language and the answer is false.
    static bool ValidateCharacter(std::u16string_view name, std::uint32_t clientVersion,
                                  const std::function<void(const std::u16string& message)>& showMessage);

    void SetFemale(bool female);
    // Resets the styles and builds the style choices, the colour pickers and the preview again.
    void HandleGenreChange();
    void SelectStyle(std::uint8_t layer, std::int32_t index);
    void ColorPicker_ColorSelected(const ColorSelectedEventArgs& args);
    // Next: the name to the preview, the rules, then the next step.
    void GoNext();
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<PlayerMobile> Preview;
    std::uint8_t Race = 1;
    bool IsFemale = false;
    // By layer: the picker's cell and the hue; the style's index in its list.
    std::map<std::uint8_t, std::pair<std::int32_t, std::uint16_t>> Colors;
    std::map<std::uint8_t, std::int32_t> Styles;
    std::shared_ptr<Controls::StbTextBox> NameBox;
    std::shared_ptr<Controls::VesmarRadio> MaleRadio;
    std::shared_ptr<Controls::VesmarRadio> FemaleRadio;
    std::shared_ptr<Controls::VesmarCombobox> HairCombo;
    std::shared_ptr<Controls::VesmarCombobox> BeardCombo;
    std::shared_ptr<Controls::Label> HairLabel;
    std::shared_ptr<Controls::Label> BeardLabel;
    std::vector<std::shared_ptr<CustomColorPicker>> Pickers;
    std::shared_ptr<Controls::PaperDollInteractable> PaperDoll;

private:
    CreateCharAppearanceGump(::World& world, CharCreationGump& wizard);
    void Build();
    void AddCustomColorPicker(std::int32_t y, const std::u16string& caption, std::uint8_t layer,
                              std::optional<std::vector<std::uint16_t>> palette);
    // The preview player, created once; its pieces are taken off and dressed again.
    void CreateCharacter();
    void CreateItem(std::uint16_t graphic, std::uint16_t hue, std::uint8_t layer);
    void UpdateEquipments();
    void RemoveItemOn(std::uint8_t layer);
    std::uint16_t HueOf(std::uint8_t layer) const;
    std::u16string Cliloc(std::int32_t number, std::u16string_view english,
                          std::u16string_view portuguese) const;

    CharCreationGump& wizard_;
};

} // namespace Game::UI::Gumps
