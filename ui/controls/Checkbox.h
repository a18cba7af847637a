// Checkbox: a two-state box of gump art with a caption, and its server layout form.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ui/Control.h"
#include "ui/ICheckable.h"

class RenderedText;

namespace Game::UI::Controls {

class Checkbox : public Control, public ICheckable {
public:
    // Missing art (either) disposes the box at once.
    Checkbox(std::uint16_t inactive, std::uint16_t active, const std::u16string& text = u"",
             std::uint8_t font = 0, std::uint16_t hue = 0, bool isUnicode = true, std::int32_t maxWidth = 0);
    // "checkbox x y inactive active state switchId"; LayoutParts::Error for a bad or missing word.
    explicit Checkbox(const std::vector<std::u16string>& parts);

    bool get_IsChecked() const override { return isChecked_; }
    // A different value is stored and OnCheckedChanged runs.
    void set_IsChecked(bool checked);
    std::int32_t get_Priority() const override { return 0; }

    using Token = ControlEvent<std::monostate>::Token;
    Token add_ValueChanged(ControlEvent<std::monostate>::Handler handler) {
        return ValueChanged.Add(std::move(handler));
    }
    void remove_ValueChanged(Token token) { ValueChanged.Remove(token); }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    RenderedText* Text = nullptr;
    ControlEvent<std::monostate> ValueChanged;
    std::uint16_t Inactive = 0;
    std::uint16_t Active = 0;

protected:
    struct Layout;
    explicit Checkbox(const Layout& layout);
    static Layout ReadLayout(const std::vector<std::u16string>& parts);

    virtual void OnCheckedChanged();
    // Stores the state without OnCheckedChanged.
    void SetCheckedDirectly(bool checked) { isChecked_ = checked; }

private:
    bool isChecked_ = false;
};

} // namespace Game::UI::Controls
