// VesmarPartyGump: building and answering the party window.
#include "features/party/VesmarPartyGump.h"

#include <algorithm>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "network/NetClientExtParty.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarPanel;

namespace {

constexpr std::int32_t Column = 18;

std::uint32_t PlayerSerial(const World& world) {
    return world.Player ? world.Player->Serial : 0;
}

std::shared_ptr<VesmarBarButton> StripButton(std::int32_t id, const std::u16string& caption, bool danger) {
    auto button = std::make_shared<VesmarBarButton>(id, caption);
    button->Height = 21;
    button->Danger = danger;
    return button;
}

std::u16string TellText() {
    return Vesmar::Text(u"Tell", u"Falar");
}

std::u16string KickText() {
    return Vesmar::Text(u"Kick", u"Expulsar");
}

} // namespace

VesmarPartyGump::VesmarPartyGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = true;
    // Built at the first update, or at once by Open: the controls need the window shared.
    ContentsStale = true;
}

std::shared_ptr<VesmarPartyGump> VesmarPartyGump::Open(::World& world, UIManager& manager, const Services& services,
                                                       Platform::Rectangle client) {
    if (const auto open = manager.GetGump<VesmarPartyGump>(); open && !open->get_IsDisposed()) {
        manager.MakeTopMostGump(open.get());
        return nullptr;
    }
    auto window = std::make_shared<VesmarPartyGump>(world, services);
    window->UpdateContents();
    window->ContentsStale = false;
    const std::int32_t x = (client.width - window->Width) / 2;
    const std::int32_t y = (client.height - window->Height) / 2;
    window->set_OwnPlace({x < 1 ? 0 : x, y < 1 ? 0 : y});
    manager.Add(window, true);
    return window;
}

bool VesmarPartyGump::get_InParty() const {
    return World.PartyManager && World.PartyManager->Leader != 0;
}

bool VesmarPartyGump::get_Leading() const {
    return !get_InParty() || World.PartyManager->Leader == PlayerSerial(World);
}

void VesmarPartyGump::UpdateContents() {
    Clear();
    Build();
}

void VesmarPartyGump::Build() {
    const bool inParty = get_InParty();
    const bool leading = get_Leading();
    const std::uint32_t player = PlayerSerial(World);
    auto leave = std::make_shared<VesmarButton>(
        LeaveId,
        leading ? Vesmar::Text(u"Disband the party", u"Desfazer o grupo") : Vesmar::Text(u"Leave the party", u"Sair do grupo"),
        false, true);
    auto message = std::make_shared<VesmarButton>(MessageId, Vesmar::Text(u"Message the party", u"Falar ao grupo"), false, false);
    auto invite = std::make_shared<VesmarButton>(InviteId, Vesmar::Text(u"Invite", u"Convidar"), true, false);
    auto loot = std::make_shared<VesmarCheckbox>(
        Vesmar::Text(u"My party may loot my corpse", u"Meu grupo pode saquear meu corpo"), MemberHue);
    loot->set_IsChecked(World.PartyManager && World.PartyManager->CanLoot);

    const std::int32_t d = inParty ? leave->Width + message->Width + (leading ? invite->Width + 8 : 0) + 16 : invite->Width;
    std::int32_t e = std::max(std::max(d, loot->Width) + 36, 340);
    e = std::max(e, StripButton(0, TellText(), false)->Width + (leading ? StripButton(0, KickText(), true)->Width + 4 : 0) +
                        180);

    auto panel = std::make_shared<VesmarPanel>(0, 0, e, 0);
    Add(panel);
    auto title = VesmarShopStyle::Text(VesmarShopStyle::Fit(Vesmar::Text(u"Party", u"Grupo"), e - 92), OwnHue);
    title->X = (e - title->Width) / 2;
    title->Y = 18 + (20 - title->Height) / 2;
    Add(title);
    Add(VesmarKit::Close(e, 18, CloseId));

    std::int32_t bottomRow = 0;
    if (inParty) {
        std::int32_t y = 48;
        for (std::size_t slot = 0; slot < PartyManager::MemberSlots; ++slot) {
            auto& member = World.PartyManager->Members[slot];
            if (!member || member->Serial == 0)
                continue;
            const bool own = member->Serial == player;
            auto row = std::make_shared<VesmarPanel>(Column, y, e - 36, 29);
            row->Inset = true;
            Add(row);
            std::int32_t w = e - 26;
            const auto place = [&](std::shared_ptr<VesmarBarButton> button) {
                button->X = w - button->Width;
                button->Y = y + (29 - button->Height) / 2;
                Add(button);
                w = button->X - 4;
            };
            if (leading && !own)
                place(StripButton(KickIds + std::int32_t(slot), KickText(), true));
            if (!own)
                place(StripButton(TellIds + std::int32_t(slot), TellText(), false));
            const bool leader = member->Serial == World.PartyManager->Leader;
            auto tag = leader ? VesmarShopStyle::Text(Vesmar::Text(u"leader", u"líder"), MemberHue) : nullptr;
            const std::u16string& kept = member->get_Name();
            const std::u16string shown = kept.empty() ? u"..." : kept;
            auto name = VesmarShopStyle::Text(VesmarShopStyle::Fit(shown, leader ? w - (tag->Width + 42) : w - 34),
                                              own ? OwnHue : MemberHue);
            name->X = 26;
            name->Y = y + (29 - name->Height) / 2;
            Add(name);
            if (tag) {
                tag->X = name->X + name->Width + 8;
                tag->Y = y + (29 - tag->Height) / 2;
                Add(tag);
            }
            y += 33;
        }
        auto divider = std::make_shared<VesmarPanel>(Column, y + 4, e - 36, 1);
        divider->Highlight = true;
        Add(divider);
        loot->X = Column;
        loot->Y = y + 13;
        loot->add_ValueChanged([self = std::weak_ptr<Control>(shared_from_this()),
                                box = std::weak_ptr<VesmarCheckbox>(loot)](Control*, std::monostate&) {
            const auto open = std::static_pointer_cast<VesmarPartyGump>(self.lock());
            const auto ticked = box.lock();
            if (!open || !ticked || !open->World.PartyManager)
                return;
            open->World.PartyManager->CanLoot = ticked->get_IsChecked();
            NetClientExt::Send_PartyChangeLootTypeRequest(open->World.Net(), ticked->get_IsChecked());
        });
        Add(loot);
        bottomRow = loot->Y + loot->Height + 10;
        leave->X = Column;
        leave->Y = bottomRow;
        Add(leave);
        std::int32_t right = e - Column;
        if (leading) {
            invite->X = right - invite->Width;
            invite->Y = bottomRow;
            Add(invite);
            right = invite->X - 8;
        }
        message->X = right - message->Width;
        message->Y = bottomRow;
        Add(message);
    } else {
        auto text = std::make_shared<Label>(Vesmar::Text(u"You are not in a party. Invite someone to start one.",
                                                         u"Você não está em um grupo. Convide alguém para começar um."),
                                            true, MemberHue, e - 36, 1, FontStyle::Outline, TEXT_ALIGN_TYPE::Center);
        text->X = Column + (e - 36 - text->Width) / 2;
        text->Y = 48;
        Add(text);
        bottomRow = text->Y + text->Height + 10;
        invite->X = Column + (e - 36 - invite->Width) / 2;
        invite->Y = bottomRow;
        Add(invite);
    }
    Width = e;
    Height = panel->Height = bottomRow + 42;
}

void VesmarPartyGump::PrintEmptySlot() {
    GameActions::Print(World, ResGumps::get_ThereIsNoOneInThatPartySlot(), 0, 1, 3, false);
}

void VesmarPartyGump::OnButtonClick(std::int32_t id) {
    if (id == CloseId) {
        Dispose();
        return;
    }
    if (id == MessageId) {
        if (services_.SetChatText)
            services_.SetChatText(u"/");
        return;
    }
    if (id == LeaveId) {
        if (get_InParty())
            NetClientExt::Send_PartyRemoveRequest(World.Net(), PlayerSerial(World));
        return;
    }
    if (id == InviteId) {
        if (get_Leading())
            NetClientExt::Send_PartyInviteRequest(World.Net());
        return;
    }
    const bool tell = id >= TellIds && id < TellIds + std::int32_t(PartyManager::MemberSlots);
    const bool kick = id >= KickIds && id < KickIds + std::int32_t(PartyManager::MemberSlots);
    if (!tell && !kick)
        return;
    const std::size_t slot = std::size_t(id - (tell ? TellIds : KickIds));
    const auto& member = World.PartyManager ? World.PartyManager->Members[slot] : std::nullopt;
    if (!member || member->Serial == 0) {
        PrintEmptySlot();
        return;
    }
    if (tell) {
        if (services_.SetChatText) {
            const std::string number = std::to_string(slot + 1);
            services_.SetChatText(u"/" + std::u16string(number.begin(), number.end()) + u" ");
        }
        return;
    }
    NetClientExt::Send_PartyRemoveRequest(World.Net(), member->Serial);
}
