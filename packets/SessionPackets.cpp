// SessionPackets: the session packets: entering the world, the login's completion and logout, the
// server's version, feature, season, view-range and ping answers, the login-phase packets handed to
// the login scene, and the walking packets that feed the player's walker.
#include "packets/SessionPackets.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/clilocs/SkillsLoader.h"
#include "base/io/StackDataReader.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/SpellsTable.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/WalkerManager.h"
#include "login/ILoginScene.h"
#include "network/NetClient.h"
#include "network/NetClientExtChat.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtPlugins.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtStore.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"

namespace {

constexpr std::uint32_t LongFeatureFlagsAbove = 0x06000E01;    // 6.0.14.1
constexpr std::uint32_t WindowSizeVersion = 0x02000000;        // 2.0.0.0
constexpr std::uint32_t HouseContentVersion = 0x07004F06;      // 7.0.79.6
constexpr std::uint32_t ClientTypeVersion = 0x03000065;        // 3.0.0.101
constexpr std::uint32_t ProductLoginStateVersion = 0x03000564; // 3.0.5.100
// Also the highest season number that Season accepts; larger ones fall back to 0.
constexpr std::int32_t DeadSeason = 4;
constexpr std::int32_t DeadMusic = 42;
// Tested in Logout against the client features; without this bit the server's answer is ignored.
constexpr std::uint8_t LogoutNotificationFlag = 0x2;

// Null for any other scene and for none, since a dynamic_cast of null gives null. The callers use
// it as their test for the login phase.
ILoginScene* CurrentLoginScene(ISessionPacketServices& session) {
    return dynamic_cast<ILoginScene*>(session.CurrentScene());
}

// Null when there is no scene or it is not the game scene, so callers need one test only.
GameScene* CurrentGameScene(ISessionPacketServices& session) {
    Scene* scene = session.CurrentScene();
    return scene && scene->IsGameScene() ? dynamic_cast<GameScene*>(scene) : nullptr;
}

// Empty when no settings are loaded; the version packet is then still sent, with an empty text.
std::u16string SettingsClientVersion() {
    return Utf::ToUtf16(Settings::Current ? Settings::Current->ClientVersion : std::string());
}

// Both sides are cut to their low three bits, because a stored direction may carry higher ones. A
// sent 0x83 for a player facing 3 changes nothing and tries no doors.
void TurnPlayer(PlayerMobile& player, std::uint8_t direction) {
    direction &= 7;
    if ((player.Direction & 7) == direction)
        return;
    player.Direction = direction;
    // After the assignment, so that the attempt is made with the new facing.
    player.TryOpenDoors();
}

void SendPluginLists(World& world, const SkillsLoader* skills) {
    std::vector<NetClientExt::PluginSkill> skillList;
    // Without a skill table the list stays empty, but the packet is still sent.
    if (skills)
        for (const auto& entry : skills->get_SortedSkills())
            skillList.push_back({static_cast<std::uint16_t>(entry->Index), entry->HasAction, entry->Name});
    NetClientExt::Send_ToPlugins_AllSkills(world.Net(), skillList);

    // The position in this table is the position in the array the plugins receive, so reordering
    // it changes what they find at each place.
    constexpr SpellBookType Schools[] = {
        SpellBookType::Magery,   SpellBookType::Necromancy,   SpellBookType::Bushido, SpellBookType::Ninjitsu,
        SpellBookType::Chivalry, SpellBookType::Spellweaving, SpellBookType::Mastery};
    std::array<std::vector<NetClientExt::PluginSpell>, std::size(Schools)> spells;
    NetClientExt::PluginSpellSchools schools;
    for (std::size_t i = 0; i < std::size(Schools); ++i) {
        for (const auto& [index, spell] : SpellsTable::School(Schools[i])) {
            NetClientExt::PluginSpell& out = spells[i].emplace_back();
            out.index = static_cast<std::uint16_t>(index);
            out.name = spell.Name;
            out.powerWords = spell.PowerWords;
            for (const Reagents reagent : spell.ReagentList)
                out.reagents.push_back(static_cast<std::int32_t>(reagent));
            out.manaCost = spell.ManaCost;
            out.minSkill = spell.MinSkill;
            out.targetKind = static_cast<std::int32_t>(spell.TargetKind);
        }
        // Handed over only once the school is complete, since a further emplace_back could move
        // the vector's storage.
        schools[i] = spells[i];
    }
    NetClientExt::Send_ToPlugins_AllSpells(world.Net(), schools);
}

} // namespace

SessionPackets::SessionPackets(const PacketServiceSlot<ISessionPacketServices>& session,
                               const PacketServiceSlot<IProductPacketServices>& product)
    : session_(session), product_(product) {}

void SessionPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x1B, *this, &SessionPackets::EnterWorld);
    handlers.Add(0x21, *this, &SessionPackets::DenyWalk);
    handlers.Add(0x22, *this, &SessionPackets::ConfirmWalk);
    handlers.Add(0x38, *this, &SessionPackets::Pathfinding);
    // 0x53, 0x82 and 0x85 share one handler, which is not passed the packet's id; reading the body
    // is up to the login scene.
    handlers.Add(0x53, *this, &SessionPackets::ReceiveLoginRejection);
    handlers.Add(0x55, *this, &SessionPackets::LoginComplete);
    handlers.Add(0x73, *this, &SessionPackets::Ping);
    handlers.Add(0x82, *this, &SessionPackets::ReceiveLoginRejection);
    handlers.Add(0x85, *this, &SessionPackets::ReceiveLoginRejection);
    handlers.Add(0x86, *this, &SessionPackets::UpdateCharacterList);
    handlers.Add(0x8C, *this, &SessionPackets::ReceiveServerRelay);
    handlers.Add(0x97, *this, &SessionPackets::MovePlayer);
    handlers.Add(0xA8, *this, &SessionPackets::ServerListReceived);
    handlers.Add(0xA9, *this, &SessionPackets::ReceiveCharacterList);
    handlers.Add(0xB9, *this, &SessionPackets::EnableLockedFeatures);
    handlers.Add(0xBC, *this, &SessionPackets::Season);
    handlers.Add(0xBD, *this, &SessionPackets::ClientVersion);
    handlers.Add(0xC8, *this, &SessionPackets::ClientViewRange);
    handlers.Add(0xD1, *this, &SessionPackets::Logout);
    handlers.Add(0xFD, *this, &SessionPackets::LoginDelay);
}

void SessionPackets::EnterWorld(World& world, StackDataReader& reader) {
    // The fields are read in wire order. The discarded reads must stay, because dropping one would
    // shift every field behind it.
    const std::uint32_t serial = reader.ReadUInt32BE();
    (void)reader.ReadUInt32BE();
    const std::uint16_t body = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    (void)reader.ReadUInt8();
    const std::int8_t z = reader.ReadInt8();
    const std::uint8_t direction = reader.ReadUInt8();
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;

    ProductServices().EnsureHello(world);
    ProductServices().ResetStore(world);

    // Creates the player that the rest of the handler writes to; taking the reference any earlier
    // would use an old or a null player.
    world.CreatePlayer(serial);
    PlayerMobile& player = *world.Player;
    player.Graphic = body;
    player.CheckGraphicChange();
    // Map 0 is taken only when none is set. This stands before AddToTile, so there is a map when
    // the player is put on a tile.
    if (!world.Map)
        world.set_MapIndex(0);

    // All three coordinates are written before the change is announced and the tile entered, so
    // neither step works with a mix of old and new values.
    player.X = x;
    player.Y = y;
    player.Z = z;
    player.IsPositionChanged = true;
    player.OnPositionChanged();
    player.AddToTile(x, y);
    TurnPlayer(player, direction);
    world.RangeCenter = {x, y};

    const Profile* profile = ProfileManager::Current.get();
    if (profile && profile->UseCustomLightLevel) {
        IsometricLight& light = world.IsometricLight;
        // The custom level is derived from the current one and written back, and the eased value
        // is computed from that same result, so the two agree.
        const std::int32_t level = IsometricLight::CustomLevel(*profile, light.Overall);
        light.Overall = level;
        light.OverallEase = VesmarLightEase(static_cast<float>(level));
    }
    SessionServices().UpdateMusicVolume();

    const std::uint32_t version = world.Services().ClientVersion();
    NetClient& net = world.Net();
    if (version >= WindowSizeVersion) {
        const Scene* scene = SessionServices().CurrentScene();
        // The window size needs both a profile and a scene. The language below depends on the
        // version alone and goes out without them.
        if (profile && scene) {
            const Platform::Viewport viewport = scene->Camera.GetViewport();
            NetClientExt::Send_GameWindowSize(net, static_cast<std::uint32_t>(viewport.width),
                                              static_cast<std::uint32_t>(viewport.height));
        }
        NetClientExt::Send_Language(
            net, Utf::ToUtf16(Settings::Current ? Settings::Current->Language : std::string()));
    }
    NetClientExt::Send_ClientVersion(net, SettingsClientVersion());
    GameActions::SingleClick(world, serial);
    NetClientExt::Send_SkillsRequest(net, serial);
    // A player who enters dead gets the dead season at once. Season in turn ignores season 4 while
    // the player is dead.
    if (player.get_IsDead())
        world.ChangeSeason(DeadSeason, DeadMusic);
    if (version >= HouseContentVersion && profile)
        NetClientExt::Send_ShowPublicHouseContent(net, profile->ShowHouseContent);
    SendPluginLists(world, world.Services().SkillsData());
}

// Needs the player that EnterWorld creates, so 0x1B has to come first. It also works only while
// the login scene is current: once the game scene has replaced it, a repeated 0x55 does nothing.
void SessionPackets::LoginComplete(World& world, StackDataReader&) {
    if (!world.Player || !CurrentLoginScene(SessionServices()))
        return;
    // Made before any request goes out, since later steps use its item queue and camera. If it
    // fails, nothing is sent and no window restored.
    GameScene* scene = SessionServices().StartGameScene(world);
    if (!scene) {
        Log::Error("Login complete: the game scene could not be made");
        return;
    }
    const std::uint32_t serial = world.Player->Serial;
    NetClient& net = world.Net();
    GameActions::RequestMobileStatus(world, serial);
    NetClientExt::Send_OpenChat(net, u"");
    ProductServices().RequestMailInbox(world);
    NetClientExt::Send_SkillsRequest(net, serial);
    // Goes through the scene's queue and is not sent directly from here.
    scene->UseItems().Add(serial);

    const std::uint32_t version = world.Services().ClientVersion();
    if (version >= ClientTypeVersion)
        NetClientExt::Send_ClientType(net, SessionServices().ProtocolFlags());
    if (version >= ProductLoginStateVersion)
        ProductServices().ResetLoginState(world, scene->Camera);
    SessionServices().RestoreSavedWindows(world);
}

// The answer counts only if the game scene is current, a disconnection was requested and the
// feature bit is set; otherwise the byte is not even read. A non-zero byte agrees: the connection
// is closed first, then the login scene starts. Zero leaves both as they are.
void SessionPackets::Logout(World& world, StackDataReader& reader) {
    const GameScene* scene = CurrentGameScene(SessionServices());
    if (!scene || !scene->DisconnectionRequested ||
        (static_cast<std::uint32_t>(world.ClientFeatures.get_Flags()) & LogoutNotificationFlag) == 0)
        return;
    if (reader.ReadUInt8() != 0) {
        world.Net().Disconnect();
        SessionServices().StartLoginScene(world);
    } else {
        Log::Warn("0x1D - client asked to disconnect but server answered 'NO!'");
    }
}

void SessionPackets::Ping(World& world, StackDataReader& reader) {
    world.Net().Statistics().PingReceived(reader.ReadUInt8());
}

// The body is not read: the packet's arrival is the question. The mailbox is reset before the
// hello goes out, so the reset cannot wipe what an answer to it brings.
void SessionPackets::ClientVersion(World& world, StackDataReader&) {
    NetClientExt::Send_ClientVersion(world.Net(), SettingsClientVersion());
    ProductServices().ResetMailbox();
    ProductServices().SendHello(world);
}

// Each listed bit adds its own part, and parts may overlap: 0x02 alone gives 0x3, the same as 0x08
// with 0x10. Flags of 0x50 give 0x2 and 0x4, so 0x6. Bits that are not listed add nothing.
std::uint32_t SessionPackets::BodyConversionMask(std::uint32_t flags) {
    std::uint32_t mask = 0;
    if (flags & 0x02)
        mask |= 0x1 | 0x2;
    if (flags & 0x08)
        mask |= 0x1;
    if (flags & 0x10)
        mask |= 0x2;
    if (flags & 0x40)
        mask |= 0x4;
    if (flags & 0x80)
        mask |= 0x8;
    return mask;
}

void SessionPackets::EnableLockedFeatures(World& world, StackDataReader& reader) {
    const std::uint32_t flags = world.Services().ClientVersion() > LongFeatureFlagsAbove
                                    ? reader.ReadUInt32BE()
                                    : reader.ReadUInt16BE();
    world.LockedFeatures.Flags = flags;
    // The chat manager may be missing; the flags are stored and the conversion rebuilt all the
    // same.
    if (world.ChatManager)
        world.ChatManager->IsEnabled = (flags & 0x1) != 0;
    SessionServices().RebuildBodyConversion(BodyConversionMask(flags));
}

void SessionPackets::Season(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    std::int32_t season = reader.ReadUInt8();
    const std::int32_t music = reader.ReadUInt8();
    // Returns before anything is stored, so ServerSeason and its music keep their earlier values.
    if (season == DeadSeason && world.Player->get_IsDead())
        return;
    // Seasons 0 to 4 pass unchanged; 5 and above become 0.
    if (season > DeadSeason)
        season = 0;
    world.ServerSeason = season;
    // Looks at the season still in force, so it must stay above ChangeSeason. If that is the dead
    // season, 42 is stored instead of the packet's music, while the call below still gets the
    // packet's own.
    world.ServerSeasonMusic = world.Season == DeadSeason ? DeadMusic : music;
    world.ChangeSeason(season, music);
}

void SessionPackets::ClientViewRange(World& world, StackDataReader& reader) {
    world.ViewRange = reader.ReadUInt8();
}

// The login phase: the login scene reads the bodies.

void SessionPackets::ServerListReceived(World& world, StackDataReader& reader) {
    // In the game the scene is not even looked up, and the packet is dropped unread. The relay,
    // character update, delay and rejection handlers below follow the same pattern.
    if (ILoginScene* login = world.get_InGame() ? nullptr : CurrentLoginScene(SessionServices()))
        login->ServerListReceived(reader);
}

void SessionPackets::ReceiveServerRelay(World& world, StackDataReader& reader) {
    if (ILoginScene* login = world.get_InGame() ? nullptr : CurrentLoginScene(SessionServices()))
        login->HandleRelayServerPacket(reader);
}

void SessionPackets::UpdateCharacterList(World& world, StackDataReader& reader) {
    if (ILoginScene* login = world.get_InGame() ? nullptr : CurrentLoginScene(SessionServices()))
        login->UpdateCharacterList(reader);
}

void SessionPackets::ReceiveCharacterList(World& world, StackDataReader& reader) {
    if (world.get_InGame())
        return;
    // Stands before the search for the scene, so the hello is ensured even when no login scene is
    // current.
    ProductServices().EnsureHello(world);
    if (ILoginScene* login = CurrentLoginScene(SessionServices()))
        login->ReceiveCharacterList(reader);
}

void SessionPackets::LoginDelay(World& world, StackDataReader& reader) {
    if (ILoginScene* login = world.get_InGame() ? nullptr : CurrentLoginScene(SessionServices()))
        login->HandleLoginDelayPacket(reader);
}

void SessionPackets::ReceiveLoginRejection(World& world, StackDataReader& reader) {
    if (ILoginScene* login = world.get_InGame() ? nullptr : CurrentLoginScene(SessionServices()))
        login->HandleErrorCode(reader);
}

// Walking.

void SessionPackets::DenyWalk(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint8_t sequence = reader.ReadUInt8();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::uint8_t direction = reader.ReadUInt8();
    const std::int8_t z = reader.ReadInt8();

    PlayerMobile& player = *world.Player;
    // The walker gets the server's place before the turn, because TurnPlayer may try doors and has
    // to do so from the corrected place.
    player.Walker->DenyWalk(sequence, x, y, z);
    world.PlayerWalked = false;
    TurnPlayer(player, direction);
    if (VesmarSky::Bench.off && world.Weather)
        world.Weather->Reset();
}

void SessionPackets::ConfirmWalk(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint8_t sequence = reader.ReadUInt8();
    // Bit 0x40 is removed before the range test, and whatever then lies outside 1 to 7 becomes 1:
    // 0x43 gives 3, while 0x40 and 0x08 both give 1.
    std::uint8_t notoriety = reader.ReadUInt8() & ~0x40;
    if (notoriety == 0 || notoriety > 7)
        notoriety = 1;
    PlayerMobile& player = *world.Player;
    player.Notoriety = notoriety;
    player.Walker->ConfirmWalk(sequence);
    // After the walker has confirmed the step, so the tile is entered with the coordinates the
    // player has by then.
    player.AddToTile(player.X, player.Y);
}

void SessionPackets::MovePlayer(World& world, StackDataReader& reader) {
    // The only guard before world.Player is used, here and in Pathfinding.
    if (!world.get_InGame())
        return;
    const std::uint8_t value = reader.ReadUInt8();
    // The low three bits are the direction and the top bit is the second argument: 0x84 walks in
    // direction 4 with true.
    world.Player->Walk(value & 7, (value & 0x80) != 0);
}

void SessionPackets::Pathfinding(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    // A byte between y and z is read and dropped; without that read z would be taken from the
    // wrong place.
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    (void)reader.ReadUInt8();
    const std::int8_t z = reader.ReadInt8();
    world.Player->Pathfinder->WalkTo(x, y, z, 0);
}
