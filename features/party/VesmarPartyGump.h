// VesmarPartyGump: the party window in the product's look: the members with their message and kick
// buttons, leave or disband, invite, and the corpse-loot permission; out of a party, an invitation
// to start one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"
#include "platform/Rectangle.h"
#include "ui/controls/VesmarPalette.h"

class UIManager;

class VesmarPartyGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t CloseId = 0, MessageId = 1, LeaveId = 2, InviteId = 3;
    static constexpr std::int32_t TellIds = 4, KickIds = 14;
    static constexpr std::uint16_t OwnHue = Game::UI::Controls::VesmarPalette::Heading,
                                   MemberHue = Game::UI::Controls::VesmarPalette::Text;

    // The chat line the message buttons write into.
    struct Services {
        std::function<void(const std::u16string&)> SetChatText;
    };

    // Empty until its first update (or Open) builds it.
    VesmarPartyGump(::World& world, Services services);

    // Brings an open party window to the front; otherwise builds one centred on the client area
    // and adds it, and returns it.
    static std::shared_ptr<VesmarPartyGump> Open(::World& world, UIManager& manager, const Services& services,
                                                 Platform::Rectangle client);

    void UpdateContents() override;
    void OnButtonClick(std::int32_t id) override;
    bool get_InParty() const;
    bool get_Leading() const;

private:
    void Build();
    void PrintEmptySlot();

    Services services_;
};
