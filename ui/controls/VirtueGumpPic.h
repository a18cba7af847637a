// VirtueGumpPic: a virtue picture of a server window; a left double click answers the virtue
// window with its art.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/GumpPic.h"

class World;

namespace Game::UI::Controls {

class VirtueGumpPic : public GumpPic {
public:
    // The "gumppic" words; LayoutParts::Error for a bad position or art.
    VirtueGumpPic(::World& world, const std::vector<std::u16string>& parts);

    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

private:
    ::World& world_;
};

} // namespace Game::UI::Controls
