// InfoBarBuilderControl: one row of the info-bar settings: an entry's label, the value it shows and
// its hue, with a Delete button.
#pragma once

#include <memory>

#include "game/InfoBarItem.h"
#include "ui/Control.h"

namespace Game::UI::Controls {
class ClickableColorBox;
class Combobox;
class StbTextBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class Gump;

class InfoBarBuilderControl : public Controls::Control {
public:
    static constexpr std::int32_t DeleteButton = 999;

    // Made through Create: the children need the row in shared ownership.
    static std::shared_ptr<InfoBarBuilderControl> Create(Gump& optionsWindow, const InfoBarItem& item);
    explicit InfoBarBuilderControl(Gump& optionsWindow);

    // Delete closes the row and closes the gap in the box that holds it.
    void OnButtonClick(std::int32_t buttonId) override;

    // The entry as the row shows it now.
    InfoBarItem Item() const;
    const std::shared_ptr<Controls::StbTextBox>& get_Label() const { return label_; }
    const std::shared_ptr<Controls::Combobox>& get_Variable() const { return variable_; }
    const std::shared_ptr<Controls::ClickableColorBox>& get_HueBox() const { return hue_; }

private:
    void Build(const InfoBarItem& item);

    Gump& owner_;
    std::shared_ptr<Controls::StbTextBox> label_;
    std::shared_ptr<Controls::Combobox> variable_;
    std::shared_ptr<Controls::ClickableColorBox> hue_;
};

} // namespace Game::UI::Gumps
