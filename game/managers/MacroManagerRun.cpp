// MacroManager: running a macro step by step, one action kind per table row.
#include "game/managers/MacroManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/SerialHelper.h"
#include "game/VesmarDisarm.h"
#include "game/VesmarMacroActions.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtMenus.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtVendors.h"

namespace {

// Runs a macro step by step across frames. Update loops over the steps: Process holds them back
// while WaitUntil lies ahead, then finds the handler for the step's code in Rows and calls it. A
// handler returns Done to move on or Again to be called anew in a later frame. What a waiting step
// must remember is kept in the manager, in TargetWaitDeadline, AwaitingBandageTarget and
// PendingUnequipSerial, because handlers are plain functions without state. A step that lacks its
// player, profile or object normally ends as Done, so the macro continues.
constexpr std::int32_t Done = 0;
constexpr std::int32_t Again = 1;
// Counted from the first frame in which a step starts to wait, not from each frame.
constexpr std::int64_t TargetWaitMs = 5000;
// The gap between putting away the first and the second hand item, used by Disarm.
constexpr std::uint32_t DisarmPauseMs = 400;
constexpr std::uint8_t BackpackLayer = 21;
// From this client version on, Bandage can name the bandage and its target in one message.
constexpr std::uint32_t NewBandageVersion = 0x05000200;
constexpr std::int32_t BuffBarPlace = 100;

std::int64_t Now() {
    return static_cast<std::int64_t>(FrameClock::Now);
}

// Now plus a span, wrapping in 32 bits as the clock does.
std::int64_t Later(std::uint32_t milliseconds) {
    // With the clock at 0xFFFFFF00, a span of 5000 gives 4744, because the carry out of 32 bits is
    // dropped.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(FrameClock::Now + milliseconds));
}

std::int32_t Sub(const MacroObject& step) {
    return static_cast<std::int32_t>(step.SubCode);
}

// Null when the step is not of the kind that carries text. The pointer refers into the step, so it
// lives as long as the step does.
const std::u16string* TextOf(const MacroObject& step) {
    const auto* text = dynamic_cast<const MacroObjectString*>(&step);
    return text ? &text->Text : nullptr;
}

// A decimal integer with blanks around it and an optional sign.
std::optional<std::int32_t> ParseNumber(const MacroObject& step) {
    const std::u16string* text = TextOf(step);
    std::int64_t number = 0;
    // The limits are those of the 32-bit result, so the cast below loses nothing. Missing,
    // malformed or out-of-range text gives no number, and the callers then change nothing.
    if (!text || !ProfileListFile::ParseInteger(Utf::ToUtf8(*text), std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(), number))
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

void Notice(World& world, const std::u16string& text) {
    GameActions::Print(world, text, GameActions::NoticeHue, 0, 3, true);
}

// Taking a pointer to member lets one function flip different settings; without a profile nothing
// happens.
void Toggle(bool Profile::*flag) {
    if (Profile* profile = CurrentProfile())
        profile->*flag = !(profile->*flag);
}

using Handler = std::int32_t (*)(MacroManager&, MacroObject&);

std::int32_t Nothing(MacroManager&, MacroObject&) {
    return Done;
}

// The speech type is a template argument so that each kind becomes a plain function that fits into
// Rows: 0 for Say, 2 for Emote, 8 for Whisper and 9 for Yell.
template <std::uint8_t Type>
std::int32_t Speak(MacroManager& macros, MacroObject& step) {
    const std::u16string* text = TextOf(step);
    const Profile* profile = CurrentProfile();
    if (!text || text->empty())
        return Done;
    std::u16string said = *text;
    // Stays in use just when there is no profile to take a hue from.
    std::uint16_t hue = 0xFFFF;
    if constexpr (Type == 2) {
        // An emote is sent with the mark at both ends of the text.
        const std::u16string mark = ResGeneral::get_EmoteChar();
        said = mark + said + mark;
    }
    // Type 9 has no hue of its own here and shares SpeechHue with type 0.
    if (profile)
        hue = Type == 2 ? profile->EmoteHue : Type == 8 ? profile->WhisperHue : profile->SpeechHue;
    GameActions::Say(macros.world, said, hue, Type, 3);
    return Done;
}

// Adding 6 instead of subtracting 2 keeps the remainder from going negative: sub-code 1 gives 7 %
// 8 = 7, sub-code 2 gives 0 and sub-code 8 gives 14 % 8 = 6. The step is dropped while the
// pathfinder is walking the player.
std::int32_t Walk(MacroManager& macros, MacroObject& step) {
    PlayerMobile* player = macros.world.Player.get();
    if (!player || (player->Pathfinder && player->Pathfinder->AutoWalking))
        return Done;
    // Sub-codes NW (1) to W (8) are the directions 7, 0, 1, ... 6.
    player->Walk(static_cast<std::uint8_t>((Sub(step) + 6) % 8), false);
    return Done;
}

std::int32_t WarPeace(MacroManager& macros, MacroObject&) {
    if (macros.world.Player)
        GameActions::RequestWarMode(macros.world, !macros.world.Player->get_InWarMode());
    return Done;
}

std::int32_t Paste(MacroManager&, MacroObject&) {
    if (const std::optional<std::u16string> text = StringHelper::GetClipboardText(true))
        GameActions::Windows().PasteIntoChat(*text);
    return Done;
}

std::int32_t QuitGame(MacroManager&, MacroObject&) {
    GameActions::Windows().RequestQuitGame();
    return Done;
}

std::int32_t CloseGump(MacroManager&, MacroObject&) {
    GameActions::Windows().CloseAllGumps();
    return Done;
}

std::int32_t SaveDesktop(MacroManager& macros, MacroObject&) {
    const Profile* profile = CurrentProfile();
    // A profile without its folder has nowhere to go.
    if (!profile || ProfileManager::CharacterFolder.empty())
        return Done;
    ProfileManager::Save(*profile, ProfileManager::CharacterFolder, "profile.json");
    GameActions::Windows().SaveGumps(macros.world);
    return Done;
}

std::int32_t ToggleBuffIconGump(MacroManager&, MacroObject&) {
    IGameWindows& windows = GameActions::Windows();
    if (windows.IsOpen(IGameWindows::Kind::Buff))
        windows.Dispose(IGameWindows::Kind::Buff);
    else
        windows.OpenBuffs(BuffBarPlace, BuffBarPlace);
    return Done;
}

std::int32_t Zoom(MacroManager&, MacroObject& step) {
    IGameWindows& windows = GameActions::Windows();
    switch (step.SubCode) {
    case MacroSubType::DefaultZoom:
        if (const Profile* profile = CurrentProfile())
            windows.SetZoom(profile->DefaultScale);
        break;
    case MacroSubType::ZoomIn:
        windows.ZoomIn();
        break;
    case MacroSubType::ZoomOut:
        windows.ZoomOut();
        break;
    default:
        break;
    }
    return Done;
}

std::int32_t ToggleChatVisibility(MacroManager&, MacroObject&) {
    GameActions::Windows().ToggleChatVisibility();
    return Done;
}

// 0 stands for no player; Close and FoldStatus test for it before they look for a health bar.
std::uint32_t PlayerSerial(const World& world) {
    return world.Player ? world.Player->Serial : 0;
}

std::int32_t CloseAllHealthBars(MacroManager& macros, MacroObject&) {
    GameActions::Windows().CloseAllHealthBars(PlayerSerial(macros.world));
    return Done;
}

std::int32_t CloseInactiveHealthBars(MacroManager& macros, MacroObject&) {
    GameActions::Windows().CloseInactiveHealthBars(PlayerSerial(macros.world));
    return Done;
}

// Grid loot type 0 shows corpses in container windows, 1 in the loot grid, 2 in both.
std::int32_t CloseCorpses(MacroManager& macros, MacroObject&) {
    const Profile* profile = CurrentProfile();
    if (!profile)
        return Done;
    IGameWindows& windows = GameActions::Windows();
    // Type 2 passes both this test and the one below, so both kinds of window are closed.
    if (profile->GridLootType == 0 || profile->GridLootType == 2) {
        // The serials are collected first, so that closing windows cannot disturb the walk over
        // the item map.
        std::vector<std::uint32_t> corpses;
        for (const auto& [serial, item] : macros.world.Items)
            if (item && !item->IsDestroyed && item->get_IsCorpse())
                corpses.push_back(serial);
        for (const std::uint32_t serial : corpses)
            if (windows.IsOpen(IGameWindows::Kind::Container, serial))
                windows.Dispose(IGameWindows::Kind::Container, serial);
    }
    if (profile->GridLootType == 1 || profile->GridLootType == 2)
        windows.DisposeAll(IGameWindows::Kind::GridLoot);
    return Done;
}

std::int32_t UseCounterBarSlot(MacroManager&, MacroObject& step) {
    const std::u16string* text = TextOf(step);
    IGameWindows& windows = GameActions::Windows();
    if (text && !text->empty() && windows.IsOpen(IGameWindows::Kind::CounterBar))
        windows.UseCounterBarSlot(*text);
    return Done;
}

std::int32_t PetBarToggle(MacroManager& macros, MacroObject&) {
    GameActions::Windows().TogglePetBar(macros.world);
    return Done;
}

std::int32_t OpenDoor(MacroManager& macros, MacroObject&) {
    NetClientExt::Send_OpenDoor(macros.world.Net());
    return Done;
}

std::int32_t UseSkill(MacroManager& macros, MacroObject& step) {
    // Sub-code 33 is index 0 and gives skill 1; sub-code 35 is index 2 and gives skill 35. With 24
    // table entries, sub-codes below 33 or above 56 do nothing.
    const std::int32_t at = Sub(step) - 33;
    if (at < 0 || at >= static_cast<std::int32_t>(macros.SkillTable.size()))
        return Done;
    const std::uint8_t skill = macros.SkillTable[static_cast<std::size_t>(at)];
    if (skill != 255)
        GameActions::UseSkill(macros.world, skill);
    return Done;
}

std::int32_t LastSkill(MacroManager& macros, MacroObject&) {
    GameActions::UseSkill(macros.world, GameActions::LastSkillIndex);
    return Done;
}

std::int32_t CastSpell(MacroManager& macros, MacroObject& step) {
    const std::int32_t id = MacroManager::SpellIdOf(Sub(step));
    // Drops the -1 that SpellIdOf returns for a sub-code without a spell.
    if (id > 0)
        GameActions::CastSpell(macros.world, id);
    return Done;
}

std::int32_t LastSpell(MacroManager& macros, MacroObject&) {
    GameActions::CastSpell(macros.world, GameActions::LastSpellIndex);
    return Done;
}

std::int32_t LastObject(MacroManager& macros, MacroObject&) {
    // The remembered serial may belong to an object that has left the world, so it is looked up
    // before use.
    if (macros.world.Get(macros.world.LastObject))
        GameActions::DoubleClick(macros.world, macros.world.LastObject);
    return Done;
}

std::int32_t Bow(MacroManager& macros, MacroObject&) {
    NetClientExt::Send_EmoteAction(macros.world.Net(), u"bow");
    return Done;
}

std::int32_t Salute(MacroManager& macros, MacroObject&) {
    NetClientExt::Send_EmoteAction(macros.world.Net(), u"salute");
    return Done;
}

std::int32_t AllNames(MacroManager& macros, MacroObject&) {
    GameActions::AllNames(macros.world);
    return Done;
}

// Starts the target wait when none runs.
void StartDeadline(MacroManager& macros) {
    // A step that waits calls this in every frame. Setting the deadline just once keeps the limit
    // at five seconds in total instead of pushing it ahead each time.
    if (macros.TargetWaitDeadline == 0)
        macros.TargetWaitDeadline = Later(TargetWaitMs);
}

// Waits while a deadline set earlier lasts, else clears it and goes on.
std::int32_t WaitOrGiveUp(MacroManager& macros) {
    // With no deadline set this returns Done at once, so a handler that wants to wait must have
    // called StartDeadline, or rely on a deadline that is already running.
    if (macros.TargetWaitDeadline != 0 && macros.TargetWaitDeadline >= Now())
        return Again;
    macros.TargetWaitDeadline = 0;
    return Done;
}

// Ends as Done both when the cursor appears and when the time runs out; the macro goes on in
// either case, and the steps after it check for the cursor themselves.
std::int32_t WaitForTarget(MacroManager& macros, MacroObject&) {
    StartDeadline(macros);
    if (macros.world.TargetManager->IsTargeting) {
        macros.TargetWaitDeadline = 0;
        return Done;
    }
    return WaitOrGiveUp(macros);
}

// Answers an open target cursor with the player or with the last target. It starts no deadline of
// its own: without a cursor and without a running deadline, the step ends at once. Put
// WaitForTarget before it to give the cursor time to appear.
template <bool Self>
std::int32_t AnswerTarget(MacroManager& macros, MacroObject&) {
    TargetManager& target = *macros.world.TargetManager;
    if (!target.IsTargeting)
        return WaitOrGiveUp(macros);
    if constexpr (Self) {
        if (macros.world.Player)
            target.Target(macros.world.Player->Serial);
    } else {
        // A copy, so that whatever answering the cursor does to the stored target cannot change
        // the values in use here.
        const LastTargetInfo last = target.LastTargetInfo;
        // An object's serial is preferred. Without one, a cursor of the ServerObject kind gets the
        // stored graphic and position, and other kinds are left to TargetLast.
        if (SerialHelper::IsValid(last.Serial))
            target.Target(last.Serial);
        else if (target.TargetingState == TargetingKind::ServerObject)
            target.Target(last.Graphic, last.X, last.Y, last.Z);
        else
            target.TargetLast();
    }
    // Cleared so that a later wait in the same macro gets its full five seconds.
    macros.TargetWaitDeadline = 0;
    return Done;
}

std::int32_t CurrentTarget(MacroManager& macros, MacroObject&) {
    TargetManager& target = *macros.world.TargetManager;
    // With nothing selected there is no use in waiting, even if a cursor is open.
    if (target.MacroTarget == 0)
        return Done;
    StartDeadline(macros);
    if (target.IsTargeting) {
        target.Target(target.MacroTarget);
        macros.TargetWaitDeadline = 0;
        return Done;
    }
    return WaitOrGiveUp(macros);
}

// Starts the search from the last target and stores the result as last target and last attack.
// MacroTarget is not changed, so the steps that act on the selected target do not notice this one,
// while AttackLast does.
std::int32_t TargetNext(MacroManager& macros, MacroObject&) {
    TargetManager& target = *macros.world.TargetManager;
    const std::uint32_t next = macros.world.FindNext(4, target.LastTargetInfo.Serial, false);
    if (SerialHelper::IsValid(next)) {
        target.LastTargetInfo.SetEntity(next);
        target.LastAttack = next;
    }
    return Done;
}

std::int32_t AttackLast(MacroManager& macros, MacroObject&) {
    const std::uint32_t serial = macros.world.TargetManager->LastTargetInfo.Serial;
    if (SerialHelper::IsValid(serial))
        GameActions::Attack(macros.world, serial);
    return Done;
}

// Returns Done although time must pass: the run moves to the next step, and Process holds that one
// until WaitUntil. Returning Again would run this step anew and set a fresh delay each time. Text
// that is not a number causes no delay.
std::int32_t Delay(MacroManager& macros, MacroObject& step) {
    // A negative number wraps to a moment in the past: -1 gives the present time minus one, so
    // nothing waits.
    if (const std::optional<std::int32_t> ms = ParseNumber(step))
        macros.WaitUntil = Later(static_cast<std::uint32_t>(*ms));
    return Done;
}

std::int32_t CircleTrans(MacroManager&, MacroObject&) {
    Toggle(&Profile::UseCircleOfTransparency);
    return Done;
}

std::int32_t AlwaysRun(MacroManager& macros, MacroObject&) {
    Profile* profile = CurrentProfile();
    if (!profile)
        return Done;
    profile->AlwaysRun = !profile->AlwaysRun;
    Notice(macros.world,
           profile->AlwaysRun ? ResGeneral::get_AlwaysRunIsNowOn() : ResGeneral::get_AlwaysRunIsNowOff());
    return Done;
}

// Also serves ModifyUpdateRange. SetViewRange brings the number into 5 to 255; text that is no
// number leaves the range alone.
std::int32_t SetUpdateRange(MacroManager& macros, MacroObject& step) {
    if (const std::optional<std::int32_t> value = ParseNumber(step))
        macros.SetViewRange(*value);
    return Done;
}

std::int32_t IncreaseUpdateRange(MacroManager& macros, MacroObject&) {
    macros.SetViewRange(std::min(macros.world.ViewRange + 1, 255));
    return Done;
}

std::int32_t DecreaseUpdateRange(MacroManager& macros, MacroObject&) {
    macros.SetViewRange(std::max(macros.world.ViewRange - 1, 5));
    return Done;
}

std::int32_t MaxUpdateRange(MacroManager& macros, MacroObject&) {
    macros.SetViewRange(255);
    return Done;
}

std::int32_t MinUpdateRange(MacroManager& macros, MacroObject&) {
    macros.SetViewRange(5);
    return Done;
}

std::int32_t DefaultUpdateRange(MacroManager& macros, MacroObject&) {
    // No value means no manual range, which gives control back to the window size.
    macros.world.Services().SetManualViewRange(macros.world, std::nullopt);
    Notice(macros.world, ResGeneral::get_ClientViewRangeFollowsWindow());
    return Done;
}

std::int32_t RangeColor(MacroManager&, MacroObject& step) {
    Profile* profile = CurrentProfile();
    if (!profile)
        return Done;
    // One handler serves three codes, so it reads the step's code: two set the flag to a fixed
    // value and the third flips it.
    if (step.Code == MacroType::EnableRangeColor)
        profile->NoColorObjectsOutOfRange = true;
    else if (step.Code == MacroType::DisableRangeColor)
        profile->NoColorObjectsOutOfRange = false;
    else
        profile->NoColorObjectsOutOfRange = !profile->NoColorObjectsOutOfRange;
    return Done;
}

std::int32_t InvokeVirtue(MacroManager& macros, MacroObject& step) {
    // The offset turns the sub-code into the number sent: 59 becomes 1.
    NetClientExt::Send_InvokeVirtueRequest(macros.world.Net(), static_cast<std::uint8_t>(Sub(step) - 58));
    return Done;
}

std::int32_t Select(MacroManager& macros, MacroObject& step) {
    // Sub-code 206 becomes kind 1. This is the same scale as the 4 that TargetNext passes, which
    // corresponds to sub-code 209.
    const std::int32_t kind = Sub(step) - 205;
    // The nearest search needs no starting point; the other two continue from the present
    // MacroTarget.
    if (step.Code == MacroType::SelectNearest) {
        macros.SetLastTarget(macros.world.FindNearest(kind));
        return Done;
    }
    // SetLastTarget stores what is found as the new MacroTarget, so repeating the step walks on
    // from there.
    macros.SetLastTarget(macros.world.FindNext(kind, macros.world.TargetManager->MacroTarget,
                                               step.Code == MacroType::SelectPrevious));
    return Done;
}

std::int32_t AttackSelectedTarget(MacroManager& macros, MacroObject&) {
    const std::uint32_t serial = macros.world.TargetManager->MacroTarget;
    // An attack needs a mobile, whereas UseSelectedTarget below accepts items as well.
    if (SerialHelper::IsMobile(serial))
        GameActions::Attack(macros.world, serial);
    return Done;
}

std::int32_t UseSelectedTarget(MacroManager& macros, MacroObject&) {
    const std::uint32_t serial = macros.world.TargetManager->MacroTarget;
    if (SerialHelper::IsValid(serial))
        GameActions::DoubleClick(macros.world, serial);
    return Done;
}

std::int32_t TargetSystemOnOff(MacroManager& macros, MacroObject&) {
    Profile* profile = CurrentProfile();
    if (!profile)
        return Done;
    profile->UseNewTargetSystem = !profile->UseNewTargetSystem;
    Notice(macros.world, profile->UseNewTargetSystem ? ResGeneral::get_TargetSystemOn()
                                                     : ResGeneral::get_TargetSystemOff());
    return Done;
}

// Works in one of two ways. The new way sends bandage and target in one message and ends at once.
// The old way takes several frames: it double-clicks the bandage, returns Again, and answers the
// target cursor when it comes up, for up to five seconds. The code is a template argument, so self
// and target bandaging are separate functions in Rows.
template <MacroType Code>
std::int32_t Bandage(MacroManager& macros, MacroObject&) {
    World& world = macros.world;
    PlayerMobile* player = world.Player.get();
    const Profile* profile = CurrentProfile();
    TargetManager& target = *world.TargetManager;
    if (!player)
        return Done;
    // The profile can ask for the old way even on a client that supports the new one.
    const bool oldStyle =
        world.Services().ClientVersion() < NewBandageVersion || (profile && profile->BandageSelfOld);
    if (!oldStyle) {
        const Item* bandage = player->FindBandage();
        if (!bandage)
            return Done;
        // For bandaging a target, the new way uses MacroTarget and requires a mobile; the old way
        // below uses the last target instead.
        if (Code == MacroType::BandageSelf)
            NetClientExt::Send_TargetSelectedObject(world.Net(), bandage->Serial, player->Serial);
        else if (SerialHelper::IsMobile(target.MacroTarget))
            NetClientExt::Send_TargetSelectedObject(world.Net(), bandage->Serial, target.MacroTarget);
        return Done;
    }
    // The flag marks the first pass. Without it, each later frame would double-click a bandage
    // again instead of waiting for the cursor.
    if (!macros.AwaitingBandageTarget) {
        const Item* bandage = player->FindBandage();
        if (!bandage)
            return Done;
        macros.AwaitingBandageTarget = true;
        GameActions::DoubleClick(world, bandage->Serial);
        return Again;
    }
    // Reached from the second pass on, so the five seconds begin a frame after the double-click.
    StartDeadline(macros);
    if (target.IsTargeting) {
        if (Code == MacroType::BandageSelf)
            target.Target(player->Serial);
        else if (SerialHelper::IsValid(target.LastTargetInfo.Serial))
            target.Target(target.LastTargetInfo.Serial);
        // Both are reset so that the next bandage step begins with its first pass and a full wait.
        macros.AwaitingBandageTarget = false;
        macros.TargetWaitDeadline = 0;
        return Done;
    }
    if (WaitOrGiveUp(macros) == Again)
        return Again;
    // Time has run out. WaitOrGiveUp has already cleared the deadline, so the flag is what remains
    // to be reset.
    macros.AwaitingBandageTarget = false;
    return Done;
}

std::int32_t AuraOnOff(MacroManager& macros, MacroObject&) {
    if (macros.world.AuraManager)
        macros.world.AuraManager->ToggleVisibility();
    return Done;
}

// Puts up a cursor and ends; the macro does not wait for the player to pick an item.
std::int32_t Grab(MacroManager& macros, MacroObject&) {
    Notice(macros.world, ResGeneral::get_TargetAnItemToGrabIt());
    macros.world.TargetManager->SetTargeting(TargetingKind::GrabItem, 0, TargetFlags::Neutral);
    return Done;
}

std::int32_t SetGrabBag(MacroManager& macros, MacroObject&) {
    Notice(macros.world, ResGumps::get_TargetContainerToGrabItemsInto());
    macros.world.TargetManager->SetTargeting(TargetingKind::SetGrabBag, 0, TargetFlags::Neutral);
    return Done;
}

std::int32_t NamesOnOff(MacroManager&, MacroObject&) {
    Toggle(&Profile::NameOverheadToggled);
    return Done;
}

std::int32_t UseItemInHand(MacroManager& macros, MacroObject&) {
    PlayerMobile* player = macros.world.Player.get();
    if (!player)
        return Done;
    // Layer 1 is asked first, and layer 2 just when layer 1 is empty.
    const Item* item = player->FindItemByLayer(1);
    if (!item)
        item = player->FindItemByLayer(2);
    if (item)
        GameActions::DoubleClick(macros.world, item->Serial);
    return Done;
}

std::int32_t UsePotion(MacroManager& macros, MacroObject& step) {
    PlayerMobile* player = macros.world.Player.get();
    if (!player)
        return Done;
    // The item graphic is the sub-code plus 3631, so a sub-code of 216 looks for graphic 3847.
    // When the player has no such item, the step ends.
    if (const Item* potion = player->FindItemByGraphic(static_cast<std::uint16_t>(Sub(step) + 3631)))
        GameActions::DoubleClick(macros.world, potion->Serial);
    return Done;
}

// The setting is a template argument, so each one yields its own function and Rows needs no extra
// column.
template <bool Profile::*Flag>
std::int32_t ToggleFlag(MacroManager&, MacroObject&) {
    Toggle(Flag);
    return Done;
}

std::int32_t ArmDisarm(MacroManager& macros, MacroObject& step) {
    // The result is passed on, because Disarm may return Again between two items.
    return macros.Disarm(Sub(step));
}

std::int32_t Assistant(MacroManager& macros, MacroObject& step) {
    // Ends as Done whatever the service does with the step, so the macro does not wait for it to
    // finish.
    macros.world.Services().RunMacroStep(macros.world, step);
    return Done;
}

std::int32_t Open(MacroManager& macros, MacroObject& step) {
    World& world = macros.world;
    switch (step.SubCode) {
    case MacroSubType::Configuration:
        GameActions::OpenSettings(world, 0);
        break;
    case MacroSubType::Paperdoll:
        if (world.Player)
            GameActions::OpenPaperdoll(world, world.Player->Serial);
        break;
    case MacroSubType::Status:
        GameActions::OpenStatusBar(world);
        break;
    case MacroSubType::Journal:
        GameActions::OpenJournal(world);
        break;
    case MacroSubType::Skills:
        GameActions::OpenSkills(world);
        break;
    case MacroSubType::Chat:
        GameActions::Windows().OpenComms(world);
        break;
    case MacroSubType::Backpack:
        GameActions::OpenBackpack(world);
        break;
    case MacroSubType::Overview:
        GameActions::OpenMiniMap(world);
        break;
    case MacroSubType::WorldMap:
        GameActions::OpenWorldMap(world);
        break;
    case MacroSubType::PartyManifest:
        GameActions::Windows().OpenParty(world);
        break;
    case MacroSubType::Guild:
        // Without a player the request gets an empty serial instead of 0.
        NetClientExt::Send_GuildMenuRequest(world.Net(), world.Player ? std::optional(world.Player->Serial)
                                                                      : std::nullopt);
        break;
    case MacroSubType::QuestLog:
        NetClientExt::Send_QuestMenuRequest(world.Net(), world.Player ? std::optional(world.Player->Serial)
                                                                      : std::nullopt);
        break;
    default:
        break;
    }
    return Done;
}

bool IsSpellbook(MacroSubType sub) {
    switch (sub) {
    case MacroSubType::MageSpellbook:
    case MacroSubType::NecroSpellbook:
    case MacroSubType::PaladinSpellbook:
    case MacroSubType::BushidoSpellbook:
    case MacroSubType::NinjitsuSpellbook:
    case MacroSubType::SpellWeavingSpellbook:
    case MacroSubType::MysticismSpellbook:
        return true;
    default:
        return false;
    }
}

// The window a Close, Minimize or Maximize sub-code names, with the object it shows.
struct Window {
    IGameWindows::Kind kind;
    // Remains 0 for windows that are not tied to an object.
    std::uint32_t serial = 0;
    // Set for the paper doll, which Fold has to rebuild after changing its minimized state.
    bool rebuild = false;
};

// Gives nothing for an unlisted sub-code, a missing backpack or when no spellbook is open; Close
// and Fold then do nothing. A result does not mean that the window is open, so both check that
// separately.
std::optional<Window> WindowOf(World& world, MacroSubType sub) {
    using Kind = IGameWindows::Kind;
    switch (sub) {
    case MacroSubType::Configuration:
        return Window{Kind::Options};
    case MacroSubType::Paperdoll:
        return Window{Kind::PaperDoll, PlayerSerial(world), true};
    case MacroSubType::Status:
        return Window{Kind::Status};
    case MacroSubType::Journal:
        return Window{Kind::Journal};
    case MacroSubType::Skills:
        return Window{Kind::Skills};
    case MacroSubType::Backpack:
        if (const Item* backpack = GameActions::FindBackpack(world))
            return Window{Kind::Container, backpack->Serial};
        return std::nullopt;
    case MacroSubType::Overview:
        return Window{Kind::MiniMap};
    case MacroSubType::WorldMap:
        return Window{Kind::WorldMap};
    case MacroSubType::PartyManifest:
        return Window{Kind::Party};
    default:
        // Every spellbook sub-code names the front-most book, whatever it holds.
        if (IsSpellbook(sub))
            if (const std::optional<std::uint32_t> book = GameActions::Windows().FirstOpen(Kind::Spellbook))
                return Window{Kind::Spellbook, *book};
        return std::nullopt;
    }
}

std::int32_t Close(MacroManager& macros, MacroObject& step) {
    using Kind = IGameWindows::Kind;
    IGameWindows& windows = GameActions::Windows();
    // The status may be showing as its own window or as the player's health bar. The window is
    // tried first, and one step closes one of the two.
    if (step.SubCode == MacroSubType::Status) {
        const std::uint32_t player = PlayerSerial(macros.world);
        if (windows.IsOpen(Kind::Status))
            windows.Dispose(Kind::Status);
        else if (player != 0 && windows.IsOpen(Kind::HealthBar, player))
            windows.Dispose(Kind::HealthBar, player);
        return Done;
    }
    const std::optional<Window> window = WindowOf(macros.world, step.SubCode);
    if (window && windows.IsOpen(window->kind, window->serial))
        windows.Dispose(window->kind, window->serial);
    return Done;
}

// The status window folds into the player's health bar and unfolds from it.
std::int32_t FoldStatus(MacroManager& macros, bool fold) {
    using Kind = IGameWindows::Kind;
    IGameWindows& windows = GameActions::Windows();
    const std::uint32_t player = PlayerSerial(macros.world);
    // An open status window counts as unfolded: Maximize just brings it to the front, and Minimize
    // opens the health bar in its place.
    if (windows.IsOpen(Kind::Status)) {
        if (!fold) {
            windows.BringOnTop(Kind::Status);
            return Done;
        }
        // Read before the window may be disposed of, since the health bar is to open at the same
        // spot.
        const IGameWindows::Point at = windows.ScreenPosition(Kind::Status);
        const Profile* profile = CurrentProfile();
        // With the setting off, or without a profile, the status window stays open beside the new
        // bar.
        if (profile && profile->StatusGumpBarMutuallyExclusive)
            windows.Dispose(Kind::Status);
        if (player != 0)
            windows.OpenHealthBar(player, at.X, at.Y);
        return Done;
    }
    // From here on the status window is closed, so without the player's bar there is nothing to
    // fold or unfold.
    if (player == 0 || !windows.IsOpen(Kind::HealthBar, player))
        return Done;
    // The bar is already the folded form, so Minimize just raises it; Maximize adds the status
    // window at the bar's position.
    if (fold) {
        windows.BringOnTop(Kind::HealthBar, player);
    } else {
        const IGameWindows::Point at = windows.ScreenPosition(Kind::HealthBar, player);
        windows.AddStatus(at.X, at.Y);
    }
    return Done;
}

// Minimize folds, Maximize unfolds; the status window and the mini map change otherwise.
std::int32_t Fold(MacroManager& macros, MacroObject& step) {
    const bool fold = step.Code == MacroType::Minimize;
    // Handled before WindowOf, because folding the status swaps two windows instead of minimizing
    // one.
    if (step.SubCode == MacroSubType::Status)
        return FoldStatus(macros, fold);
    const std::optional<Window> window = WindowOf(macros.world, step.SubCode);
    IGameWindows& windows = GameActions::Windows();
    if (!window || !windows.IsOpen(window->kind, window->serial))
        return Done;
    // The mini map has two sizes instead of a minimized state: Minimize passes false and Maximize
    // passes true.
    if (window->kind == IGameWindows::Kind::MiniMap) {
        windows.SetMiniMapSize(!fold);
        return Done;
    }
    // Already in the wanted state; leaving here also spares the paper doll a needless rebuild.
    if (windows.IsMinimized(window->kind, window->serial) == fold)
        return Done;
    windows.SetMinimized(window->kind, window->serial, fold);
    if (window->rebuild)
        windows.RebuildPaperDoll(window->serial);
    return Done;
}

// Joins an action code with the function that runs it. The handlers have one signature, so a plain
// function pointer is enough, also for the template instances.
struct Row {
    MacroType code;
    Handler run;
};

// To add an action, write a handler and give it a row here; a code without a row is treated like
// Nothing. Codes may share a handler, which then tells them apart by the step's code, as
// RangeColor, Select and Fold do. The codes appear once each, so the order of the rows has no
// effect.
constexpr Row Rows[] = {
    {MacroType::None, Nothing},
    {MacroType::Aura, Nothing},
    {MacroType::LookAtMouse, Nothing},
    {MacroType::Say, Speak<0>},
    {MacroType::Emote, Speak<2>},
    {MacroType::Whisper, Speak<8>},
    {MacroType::Yell, Speak<9>},
    {MacroType::Walk, Walk},
    {MacroType::WarPeace, WarPeace},
    {MacroType::Open, Open},
    {MacroType::Close, Close},
    {MacroType::Minimize, Fold},
    {MacroType::Maximize, Fold},
    {MacroType::Paste, Paste},
    {MacroType::QuitGame, QuitGame},
    {MacroType::CloseGump, CloseGump},
    {MacroType::SaveDesktop, SaveDesktop},
    {MacroType::ToggleBuffIconGump, ToggleBuffIconGump},
    {MacroType::Zoom, Zoom},
    {MacroType::ToggleChatVisibility, ToggleChatVisibility},
    {MacroType::CloseAllHealthBars, CloseAllHealthBars},
    {MacroType::CloseInactiveHealthBars, CloseInactiveHealthBars},
    {MacroType::CloseCorpses, CloseCorpses},
    {MacroType::UseCounterBarSlot, UseCounterBarSlot},
    {MacroType::PetBarToggle, PetBarToggle},
    {MacroType::OpenDoor, OpenDoor},
    {MacroType::UseSkill, UseSkill},
    {MacroType::LastSkill, LastSkill},
    {MacroType::CastSpell, CastSpell},
    {MacroType::LastSpell, LastSpell},
    {MacroType::LastObject, LastObject},
    {MacroType::Bow, Bow},
    {MacroType::Salute, Salute},
    {MacroType::AllNames, AllNames},
    {MacroType::LastTarget, AnswerTarget<false>},
    {MacroType::TargetSelf, AnswerTarget<true>},
    {MacroType::ArmDisarm, ArmDisarm},
    {MacroType::WaitForTarget, WaitForTarget},
    {MacroType::TargetNext, TargetNext},
    {MacroType::AttackLast, AttackLast},
    {MacroType::Delay, Delay},
    {MacroType::CircleTrans, CircleTrans},
    {MacroType::AlwaysRun, AlwaysRun},
    {MacroType::SetUpdateRange, SetUpdateRange},
    {MacroType::ModifyUpdateRange, SetUpdateRange},
    {MacroType::IncreaseUpdateRange, IncreaseUpdateRange},
    {MacroType::DecreaseUpdateRange, DecreaseUpdateRange},
    {MacroType::MaxUpdateRange, MaxUpdateRange},
    {MacroType::MinUpdateRange, MinUpdateRange},
    {MacroType::DefaultUpdateRange, DefaultUpdateRange},
    {MacroType::EnableRangeColor, RangeColor},
    {MacroType::DisableRangeColor, RangeColor},
    {MacroType::ToggleRangeColor, RangeColor},
    {MacroType::InvokeVirtue, InvokeVirtue},
    {MacroType::SelectNext, Select},
    {MacroType::SelectPrevious, Select},
    {MacroType::SelectNearest, Select},
    {MacroType::AttackSelectedTarget, AttackSelectedTarget},
    {MacroType::UseSelectedTarget, UseSelectedTarget},
    {MacroType::CurrentTarget, CurrentTarget},
    {MacroType::TargetSystemOnOff, TargetSystemOnOff},
    {MacroType::BandageSelf, Bandage<MacroType::BandageSelf>},
    {MacroType::BandageTarget, Bandage<MacroType::BandageTarget>},
    {MacroType::AuraOnOff, AuraOnOff},
    {MacroType::Grab, Grab},
    {MacroType::SetGrabBag, SetGrabBag},
    {MacroType::NamesOnOff, NamesOnOff},
    {MacroType::UseItemInHand, UseItemInHand},
    {MacroType::UsePotion, UsePotion},
    {MacroType::ToggleDrawRoofs, ToggleFlag<&Profile::DrawRoofs>},
    {MacroType::ToggleTreeStumps, ToggleFlag<&Profile::TreeToStumps>},
    {MacroType::ToggleVegetation, ToggleFlag<&Profile::HideVegetation>},
    {MacroType::ToggleCaveTiles, ToggleFlag<&Profile::EnableCaveBorder>},
    {MacroType::AssistantRunScript, Assistant},
    {MacroType::AssistantRunRoutine, Assistant},
    {MacroType::AssistantStop, Assistant},
    {MacroType::AssistantToggle, Assistant},
};

Handler HandlerOf(MacroType code) {
    for (const Row& row : Rows)
        if (row.code == code)
            return row.run;
    // An unlisted code is passed over and the macro continues with its next step.
    return Nothing;
}

} // namespace

// Runs as many steps as possible in one call. For Say, Delay 500, Say, the first call speaks and
// sets the delay; Process then returns Again until the time is reached, and a later frame runs the
// second Say. The loop ends when a step waits or when Next is null after the last step.
void MacroManager::Update() {
    while (CurrentStep) {
        const std::int32_t result = Process();
        // Next is read after the handler has returned, so the step must still exist then.
        if (result == Done)
            CurrentStep = static_cast<MacroObject*>(CurrentStep->Next);
        else if (result == Again)
            return;
        else
            CurrentStep = nullptr;
    }
}

std::int32_t MacroManager::Process() {
    // Neither Done nor Again, which Update takes as the end of the run.
    if (!CurrentStep)
        return 2;
    // The comparison is strict, so a step runs in the frame that reaches WaitUntil exactly. The
    // current step stays in place meanwhile.
    if (WaitUntil > Now())
        return Again;
    return Process(*CurrentStep);
}

std::int32_t MacroManager::Process(MacroObject& step) {
    // A step that does not pass this check is skipped as finished, so it cannot hold up the steps
    // behind it.
    if (!VesmarMacroActions::Works(&step))
        return Done;
    return HandlerOf(step.Code)(*this, step);
}

// Finds the school by counting through the sizes and builds the spell number from the school and
// the place within it. Sub-code 62 is n 1 and gives spell 1; sub-code 126 is n 65, the first of
// the second school, and gives 101.
std::int32_t MacroManager::SpellIdOf(std::int32_t subCode) {
    constexpr std::int32_t sizes[] = {64, 17, 10, 6, 8, 16, 30};
    const std::int32_t n = subCode - 61;
    // Outside 62 to Despair there is no spell; CastSpell drops the -1.
    if (n < 1 || subCode > static_cast<std::int32_t>(MacroSubType::Despair))
        return -1;
    // The seventh school is mysticism (16 spells) and then the masteries, which the catalogue
    // numbers from 701.
    constexpr std::int32_t mysticismEnd = 198;
    // Sub-code 199 gives 701 and 200 gives 702. This must come before the loop, because the
    // seventh size of 30 covers the masteries too and would number 199 as 694.
    if (subCode > mysticismEnd)
        return 701 + (subCode - mysticismEnd - 1);
    std::int32_t before = 0;
    for (std::int32_t school = 0; school < 7; ++school) {
        // The variable before holds the number of spells in the schools already passed, so n
        // belongs to the first school whose end it does not exceed.
        if (n <= before + sizes[school]) {
            const std::int32_t index = n - before;
            std::int32_t id = school * 100 + index;
            // The numbering leaves a gap after the third school: sub-code 153 is school 3, index
            // 1, and becomes 301 + 100 = 401. For school 6, sub-code 183 becomes 601 + 77 = 678.
            if (school >= 3 && school <= 5)
                id += 100;
            else if (school == 6)
                id += 77;
            return id;
        }
        before += sizes[school];
    }
    return -1;
}

// Moves what the player wears on the layers of the sub-code into the backpack. One item is done in
// a single call. With two, the first call moves one, stores the serial of the other and returns
// Again; after the pause the same step is run again and takes the second part below.
std::int32_t MacroManager::Disarm(std::int32_t subCode) {
    PlayerMobile* player = world.Player.get();
    // An item already on the cursor would be in the way of picking up another. The pending serial
    // is dropped so that a later disarm starts from the beginning.
    if (!player || GameActions::Windows().get_ItemHold().IsHeld) {
        PendingUnequipSerial = 0;
        return Done;
    }
    const Item* backpack = player->FindItemByLayer(BackpackLayer);
    if (!backpack) {
        PendingUnequipSerial = 0;
        return Done;
    }
    // This is the second call. The serial is cleared before anything else is decided, so the step
    // ends here whether or not the item can still be moved.
    if (PendingUnequipSerial != 0) {
        const auto found = world.Items.find(PendingUnequipSerial);
        PendingUnequipSerial = 0;
        // During the pause the item may have been deleted, moved or changed layer, so it must
        // still be on the player in layer 1 or 2.
        if (found != world.Items.end() && found->second && found->second->Container == player->Serial &&
            (found->second->Layer == 1 || found->second->Layer == 2))
            PutAway(found->second->Serial, backpack->Serial);
        return Done;
    }
    const std::span<const std::uint8_t> layers = VesmarDisarm::Layers(subCode);
    const Item* first = nullptr;
    const Item* second = nullptr;
    for (const std::uint8_t layer : layers) {
        const Item* item = player->FindItemByLayer(layer);
        if (!item)
            continue;
        // The items keep the order of the layers, and empty layers are passed over; a single item
        // thus becomes first even when it is on the later layer.
        if (!first)
            first = item;
        else
            second = item;
    }
    if (!first)
        return Done;
    // The serials are copied out because PutAway may change the items these pointers refer to.
    const std::uint32_t backpackSerial = backpack->Serial;
    const std::uint32_t secondSerial = second ? second->Serial : 0;
    PutAway(first->Serial, backpackSerial);
    if (secondSerial == 0)
        return Done;
    PendingUnequipSerial = secondSerial;
    // Again keeps the run on this step, and WaitUntil stops Process from calling it before the
    // pause is over.
    WaitUntil = Later(DisarmPauseMs);
    return Again;
}

void MacroManager::PutAway(std::uint32_t item, std::uint32_t backpack) {
    // The drop depends on the pick-up having worked, and it names the item now held instead of the
    // serial passed in.
    if (GameActions::PickUp(world, item, 0, 0, 1))
        GameActions::DropItem(world, GameActions::Windows().get_ItemHold().Serial, 0xFFFF, 0xFFFF, 0,
                              backpack);
}

void MacroManager::SetLastTarget(std::uint32_t serial) {
    TargetManager& target = *world.TargetManager;
    // An invalid serial or an object that has left the world gives the notice, and the earlier
    // target stays selected.
    Entity* entity = SerialHelper::IsValid(serial) ? world.Get(serial) : nullptr;
    if (!entity) {
        Notice(world, ResGeneral::get_EntityNotFound());
        return;
    }
    const std::u16string text = Format::Composite(ResGeneral::get_Target0(), entity->Name);
    // The message appears over the player, not over the chosen target.
    Entity* over = world.Player.get();
    if (SerialHelper::IsMobile(serial)) {
        // The cast relies on the serial: one that counts as a mobile must belong to a Mobile
        // object.
        const auto* mobile = static_cast<const Mobile*>(entity);
        std::uint16_t hue = GameActions::NoticeHue;
        // Without a profile the notice hue is kept, since the notoriety colours are read from the
        // profile.
        if (const Profile* profile = CurrentProfile())
            hue = Notoriety::GetHue(static_cast<NotorietyFlag>(mobile->Notoriety),
                                    Notoriety::ProfileHues(profile));
        GameActions::Print(world, over, text, hue);
        // Set for mobiles alone. An item changes MacroTarget and the last target below but leaves
        // SelectedTarget as it was.
        target.SelectedTarget = serial;
    } else {
        GameActions::Print(world, over, text, 992);
    }
    target.MacroTarget = serial;
    target.LastTargetInfo.SetEntity(serial);
}

void MacroManager::SetViewRange(std::int32_t value) {
    // The range steps may pass numbers as typed by the user: 300 becomes 255 and 0 becomes 5.
    value = std::clamp(value, 5, 255);
    world.Services().SetManualViewRange(world, value);
    // Reads the range back, so the notice shows what the service now holds; the requested value is
    // used if it reports none.
    const std::int32_t shown = world.Services().ManualViewRange().value_or(value);
    Notice(world, Format::Composite(ResGeneral::get_ClientViewRangeIsNow0(), shown));
}
