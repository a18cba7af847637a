// GameActions: the player's actions.
#include "game/GameActions.h"

#include <random>

#include "base/clilocs/SpeechesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/StaticTiles.h"
#include "base/text/ResGeneral.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Entity.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/NullGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/TextContainer.h"
#include "game/World.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtItems.h"
#include "network/NetClientExtMenus.h"
#include "network/NetClientExtParty.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtSpeech.h"

namespace {

// Carries out the player's commands by checking the world state, sending the matching request to
// the server and updating windows, the held item or the last-used values. Window work goes through
// Windows(), which falls back to a stand-by object when none is installed. Larger actions are
// built from smaller ones: GrabItem runs PickUp and then DropItem, and DoubleClick can turn into a
// status request and an attack. The lift and drop steps share one ItemHold, which PickUp fills and
// EndHold releases, so a drop or equip needs a lift before it.
constexpr std::uint32_t PaperdollBit = 0x80000000;
constexpr std::uint32_t UnicodeSpeechVersion = 0x02000000;
constexpr std::int32_t LiftRange = 3;

IGameWindows* windows_ = nullptr;

std::u16string LanguageCode() {
    return Settings::Current ? Utf::ToUtf16(Settings::Current->Language) : std::u16string();
}

std::int32_t DrawWarMusic() {
    if (GameActions::WarMusicDraw)
        return GameActions::WarMusicDraw();
    // Seeded once, on the first draw, and kept for later ones; an installed WarMusicDraw replaces
    // it entirely, which makes the choice of track predictable when needed.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(0, 3)(generator);
}

// Innocent or ally.
bool MayTurnCriminal(const World& world) {
    return world.Player && (world.Player->Notoriety == 1 || world.Player->Notoriety == 2);
}

} // namespace

IGameWindows& GameActions::Windows() {
    // Returned while no windows are installed, so callers can use the reference without a null
    // test.
    static NullGameWindows none;
    return windows_ ? *windows_ : none;
}

void GameActions::set_Windows(IGameWindows* windows) {
    // The pointer is kept without taking ownership: the object must stay alive until another
    // pointer or null is set here. Null brings back the fallback.
    windows_ = windows;
}

Item* GameActions::FindBackpack(World& world) {
    return world.Player ? world.Player->FindItemByLayer(PlayerMobile::BackpackLayer) : nullptr;
}

void GameActions::OpenMacroGump(World& /*world*/, const std::u16string& name) {
    IGameWindows& windows = Windows();
    // An open macro window is closed first, because the new one has to be built for the given
    // name.
    if (windows.IsOpen(IGameWindows::Kind::Macro))
        windows.Dispose(IGameWindows::Kind::Macro);
    windows.OpenMacro(name);
}

void GameActions::OpenPaperdoll(World& world, std::uint32_t serial) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::PaperDoll;
    if (!windows.IsOpen(kind, serial)) {
        // With no window open, the server is asked for the paperdoll by a double click whose
        // serial has the top bit set: 0x00001234 goes out as 0x80001234. That value no longer
        // equals the player's serial, so DoubleClick does not treat it as a click on the player.
        DoubleClick(world, serial | PaperdollBit);
        return;
    }
    if (windows.IsMinimized(kind, serial)) {
        windows.SetMinimized(kind, serial, false);
        windows.RebuildPaperDoll(serial);
    }
    windows.SetInScreen(kind, serial);
    windows.BringOnTop(kind, serial);
}

void GameActions::OpenSettings(World& /*world*/, std::int32_t page) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::Options;
    if (windows.IsOpen(kind)) {
        windows.SetInScreen(kind);
        windows.BringOnTop(kind);
        return;
    }
    // The offsets place the window relative to the middle of the client area: a client of 1000 by
    // 800 puts its corner at 200, 150. The page is applied on this path, while a window that is
    // already open keeps the page it shows.
    const IGameWindows::Point size = windows.ClientSize();
    windows.OpenOptions(size.X / 2 - 300, size.Y / 2 - 250);
    windows.SetOptionsPage(page);
    windows.SetInScreen(kind);
}

void GameActions::RestoreMusic() {
    IGameWindows& windows = Windows();
    windows.PlayMusic(windows.RegularMusic(), false);
}

void GameActions::OpenStatusBar(World& /*world*/) {
    RestoreMusic();
    IGameWindows& windows = Windows();
    if (!windows.IsOpen(IGameWindows::Kind::Status))
        windows.AddStatus(100, 100);
}

void GameActions::OpenJournal(World& /*world*/) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::Journal;
    if (!windows.IsOpen(kind)) {
        windows.OpenJournal(64, 64);
        return;
    }
    windows.SetInScreen(kind);
    windows.BringOnTop(kind);
    if (windows.IsMinimized(kind))
        windows.SetMinimized(kind, 0, false);
}

void GameActions::OpenSkills(World& world) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::Skills;
    if (windows.IsOpen(kind)) {
        windows.SetInScreen(kind);
        windows.BringOnTop(kind);
    }
    // There is no return after raising an open window, so the skill list is requested again in
    // that case too. The flag is set before the request leaves, so it is already in place when the
    // answer arrives.
    if (!world.Player)
        return;
    world.SkillsRequested = true;
    NetClientExt::Send_SkillsRequest(world.Net(), world.Player->Serial);
}

void GameActions::OpenMiniMap(World& /*world*/) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::MiniMap;
    if (!windows.IsOpen(kind)) {
        windows.OpenMiniMap();
        return;
    }
    windows.ToggleMiniMapSize();
    windows.SetInScreen(kind);
    windows.BringOnTop(kind);
}

void GameActions::OpenWorldMap(World& /*world*/) {
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::WorldMap;
    if (!windows.IsOpen(kind)) {
        windows.OpenWorldMap();
        return;
    }
    windows.BringOnTop(kind);
    windows.SetInScreen(kind);
}

bool GameActions::OpenBackpack(World& world) {
    Item* backpack = FindBackpack(world);
    if (!backpack)
        return false;
    IGameWindows& windows = Windows();
    constexpr auto kind = IGameWindows::Kind::Container;
    const std::uint32_t serial = backpack->Serial;
    // The contents come from the server, so a closed backpack is opened by a double click and the
    // window is not created here. True means the backpack exists, not that its window is already
    // showing.
    if (!windows.IsOpen(kind, serial)) {
        DoubleClick(world, serial);
        return true;
    }
    if (windows.IsMinimized(kind, serial))
        windows.SetMinimized(kind, serial, false);
    windows.SetInScreen(kind, serial);
    windows.BringOnTop(kind, serial);
    return true;
}

bool GameActions::OpenCorpse(World& world, std::uint32_t serial) {
    if (!SerialHelper::IsItem(serial) || !world.Player)
        return false;
    const auto* item = dynamic_cast<const Item*>(world.Get(serial));
    if (!item || item->Graphic != CorpseGraphic)
        return false;
    // Recorded before the request is sent, so that the corpse is already known as opened by hand
    // when the reply is handled.
    world.Player->ManualOpenedCorpses.insert(serial);
    DoubleClick(world, serial);
    return true;
}

void GameActions::DoubleClick(World& world, std::uint32_t serial) {
    const bool isPlayer = world.Player && world.Player->Serial == serial;
    // In war mode a double click on another mobile becomes an attack, and no double click is sent.
    // The player's own serial is excluded, so clicking oneself still sends the ordinary request.
    if (!isPlayer && SerialHelper::IsMobile(serial) && world.Player && world.Player->get_InWarMode()) {
        RequestMobileStatus(world, serial, false);
        Attack(world, serial);
    } else {
        NetClientExt::Send_DoubleClick(world.Net(), serial);
    }

    // Decides what is remembered as the last object: an item serial qualifies without a lookup, a
    // mobile must be known to the world and human. Anything else clears LastObject but leaves
    // LastObjectTime as it was.
    bool usable = SerialHelper::IsItem(serial);
    if (SerialHelper::IsMobile(serial)) {
        const auto* mobile = dynamic_cast<const Mobile*>(world.Get(serial));
        usable = mobile && mobile->get_IsHuman();
    }
    if (usable) {
        if (SerialHelper::IsMobile(serial))
            world.TargetManager->SelectedTarget = serial;
        world.LastObject = serial;
        world.LastObjectTime = world.Now();
    } else {
        world.LastObject = 0;
    }
}

void GameActions::SingleClick(World& world, std::uint32_t serial) {
    NetClientExt::Send_ClickRequest(world.Net(), serial);
    if (Entity* entity = world.Get(serial))
        entity->IsClicked = true;
}

void GameActions::AllNames(World& world) {
    for (const auto& [serial, mobile] : world.Mobiles) {
        // The player is skipped by comparing object addresses; the cast gives both pointers the
        // same type.
        if (mobile.get() != static_cast<Mobile*>(world.Player.get()))
            NetClientExt::Send_ClickRequest(world.Net(), serial);
    }
    for (const auto& [serial, item] : world.Items) {
        if (item->Graphic == CorpseGraphic)
            NetClientExt::Send_ClickRequest(world.Net(), serial);
    }
}

void GameActions::OpenPopupMenu(World& world, std::uint32_t serial, bool force) {
    const Profile* profile = CurrentProfile();
    // The request is held back when the profile wants Shift and it is not down; force overrides
    // this, and without a profile the menu is requested at once.
    if (profile && profile->HoldShiftForContext && !force && !Windows().ShiftHeld())
        return;
    NetClientExt::Send_RequestPopupMenu(world.Net(), serial);
}

bool GameActions::PickUp(World& world, std::uint32_t serial, std::int32_t x, std::int32_t y,
                         std::int32_t amount, std::optional<IGameWindows::Point> offset, bool isGumpArt) {
    IGameWindows& windows = Windows();
    ItemHold& hold = windows.get_ItemHold();
    // One item can be held at a time, so a lift is refused while another is in hand; going on
    // would overwrite the record of the first.
    if (!world.Player || world.Player->get_IsDead() || hold.IsHeld)
        return false;
    auto* item = dynamic_cast<Item*>(world.Get(serial));
    if (!item || item->IsMulti)
        return false;
    // The lock and distance tests apply to items on the ground. At distance 3 a lift is still
    // allowed, at 4 it is refused; an item in a container passes straight through.
    if (item->OnGround() && (item->get_IsLocked() || item->get_Distance() > LiftRange))
        return false;

    const Profile* profile = CurrentProfile();
    // A negative amount means the caller gave none, so a stack of two or more may ask how many to
    // take. The comparison covers both settings: with the option on, the menu needs Shift; with it
    // off, Shift skips the menu. True is returned although nothing is held yet.
    if (amount < 0 && item->Amount > 1 && item->get_ItemData().get_IsStackable() && profile &&
        profile->HoldShiftToSplitStack == windows.ShiftHeld()) {
        if (windows.IsOpen(IGameWindows::Kind::SplitMenu, serial))
            return false;
        const WorldServices::Point mouse = world.Services().MousePosition();
        windows.OpenSplitMenu(serial, {x, y}, mouse.X - 80, mouse.Y - 40);
        return true;
    }

    // Zero or a negative amount takes the whole stack: for a pile of 50, amount 20 lifts 20 and
    // amount 0 lifts 50.
    const std::uint16_t lifted = amount > 0 ? static_cast<std::uint16_t>(amount) : item->Amount;
    hold.Clear();
    std::optional<ItemHold::Point> grab;
    if (offset)
        grab = ItemHold::Point{offset->X, offset->Y};
    // The hold is filled from the item while it is still in place; the item is taken off its tile
    // further down, after the request has been sent.
    hold.Set(*item, lifted, grab);
    hold.UsesGumpArt = isGumpArt;
    NetClientExt::Send_PickUpRequest(world.Net(), serial, lifted);
    if (item->OnGround())
        item->RemoveFromTile();
    if (item->TextContainer)
        item->TextContainer->Clear();
    world.LiftedItem = serial;
    return true;
}

// Ends the hold on the client once a drop or equip request has been sent. DropSent records that
// the server has yet to settle the move, and the other fields are reset so that a parked position
// does not carry over to the next lift.
void GameActions::EndHold(ItemHold& hold) {
    hold.IsHeld = false;
    hold.IsParked = false;
    hold.KeepParked = false;
    hold.ParkedPosition = {};
    hold.DropSent = true;
}

void GameActions::DropItem(World& world, std::uint32_t serial, std::int32_t x, std::int32_t y, std::int32_t z,
                           std::uint32_t container) {
    ItemHold& hold = Windows().get_ItemHold();
    // An item cannot be dropped into itself, but a stackable one passes this test even when the
    // target serial equals its own. A parked item stays in hand.
    if (!hold.IsHeld || hold.IsParked || (container == hold.Serial && !hold.IsStackable))
        return;
    const auto ux = static_cast<std::uint16_t>(x);
    const auto uy = static_cast<std::uint16_t>(y);
    const auto sz = static_cast<std::int8_t>(z);
    // The newer message has an extra grid slot, sent as 0 here; servers for older client versions
    // expect the form without it, so the version decides the layout.
    if (world.Services().ClientVersion() >= NetClientExt::DropRequestGridVersion)
        NetClientExt::Send_DropRequest(world.Net(), serial, ux, uy, sz, 0, container);
    else
        NetClientExt::Send_DropRequest_Old(world.Net(), serial, ux, uy, sz, container);
    EndHold(hold);
}

void GameActions::Equip(World& world, std::uint32_t container) {
    ItemHold& hold = Windows().get_ItemHold();
    if (!hold.IsHeld || hold.IsParked || !hold.IsWearable)
        return;
    // Without a valid target the item goes on the player. The layer is taken from the held item's
    // tile data, not from the caller.
    if (!SerialHelper::IsValid(container)) {
        if (!world.Player)
            return;
        container = world.Player->Serial;
    }
    NetClientExt::Send_EquipRequest(world.Net(), hold.Serial, hold.get_ItemData().Layer, container);
    EndHold(hold);
}

void GameActions::GrabItem(World& world, std::uint32_t serial, std::uint16_t amount, std::uint32_t bag) {
    Item* backpack = FindBackpack(world);
    if (!backpack)
        return;
    Profile* profile = CurrentProfile();
    // A bag of 0 means the caller named none: the profile's grab bag is used when set, otherwise
    // the backpack.
    if (bag == 0)
        bag = profile && profile->GrabBagSerial != 0 ? profile->GrabBagSerial : backpack->Serial;
    // A bag the world does not know is reported and forgotten, so the next grab does not repeat
    // the message, and this grab goes on into the backpack.
    if (!dynamic_cast<Item*>(world.Get(bag))) {
        Print(world, ResGeneral::get_GrabBagNotFound());
        if (profile)
            profile->GrabBagSerial = 0;
        bag = backpack->Serial;
    }
    // Dropping after a refused lift would throw whatever else is held into the bag.
    if (PickUp(world, serial, 0, 0, amount))
        DropItem(world, serial, 0xFFFF, 0xFFFF, 0, bag);
}

void GameActions::RequestWarMode(World& world, bool war) {
    if (!world.Player)
        return;
    // Music changes are left out for a dead player, but the mode change is still sent below.
    if (!world.Player->get_IsDead()) {
        const Profile* profile = CurrentProfile();
        if (war && profile && profile->EnableMusic)
            Windows().PlayMusic(38 + DrawWarMusic() % 3, true);
        else if (!war)
            RestoreMusic();
    }
    NetClientExt::Send_ChangeWarMode(world.Net(), war);
}

void GameActions::Attack(World& world, std::uint32_t serial) {
    const Profile* profile = CurrentProfile();
    const auto* target = dynamic_cast<const Mobile*>(world.Get(serial));
    // The question is asked when an innocent or allied player attacks an innocent other than
    // themselves. The attack then waits for the answer, and a yes sends the request without
    // changing SelectedTarget or LastAttack.
    if (profile && profile->EnabledCriminalActionQuery && target && MayTurnCriminal(world) &&
        target->Notoriety == 1 && target != world.Player.get()) {
        NetClient* net = &world.Net();
        Windows().OpenQuestion(ResGeneral::get_ThisMayFlagYouCriminal(), [net, serial](bool yes) {
            if (yes)
                NetClientExt::Send_AttackRequest(*net, serial);
        });
        return;
    }
    world.TargetManager->SelectedTarget = serial;
    world.TargetManager->LastAttack = serial;
    NetClientExt::Send_AttackRequest(world.Net(), serial);
}

void GameActions::RequestMobileStatus(World& world, std::uint32_t serial, bool force) {
    if (!world.get_InGame())
        return;
    if (Entity* entity = world.Get(serial)) {
        // A forced request first closes the earlier one, which normally puts HitsRequest back to 0
        // so that the status is asked for afresh.
        if (force && entity->HitsRequest > 0)
            SendCloseStatus(world, serial, false);
        // State 0 or 1 becomes 1 and the request is sent. State 2 means the status is already
        // here, so it is sent again just when forced; an unknown serial also needs force.
        if (entity->HitsRequest < 2)
            entity->HitsRequest = 1;
        else if (!force)
            return;
    } else if (!force) {
        return;
    }
    if (SerialHelper::IsValid(serial))
        NetClientExt::Send_StatusRequest(world.Net(), serial);
}

void GameActions::SendCloseStatus(World& world, std::uint32_t serial, bool force) {
    if (world.Services().ClientVersion() < UnicodeSpeechVersion || !world.get_InGame())
        return;
    Entity* entity = world.Get(serial);
    // Clearing the state makes a second unforced close for the same entity return without sending.
    // With force the message goes out even if the entity is gone or has no request pending.
    if (entity && entity->HitsRequest > 0)
        entity->HitsRequest = 0;
    else if (!force)
        return;
    if (SerialHelper::IsValid(serial))
        NetClientExt::Send_CloseStatusBarGump(world.Net(), serial);
}

void GameActions::Say(World& world, std::u16string_view text, std::uint16_t hue, std::uint8_t type,
                      std::uint8_t font) {
    // 0xFFFF stands for the default hue and is replaced by the profile's speech hue; without a
    // profile it is sent unchanged.
    if (hue == 0xFFFF) {
        const Profile* profile = CurrentProfile();
        hue = profile ? profile->SpeechHue : 0xFFFF;
    }
    // Older clients use the ASCII message, which carries neither language nor keywords; from
    // 0x02000000 on, both are sent along with the text.
    if (world.Services().ClientVersion() < UnicodeSpeechVersion) {
        NetClientExt::Send_ASCIISpeechRequest(world.Net(), text, type, font, hue);
        return;
    }
    NetClientExt::Send_UnicodeSpeechRequest(world.Net(), text, type, font, hue, LanguageCode(),
                                            SpeechKeywords(world, text));
}

std::vector<std::uint16_t> GameActions::SpeechKeywords(const World& world, std::u16string_view text) {
    std::vector<std::uint16_t> ids;
    // Files or speech data may be absent, for instance before loading; the list is then empty and
    // the speech is still sent.
    const EOFileManager* files = world.Services().FileManager();
    const SpeechesLoader* speeches = files ? files->get_Speeches() : nullptr;
    if (!speeches)
        return ids;
    for (const SpeechEntry& entry : speeches->GetKeywords(text))
        ids.push_back(static_cast<std::uint16_t>(entry.KeywordID));
    return ids;
}

void GameActions::Print(World& world, const std::u16string& text, std::uint16_t hue, std::uint8_t type,
                        std::uint8_t font, bool unicode) {
    Print(world, nullptr, text, hue, type, font, unicode);
}

void GameActions::Print(World& world, Entity* entity, const std::u16string& text, std::uint16_t hue,
                        std::uint8_t type, std::uint8_t font, bool unicode) {
    Message message;
    message.entity = entity;
    message.text = text;
    message.name = entity ? entity->Name : ResGeneral::get_System();
    message.hue = hue;
    message.type = type;
    message.font = font;
    // Text kind 2 ties the message to an entity and 1 marks a system line, matching the choice of
    // name above.
    message.textKind = entity ? 2 : 1;
    message.unicode = unicode;
    message.language = LanguageCode();
    // An installed sink takes the message in place of the MessageManager, so it must display or
    // store the message itself.
    if (MessageSink) {
        MessageSink(world, message);
        return;
    }
    world.MessageManager->HandleMessage(message.entity, message.text, message.name, message.hue,
                                        MessageType(message.type), message.font, message.textKind,
                                        message.unicode, message.language);
}

void GameActions::RequestPartyAccept(World& world, std::uint32_t leader) {
    NetClientExt::Send_PartyAccept(world.Net(), leader);
    IGameWindows& windows = Windows();
    if (windows.IsOpen(IGameWindows::Kind::PartyInvite))
        windows.Dispose(IGameWindows::Kind::PartyInvite);
}

void GameActions::CastSpell(World& world, std::int32_t index) {
    if (index < 0)
        return;
    // Stored before sending, so a repeat of the last spell can use it; a negative index leaves the
    // stored one untouched. UseSkill follows the same order.
    LastSpellIndex = index;
    NetClientExt::Send_CastSpell(world.Net(), index,
                                 static_cast<std::int32_t>(world.Services().ClientVersion()));
}

void GameActions::UseSkill(World& world, std::int32_t index) {
    if (index < 0)
        return;
    LastSkillIndex = index;
    NetClientExt::Send_UseSkill(world.Net(), index);
}
