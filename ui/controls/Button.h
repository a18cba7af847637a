// Button: a gump-art button with normal, pressed and hover art, an optional caption, and its server
// layout form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class Button : public Control {
public:
    enum ButtonAction : std::int32_t { SwitchPage = 0, Activate = 1 };

    // Missing normal art disposes the button at once. A caption shows only with a normal hue
    // other than 0xFFFF; the hover caption only with a hover hue other than 0xFFFF.
    Button(std::int32_t buttonId, std::uint16_t normal, std::uint16_t pressed, std::uint16_t over = 0,
           const std::u16string& caption = u"", std::uint8_t font = 0, bool isUnicode = true,
           std::uint16_t normalHue = 0xFFFF, std::uint16_t hoverHue = 0xFFFF);
    // "button x y normal pressed action page id"; LayoutParts::Error for a bad or missing word.
    explicit Button(const std::vector<std::u16string>& parts);

    std::uint16_t get_ButtonGraphicNormal() const { return ButtonGraphicNormal; }
    // Takes the size of the art.
    void set_ButtonGraphicNormal(std::uint16_t graphic);
    std::int32_t get_Priority() const override { return 0; }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void OnMouseEnter(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    std::u16string Text;
    // 0 the normal hue, 1 the hover hue (none when not made).
    std::array<RenderedText*, 2> Captions{};
    std::int32_t ButtonID = 0;
    std::int32_t ButtonAction = SwitchPage;
    std::int32_t ToPage = 0;
    std::uint16_t Hue = 0;
    std::uint16_t ButtonGraphicNormal = 0;
    std::uint16_t ButtonGraphicPressed = 0;
    std::uint16_t ButtonGraphicOver = 0;
    std::uint16_t FontHue = 0;
    std::uint16_t HoverHue = 0;
    bool IsHovered = false;
    bool IsClicked = false;
    bool FontCenter = false;
    bool ContainsByBounds = false;

protected:
    // The words of the layout form, read before anything is made.
    struct Layout;
    explicit Button(const Layout& layout);
    static Layout ReadLayout(const std::vector<std::u16string>& parts);

    // The art id the button shows now; 0 when none.
    std::uint16_t CurrentGraphic() const;
};

} // namespace Game::UI::Controls
