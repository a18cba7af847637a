// PopupMenuGump: the context menu the server sends for an object; the entry under the mouse when
// the left button is released goes back to the server.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/PopupMenuData.h"
#include "gumps/Gump.h"

class ClilocLoader;

class PopupMenuGump : public Game::UI::Gumps::Gump {
public:
    // The 5-to-8-bit widening of the entries' replacement colours: round(c * 255 / 31).
    static std::uint32_t StartColour(std::uint16_t colour);

    // A menu whose entries all have empty texts disposes itself at once.
    static std::shared_ptr<PopupMenuGump> Create(::World& world, PopupMenuData data,
                                                 const ClilocLoader* clilocs);

    std::uint16_t get_Selected() const { return selected_; }
    const PopupMenuData& get_Data() const { return data_; }

    // Keeps the menu within `room` pixels of height: a taller one shows the entries that fit and the
    // wheel scrolls them.
    void FitHeight(std::int32_t room);
    std::int32_t get_FirstShown() const { return first_; }

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;

private:
    PopupMenuGump(::World& world, PopupMenuData data);
    void Build(const ClilocLoader* clilocs);
    void ScrollTo(std::int32_t first);

    struct Entry {
        Game::UI::Controls::Control* box;
        Game::UI::Controls::Control* label;
        std::int32_t y;
        std::uint16_t index;
    };

    PopupMenuData data_;
    std::uint16_t selected_ = 0;
    // The entries' hit boxes and labels, children of the menu, with their unscrolled places.
    std::vector<Entry> entries_;
    bool arrow_ = false;
    std::int32_t shown_ = 0; // entries shown at once; 0 while all of them fit
    std::int32_t first_ = 0;
};
