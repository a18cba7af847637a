// VesmarPartyInviteGump: the invitation window.
#include "features/party/VesmarPartyInviteGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtParty.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

VesmarPartyInviteGump::VesmarPartyInviteGump(::World& world, std::uint32_t inviter, Platform::Rectangle client)
    : Gump(world), inviter_(inviter), client_(client) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = true;
    ContentsStale = true;
}

std::shared_ptr<VesmarPartyInviteGump> VesmarPartyInviteGump::Create(::World& world, std::uint32_t inviter,
                                                                     Platform::Rectangle client) {
    auto window = std::make_shared<VesmarPartyInviteGump>(world, inviter, client);
    window->UpdateContents();
    window->ContentsStale = false;
    return window;
}

void VesmarPartyInviteGump::UpdateContents() {
    Clear();
    const Platform::Rectangle client = client_;
    const Mobile* mobile = World.FindMobile(inviter_);
    const std::u16string name =
        mobile && !mobile->Name.empty() ? mobile->Name : Vesmar::Text(u"Someone", u"Alguém");
    auto decline = std::make_shared<VesmarButton>(DeclineId, Vesmar::Text(u"Decline", u"Recusar"), false, false);
    auto accept = std::make_shared<VesmarButton>(AcceptId, Vesmar::Text(u"Accept", u"Aceitar"), true, false);
    const std::int32_t width = std::max(340, decline->Width + accept->Width + 44);
    auto panel = std::make_shared<VesmarPanel>(0, 0, width, 0);
    Add(panel);
    auto title = VesmarShopStyle::Text(
        VesmarShopStyle::Fit(Vesmar::Text(u"Party invitation", u"Convite de grupo"), width - 92),
        VesmarPalette::Heading);
    title->X = (width - title->Width) / 2;
    title->Y = 18 + (20 - title->Height) / 2;
    Add(title);
    Add(VesmarKit::Close(width, 18, DeclineId));
    std::u16string message = Vesmar::Text(u"{0} invited you to their party.", u"{0} convidou você para o grupo.");
    message.replace(message.find(u"{0}"), 3, name);
    auto text = std::make_shared<Label>(message, true, VesmarPalette::Text, width - 36, 1, FontStyle::Outline,
                                        TEXT_ALIGN_TYPE::Center);
    text->X = 18 + (width - 36 - text->Width) / 2;
    text->Y = 48;
    Add(text);
    const std::int32_t top = text->Y + text->Height + 10;
    accept->X = width - 18 - accept->Width;
    accept->Y = top;
    decline->X = accept->X - 8 - decline->Width;
    decline->Y = top;
    Add(decline);
    Add(accept);
    Width = width;
    Height = panel->Height = top + 42;
    const std::int32_t x = (client.width - width) / 2;
    const std::int32_t y = client.height / 4 - Height / 2;
    set_OwnPlace({x < 1 ? 0 : x, y > 0 ? y : 0});
}

void VesmarPartyInviteGump::Answer(bool accept) {
    if (answered_)
        return;
    answered_ = true;
    PartyManager* party = World.PartyManager.get();
    if (!party || party->Inviter == 0 || party->Leader != 0)
        return;
    const std::uint32_t inviter = inviter_;
    if (accept) {
        party->Leader = inviter;
        party->Inviter = 0;
        GameActions::RequestPartyAccept(World, inviter);
    } else {
        NetClientExt::Send_PartyDecline(World.Net(), inviter);
        party->Inviter = 0;
    }
}

void VesmarPartyInviteGump::OnButtonClick(std::int32_t id) {
    Answer(id == AcceptId);
    Dispose();
}

void VesmarPartyInviteGump::CloseWithRightClick() {
    Answer(false);
    Gump::CloseWithRightClick();
}

void VesmarPartyInviteGump::Dispose() {
    if (!get_IsDisposed() && World.Net().IsConnected())
        Answer(false);
    Gump::Dispose();
}
