// BuffGump: the player's active buffs and debuffs as a row or column of timed icons on a small
// background whose orientation the player cycles with a button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"
#include "platform/Point.h"

namespace Game::UI::Controls {
class Button;
class GumpPic;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class BuffGump : public Gump {
public:
    class BuffControlEntry;
    // The game clock the icons count their time left on.
    using Clock = std::function<std::uint32_t()>;

    // One background art per direction, in the order the button cycles them.
    static constexpr std::uint16_t FirstGraphic = 30079;
    static constexpr std::uint16_t LastGraphic = 30082;
    static constexpr std::uint16_t ButtonNormal = 30085;
    static constexpr std::uint16_t ButtonPressed = 30089;
    // Pixels from one icon to the next.
    static constexpr std::int32_t IconStep = 31;

    // The restore form: builds nothing until Restore. The icons count on the world's clock.
    explicit BuffGump(::World& world);
    // At (x, y), icons to the right; pulled into the screen and built at its first update.
    BuffGump(::World& world, std::int32_t x, std::int32_t y);

    GumpType get_GumpType() const override { return GumpType::Buff; }
    // The base position is written without the layout offset: where the player placed it.
    void Save(pugi::xml_node& element) const override;
    // "graphic" and "direction" must both be numbers; std::runtime_error otherwise.
    void Restore(const pugi::xml_node& element) override;
    void UpdateContents() override;
    // Button 0 turns the icons to the next direction.
    void OnButtonClick(std::int32_t buttonId) override;

    // The direction of a background art: 0 down, 1 right, 2 up, 3 left.
    static std::uint8_t DirectionOf(std::uint16_t graphic);

    std::uint16_t Graphic = 30080;
    std::uint8_t Direction = 1;
    // How far the window moved left and up to keep icons laid out at negative places visible; 0 or
    // negative.
    Platform::Point LayoutOffset;

    std::shared_ptr<Controls::Control> get_IconBox() const { return box_; }
    std::shared_ptr<Controls::Button> get_DirectionButton() const { return button_; }
    std::shared_ptr<Controls::GumpPic> get_Background() const { return background_; }

private:
    void BuildGump();
    void UpdateElements();

    std::shared_ptr<Controls::GumpPic> background_;
    std::shared_ptr<Controls::Button> button_;
    std::shared_ptr<Controls::Control> box_;
};

} // namespace Game::UI::Gumps
