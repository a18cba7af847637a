// ExpandableScroll: a paper scroll of four arts (top, two middles, bottom) whose height the player
// drags with the expander button.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/Control.h"

namespace Game::UI::Controls {

class Button;
class GumpPic;
class GumpPicTiled;

class ExpandableScroll : public Control {
public:
    static constexpr std::int32_t MinHeight = 274;
    static constexpr std::int32_t MaxHeight = 800;
    static constexpr std::int32_t ExpanderId = 0x7FBEEF;

    // Missing art (any of art to art + 3) disposes the scroll at once. Made through Create: its
    // pieces join it once it is in shared ownership.
    static std::shared_ptr<ExpandableScroll> Create(std::int32_t x, std::int32_t y, std::int32_t height,
                                                    std::uint16_t graphic, bool resizable = true);

    std::uint16_t get_TitleArt() const { return TitleArt; }
    // The title picture follows at the next update.
    void set_TitleArt(std::uint16_t art);

    void Update() override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void Dispose() override;

    std::uint16_t TitleArt = 0;
    std::int32_t ScrollHeight = 0;
    bool Resizable = true;

private:
    ExpandableScroll(std::int32_t x, std::int32_t y, std::int32_t height, std::uint16_t graphic,
                     bool resizable);

    std::int32_t get_gumplingMidHeight() const;
    std::int32_t get_gumplingBottomY() const;
    std::int32_t get_gumplingExpanderX() const;
    std::int32_t get_gumplingExpanderY() const;
    std::int32_t ExpanderHeight() const;
    void expander_OnMouseDown(MouseButtonType button);
    void expander_OnMouseUp();
    void Unhook();

    std::shared_ptr<GumpPic> top_;
    std::shared_ptr<GumpPicTiled> middle_;
    std::shared_ptr<GumpPicTiled> middle2_;
    std::shared_ptr<GumpPic> bottom_;
    std::shared_ptr<Button> expander_;
    std::shared_ptr<GumpPic> title_;
    ControlEvent<MouseEventArgs>::Token downToken_ = 0;
    ControlEvent<MouseEventArgs>::Token upToken_ = 0;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    bool isExpanding_ = false;
    bool titleChanged_ = false;
};

} // namespace Game::UI::Controls
