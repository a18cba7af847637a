// Combobox: a framed field showing the chosen entry, whose left click opens the list window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "ui/ControlEvent.h"
#include "ui/ControlRef.h"
#include "ui/controls/Label.h"

namespace Game::UI::Controls {

class Combobox : public Control {
public:
    // The list window: one row per entry in a scroll area; a row click selects and closes.
    class ComboboxGump : public Gumps::Gump {
    public:
        static std::shared_ptr<ComboboxGump> Create(::World& world, std::int32_t x, std::int32_t y,
                                                    std::int32_t minWidth, std::int32_t maxHeight,
                                                    const std::vector<std::u16string>& items,
                                                    std::uint8_t font,
                                                    const std::shared_ptr<Combobox>& combobox);

        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
        void LabelOnMouseUp(Control* sender, MouseEventArgs& args);

        // The combo box it serves.
        ControlRef<Controls::Combobox> Owner;

    private:
        ComboboxGump(::World& world, std::int32_t x, std::int32_t y);
    };

    static std::shared_ptr<Combobox> Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                            std::vector<std::u16string> items, std::int32_t selected = -1,
                                            std::int32_t maxHeight = 200, bool showArrow = true,
                                            const std::u16string& emptyString = {}, std::uint8_t font = 9);

    // The three languages whose texts need the Unicode font.
    static bool UsesUnicodeFont();

    std::int32_t get_SelectedIndex() const { return selectedIndex_; }
    // An index outside the items is ignored.
    void set_SelectedIndex(std::int32_t index);
    ControlEvent<std::int32_t>::Token add_OnOptionSelected(ControlEvent<std::int32_t>::Handler handler) {
        return OnOptionSelected.Add(std::move(handler));
    }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    std::vector<std::u16string> Items;
    std::shared_ptr<Controls::Label> Label;
    ControlEvent<std::int32_t> OnOptionSelected;
    std::int32_t MaxHeight = 200;
    std::uint8_t Font = 9;

private:
    Combobox() = default;

    std::int32_t selectedIndex_ = -1;
};

} // namespace Game::UI::Controls
