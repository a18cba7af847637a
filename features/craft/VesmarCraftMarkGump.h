// VesmarCraftMarkGump: asks whether a finished item shall carry the maker's mark, and answers the
// server with the standard server-window reply.
#pragma once

#include <memory>

#include "features/craft/VesmarCraftPacket.h"
#include "gumps/Gump.h"

class UIManager;

namespace Game::UI::Controls {
class VesmarButton;
}

// Main thread. At most one is open; it does not react to later books or progress.
class VesmarCraftMarkGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t Width_ = 400;
    static constexpr std::int32_t YesCode = 1;
    static constexpr std::int32_t NoCode = 0;

    VesmarCraftMarkGump(::World& world, const VesmarCraftPacket::MarkQuestion& question,
                        std::weak_ptr<UIManager> manager);

    // Replaces an open question without a reply, places the new one over the crafting window (or
    // in the client area) and adds it in front.
    static std::shared_ptr<VesmarCraftMarkGump> Show(::World& world, const VesmarCraftPacket::MarkQuestion& question,
                                                     const std::shared_ptr<UIManager>& manager);

    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void CloseWithRightClick() override;
    void OnButtonClick(std::int32_t id) override;

    const VesmarCraftPacket::MarkQuestion& get_Question() const { return question_; }

    // The picture, the name, the question and the buttons; the height follows the name.
    void Build();

private:
    void Answer(std::int32_t button);

    VesmarCraftPacket::MarkQuestion question_;
    std::weak_ptr<UIManager> manager_;
};
