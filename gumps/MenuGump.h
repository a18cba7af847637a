// MenuGump: the server's item menu (0x7C with pictures): a strip of item pictures that scrolls
// sideways under a question, answered by a double click on a picture or cancelled by a right click.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class HSliderBar;
}

namespace Game::UI::Gumps {

class MenuGump : public Gump {
public:
    // The strip: its visible children side by side from x = -value, clipped to its rectangle.
    class ContainerHorizontal : public Controls::Control {
    public:
        ContainerHorizontal(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

        std::int32_t get_Value() const { return value_; }
        // Clamped to 0 .. the maximum value.
        void set_Value(std::int32_t value);
        std::int32_t get_MaxValue() const { return maxValue_; }
        // The maximum value: the children's total width minus the strip's, at least 0.
        void CalculateWidth();

        // The children the strip draws, in order, each with its x in the strip: the ones wholly left of
        // the view are left out, and the one cut by the right edge is the last.
        std::vector<std::pair<std::shared_ptr<Controls::Control>, std::int32_t>> DrawnChildren();
        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    private:
        // Places the visible children where they are drawn, so that hits match the picture.
        void LayOut();

        std::int32_t value_ = 0;
        std::int32_t maxValue_ = 0;
    };

    // One item picture: the item art of the graphic in the hue, sized to the art.
    class ItemView : public Controls::Control {
    public:
        ItemView(std::uint16_t graphic, std::uint16_t hue);

        bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

        std::uint16_t Graphic;
        std::uint16_t Hue;
        bool PartialHue = false;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<MenuGump> Create(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                            const std::u16string& question);

    // The picture at (x, y) of the strip with its packet index (1-based); the slider's range follows.
    void AddItem(std::uint16_t graphic, std::uint16_t hue, const std::u16string& name, std::int32_t x,
                 std::int32_t y, std::int32_t index);
    // While an arrow area is held, the strip moves a pixel a frame.
    void Update() override;
    // Cancels the menu: the reply with index 0.
    void CloseWithRightClick() override;
    // Server menus answer only through their pictures and the right click.
    void OnButtonClick(std::int32_t) override {}

    const std::shared_ptr<ContainerHorizontal>& get_Strip() const { return strip_; }
    const std::shared_ptr<Controls::HSliderBar>& get_Slider() const { return slider_; }
    const std::shared_ptr<Controls::Control>& get_LeftArrow() const { return leftArrow_; }
    const std::shared_ptr<Controls::Control>& get_RightArrow() const { return rightArrow_; }

private:
    MenuGump(::World& world, std::uint32_t serial, std::uint16_t menuId);
    void Build(const std::u16string& question);
    std::shared_ptr<Controls::Control> ArrowArea(std::int32_t x, bool left);

    std::shared_ptr<ContainerHorizontal> strip_;
    std::shared_ptr<Controls::HSliderBar> slider_;
    std::shared_ptr<Controls::Control> leftArrow_;
    std::shared_ptr<Controls::Control> rightArrow_;
    bool scrolling_ = false;
    bool left_ = false;
};

} // namespace Game::UI::Gumps
