// GameActions: the player's actions as plain operations on the world: open and raise windows, use,
// lift, drop and equip items, attack, speak, print, cast, use skills and switch war mode.
//
// Every operation ignores its call when a precondition fails. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/IGameWindows.h"

class Entity;
class Item;
class PlayerMobile;
class World;

class GameActions {
public:
    // A local message as the message manager receives it.
    struct Message {
        Entity* entity = nullptr;
        std::u16string text;
        std::u16string name;
        std::uint16_t hue = 0;
        std::uint8_t type = 0;
        std::uint8_t font = 0;
        // 1 system, 2 object.
        std::uint8_t textKind = 1;
        bool unicode = true;
        std::u16string language;
    };

    static constexpr std::uint16_t CorpseGraphic = 0x2006;
    static constexpr std::uint16_t NoticeHue = 946;

    // The windows and the interface around them; a null one until the wiring sets it.
    static IGameWindows& Windows();
    static void set_Windows(IGameWindows* windows);
    // Where printed messages go instead of the message manager, when set.
    static inline std::function<void(World&, const Message&)> MessageSink;
    // A uniform draw from 0 to 3 for the war track; the shared generator when empty.
    static inline std::function<std::int32_t()> WarMusicDraw;

    // For the run, 1 at start.
    static inline std::int32_t LastSpellIndex = 1;
    static inline std::int32_t LastSkillIndex = 1;

    // Windows.
    static void OpenMacroGump(World& world, const std::u16string& name);
    static void OpenPaperdoll(World& world, std::uint32_t serial);
    static void OpenSettings(World& world, std::int32_t page = 0);
    static void OpenStatusBar(World& world);
    static void OpenJournal(World& world);
    static void OpenSkills(World& world);
    static void OpenMiniMap(World& world);
    static void OpenWorldMap(World& world);
    static bool OpenBackpack(World& world);
    static bool OpenCorpse(World& world, std::uint32_t serial);

    // Objects and items.
    static void DoubleClick(World& world, std::uint32_t serial);
    static void SingleClick(World& world, std::uint32_t serial);
    static void AllNames(World& world);
    static void OpenPopupMenu(World& world, std::uint32_t serial, bool force = false);
    static bool PickUp(World& world, std::uint32_t serial, std::int32_t x, std::int32_t y,
                       std::int32_t amount = -1, std::optional<IGameWindows::Point> offset = std::nullopt,
                       bool isGumpArt = false);
    static void DropItem(World& world, std::uint32_t serial, std::int32_t x, std::int32_t y, std::int32_t z,
                         std::uint32_t container);
    static void Equip(World& world, std::uint32_t container = 0);
    static void GrabItem(World& world, std::uint32_t serial, std::uint16_t amount, std::uint32_t bag = 0);

    // Combat, speech and requests.
    static void RequestWarMode(World& world, bool war);
    static void Attack(World& world, std::uint32_t serial);
    static void RequestMobileStatus(World& world, std::uint32_t serial, bool force = false);
    // Tells the server to stop the status updates of a serial: when the
    // entity asked for them, or always with force.
    static void SendCloseStatus(World& world, std::uint32_t serial, bool force = false);
    // Hue 0xFFFF is the profile's speech hue.
    // The keyword ids of a text in the speech table of the world's game files; none without the table.
    static std::vector<std::uint16_t> SpeechKeywords(const World& world, std::u16string_view text);
    static void Say(World& world, std::u16string_view text, std::uint16_t hue = 0xFFFF, std::uint8_t type = 0,
                    std::uint8_t font = 3);
    static void Print(World& world, const std::u16string& text, std::uint16_t hue = NoticeHue,
                      std::uint8_t type = 0, std::uint8_t font = 3, bool unicode = true);
    static void Print(World& world, Entity* entity, const std::u16string& text, std::uint16_t hue = NoticeHue,
                      std::uint8_t type = 0, std::uint8_t font = 3, bool unicode = true);
    static void RequestPartyAccept(World& world, std::uint32_t leader);
    static void CastSpell(World& world, std::int32_t index);
    static void UseSkill(World& world, std::int32_t index);
    // The weapon abilities go through their own buttons.
    static void UsePrimaryAbility() {}
    static void UseSecondaryAbility() {}

    // The first live item on the backpack layer of the player; none without one.
    static Item* FindBackpack(World& world);

private:
    static void EndHold(ItemHold& hold);
    static void RestoreMusic();
};
