// ProfessionInfoGump: one entry of the profession list: a framed name with its picture and description.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/Control.h"
#include "ui/controls/VesmarPalette.h"

class ClilocLoader;
class ProfessionInfo;

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class ProfessionInfoGump : public Controls::Control {
public:
    static constexpr std::uint16_t NormalHue = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::uint16_t HoverHue = 51;

    using Clicked = std::function<void(const std::shared_ptr<ProfessionInfo>&)>;

    // Made through Create: the children join once the entry is in shared ownership.
    static std::shared_ptr<ProfessionInfoGump> Create(std::shared_ptr<ProfessionInfo> profession,
                                                      const ClilocLoader* clilocs, Clicked clicked);

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    std::shared_ptr<ProfessionInfo> Profession;
    std::shared_ptr<Controls::Label> Name;

private:
    ProfessionInfoGump(std::shared_ptr<ProfessionInfo> profession, Clicked clicked);
    void Build(const ClilocLoader* clilocs);

    Clicked clicked_;
};

} // namespace Game::UI::Gumps
