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

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

private:
    PopupMenuGump(::World& world, PopupMenuData data);
    void Build(const ClilocLoader* clilocs);

    PopupMenuData data_;
    std::uint16_t selected_ = 0;
    // The entries' hit boxes, children of the menu.
    std::vector<std::pair<const Game::UI::Controls::Control*, std::uint16_t>> boxes_;
};
