// StatusGumpOld: the standard status window on the game's status art: name, stats with their locks,
// sex, armour, vitals, gold and weight, read again at most every 250 ms.
#pragma once

#include <array>
#include <memory>

#include "gumps/StatusGumpBase.h"

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class StatusGumpOld : public StatusGumpBase {
public:
    // The buff button appears from client 5.0.2.0 on.
    static constexpr std::uint32_t BuffButtonVersion = 0x05000200;

    // Built by Create.
    StatusGumpOld(::World& world, std::shared_ptr<IStatusParts> parts);
    static std::shared_ptr<StatusGumpOld> Create(::World& world, std::shared_ptr<IStatusParts> parts);

    void Update() override;

    // By index: 0 name, 1-3 the stats, 4 hits, 5 stamina, 6 mana, 7 weight, 8 gold, 9 armour, 10 sex.
    const std::array<std::shared_ptr<Controls::Label>, 11>& get_Labels() const { return labels_; }

private:
    void Build();
    void Fill();
    static std::u16string Pair(std::int64_t a, std::int64_t b);

    std::array<std::shared_ptr<Controls::Label>, 11> labels_{};
};

} // namespace Game::UI::Gumps
