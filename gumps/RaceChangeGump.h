// RaceChangeGump: the new look the server lets the player pick: hair and facial-hair styles, skin,
// hair and beard colours, shown on a dressed figure, sent back on confirm.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gumps/Gump.h"
#include "gumps/controls/PaperDollInteractable.h"

class ClilocLoader;
class Item;
class PlayerMobile;

namespace Game::UI::Controls {
class ColorBox;
class ColorPickerBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class RaceChangeGump : public Gump {
public:
    // The character-creation lists of the race and gender, from the program above the windows.
    struct StyleList {
        std::vector<std::u16string> Labels;
        std::vector<std::uint16_t> Graphics;
    };
    struct Tables {
        StyleList Hair;
        StyleList FacialHair;
        std::vector<std::uint16_t> SkinPalette;
        std::vector<std::uint16_t> HairPalette;
    };

    class ColorSelectedEventArgs {
    public:
        std::vector<std::uint16_t> Hues;
        std::int32_t SelectedIndex = 0;
        std::uint8_t Layer = 0;
        std::uint16_t get_SelectedHue() const;
    };

    // One colour row: its label and box; a click opens the palette beside the window.
    class CustomColorPicker : public Controls::Control {
    public:
        using Handler = std::function<void(CustomColorPicker&, const ColorSelectedEventArgs&)>;

        static std::shared_ptr<CustomColorPicker> Create(RaceChangeGump& owner, std::uint8_t layer,
                                                         std::int32_t cliloc,
                                                         std::vector<std::uint16_t> palette,
                                                         std::int32_t rows, std::int32_t columns);
        CustomColorPicker(RaceChangeGump& owner, std::uint8_t layer, std::vector<std::uint16_t> palette,
                          std::int32_t rows, std::int32_t columns);

        void add_ColorSelected(Handler handler) { selected_.push_back(std::move(handler)); }
        void SetCurrentHue();
        void ColorPicker_MouseClick();
        void ColorPickerBoxOnColorSelectedIndex();
        void ColorPickerBoxOnMouseUp(std::int32_t x, std::int32_t y);
        void Dispose() override;

        std::uint16_t get_Hue() const;
        const std::shared_ptr<Controls::ColorBox>& get_Box() const { return box_; }
        const std::shared_ptr<Controls::ColorPickerBox>& get_Picker() const { return picker_; }
        std::int32_t get_CellIndex() const { return cell_; }

    private:
        void Raise(std::int32_t index);

        RaceChangeGump& owner_;
        std::uint8_t layer_;
        std::vector<std::uint16_t> palette_;
        std::int32_t rows_;
        std::int32_t columns_;
        std::int32_t cellWidth_;
        std::int32_t cellHeight_;
        std::int32_t cell_ = 0;
        std::shared_ptr<Controls::ColorBox> box_;
        std::shared_ptr<Controls::ColorPickerBox> picker_;
        std::vector<Handler> selected_;
    };

    // The preview figure over a mobile outside the world's tables.
    class CustomPaperDollGump : public Controls::PaperDollInteractable {
    public:
        CustomPaperDollGump(RaceChangeGump& owner, std::int32_t x, std::int32_t y, PlayerMobile& mobile);
        void Update() override;
        void UpdateUI();

        bool Refresh = false;

    private:
        RaceChangeGump& owner_;
        PlayerMobile* mobile_;
    };

    static constexpr std::uint32_t HairSerial = 0x4000000B;
    static constexpr std::uint32_t BeardSerial = 0x40000010;

    // Closed at once for a race outside 1 to 3.
    static std::shared_ptr<RaceChangeGump> Create(::World& world, bool female, std::uint8_t race,
                                                  Tables tables, const ClilocLoader* clilocs);
    RaceChangeGump(::World& world, bool female, std::uint8_t race, Tables tables,
                   const ClilocLoader* clilocs);
    ~RaceChangeGump() override;

    std::uint16_t get_raceTextGraphic() const;
    std::int32_t get_raceTextWidth() const;
    std::uint16_t get_genderTextGraphic() const;

    void BuildGump();
    void BuildHairStyles(std::int32_t x, std::int32_t y);
    void BuildColorOptions(std::int32_t x, std::int32_t y);
    void AddCustomColorPicker(std::int32_t x, std::int32_t y, std::vector<std::uint16_t> palette,
                              std::uint8_t layer, std::int32_t cliloc, std::int32_t rows,
                              std::int32_t columns);
    void CreateCharacter();
    void UpdateEquipments();
    void ColorPicker_ColorSelected(CustomColorPicker& picker, const ColorSelectedEventArgs& args);
    void ConfirmButton_MouseUp();

    // The label style of the settings' language.
    std::shared_ptr<Controls::Control> TextLabel(std::int32_t cliloc, std::int32_t x, std::int32_t y) const;
    bool get_HasFacialHair() const;
    // The preview's hair and beard: the window's own items, never in the world's tables, so a real
    // item that holds one of their serials is left alone.
    Item* Hair() const;
    Item* Beard() const;
    std::uint16_t HueOf(std::uint8_t layer) const;
    const std::shared_ptr<CustomPaperDollGump>& get_Preview() const { return preview_; }
    PlayerMobile* get_PreviewMobile() const { return mobile_.get(); }
    std::map<std::uint8_t, std::int32_t> Styles;

private:
    bool female_;
    std::uint8_t race_;
    Tables tables_;
    const ClilocLoader* clilocs_;
    std::map<std::uint8_t, std::pair<std::int32_t, std::uint16_t>> hues_;
    std::unique_ptr<PlayerMobile> mobile_;
    std::unique_ptr<Item> hair_;
    std::unique_ptr<Item> beard_;
    std::shared_ptr<CustomPaperDollGump> preview_;
};

} // namespace Game::UI::Gumps
