// PacketHandlers: the received bytes cut into packets, logged, offered to the plug-ins and handed to
// one handler per packet id.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "network/CircularBuffer.h"
#include "packets/IObjectPacketServices.h"
#include "packets/IProductPacketServices.h"
#include "packets/IServerGumpKit.h"
#include "packets/ISessionPacketServices.h"
#include "packets/StagedWindowRegistry.h"

class Entity;
class House;
class Item;
class NetClient;
class PacketLogger;
class PacketsTable;
class StackDataReader;
class World;

// A packet handler: the reader spans exactly one packet, from its id byte,
// and stands after its header (1, or 3 when the length travels in the
// packet). The bytes are the dispatcher's: a handler that keeps any copies
// them.
using OnPacketBufferReader = std::function<void(World& world, StackDataReader& reader)>;

// One instance serves the run (Handler); tests make their own. The frame
// loop parses on the main thread; plug-in threads only Append to the
// plug-in ring. Each ring has its own lock, held by Append and by a whole
// pass over that ring, so handlers run with it held. The lock is recursive:
// a handler of an injected packet may make a plug-in inject again.
class PacketHandlers {
public:
    static constexpr std::int32_t InitialBufferSize = 4096;
    static constexpr std::size_t TableSize = 256;

    // One receive ring with its lock.
    struct Ring {
        std::recursive_mutex lock;
        CircularBuffer buffer{InitialBufferSize};
    };

    // Null arguments mean the shared packet log and no window manager.
    explicit PacketHandlers(IWindowRegistry* windows = nullptr, PacketLogger* logger = nullptr);
    ~PacketHandlers();
    PacketHandlers(const PacketHandlers&) = delete;
    PacketHandlers& operator=(const PacketHandlers&) = delete;

    // Makes the instance of the run with its handler table; later calls keep it.
    static void StaticInit();
    static PacketHandlers& Handler();

    // The frame's bytes: appended to the server ring, whose packets are offered to the plug-ins,
    // then the plug-in ring's, which are not. The packets handled in both.
    int ParsePackets(NetClient& client, World& world, std::span<const std::uint8_t> data);
    // One pass over a ring; the packets taken out and not dropped by a plug-in.
    int ParsePackets(NetClient& client, World& world, Ring& ring, bool pluginFilterOn);
    // Any thread. Nothing for no bytes.
    void Append(std::span<const std::uint8_t> data, bool fromPlugins);

    // Reads the header at the ring's head without taking anything: false (and id 0xFF, offset 0,
    // length 0) without a ring, table or bytes; false also for a length field not yet arrived.
    static bool GetPacketInfo(const PacketsTable* table, const CircularBuffer* ring, std::int32_t available,
                              std::uint8_t& id, std::int32_t& offset, std::int32_t& length);
    // Hands one packet to its handler. A handler that throws loses its packet (logged at Error)
    // and the windows it opened.
    void AnalyzePacket(World& world, std::span<const std::uint8_t> packet, std::int32_t offset);

    // Registers a handler for an id; a later one replaces it. Main thread, between frames.
    void Add(std::uint8_t id, OnPacketBufferReader handler);
    // The same for a handler of this class.
    void Add(std::uint8_t id, void (PacketHandlers::*handler)(World&, StackDataReader&));
    bool HasHandler(std::uint8_t id) const { return static_cast<bool>(handlers_[id]); }

    // The windows as handlers reach them: what a handler opens waits for its return.
    IWindowRegistry& Windows() { return windows_; }
    void set_Windows(IWindowRegistry* windows);

    // The cursor, actions, target cursor and scene as the object handlers reach them; null: none.
    IObjectPacketServices& ObjectServices() { return *objectServices_; }
    void set_ObjectServices(IObjectPacketServices* services);

    // The scenes, controller and program data as the session and status handlers reach them;
    // null: none.
    ISessionPacketServices& SessionServices() { return *sessionServices_; }
    void set_SessionServices(ISessionPacketServices* services);
    // The shard's own features as those handlers reach them; null: none.
    IProductPacketServices& ProductServices() { return *productServices_; }
    void set_ProductServices(IProductPacketServices* services);

    // The corpse whose loot grid was asked for and waits for its first item; 0 for none.
    std::uint32_t RequestedGridLoot = 0;

    Ring& ServerRing() { return serverRing_; }
    Ring& PluginRing() { return pluginRing_; }
    std::size_t PacketBufferSize() const { return packetBuffer_.size(); }

    // Packets the client takes and ignores.
    void ClientTalk(World& world, StackDataReader& reader);
    void FollowR(World& world, StackDataReader& reader);
    void Unknown_0x32(World& world, StackDataReader& reader);
    void Help(World& world, StackDataReader& reader);
    void EldmoorMessengerR(World& world, StackDataReader& reader);
    void AssistVersion(World& world, StackDataReader& reader);
    void Semivisible(World& world, StackDataReader& reader);
    void InvalidMapEnable(World& world, StackDataReader& reader);
    void GetUserServerPingGodClientR(World& world, StackDataReader& reader);
    void GlobalQueCount(World& world, StackDataReader& reader);
    void ConfigurationFileR(World& world, StackDataReader& reader);
    void GenericE5CommandsR(World& world, StackDataReader& reader);
    void CharacterTransferLog(World& world, StackDataReader& reader);
    void UpdateMobileStatus(World& world, StackDataReader& reader);
    void K2EncryptionResponse(World& world, StackDataReader& reader);
    void FreeshardListR(World& world, StackDataReader& reader);

    // World objects.
    void UpdateGameObject(World& world, std::uint32_t serial, std::uint16_t graphic,
                          std::uint8_t graphicIncrement, std::uint16_t amount, std::uint16_t x,
                          std::uint16_t y, std::int8_t z, std::uint8_t direction, std::uint16_t hue,
                          std::uint8_t flags, std::uint16_t secondAmount, std::uint8_t kind);
    // Only for the player's serial.
    void UpdatePlayer(World& world, std::uint32_t serial, std::uint16_t graphic,
                      std::uint8_t graphicIncrement, std::uint16_t hue, std::uint8_t flags, std::uint16_t x,
                      std::uint16_t y, std::int8_t z, std::uint16_t reserved, std::uint8_t direction);
    // Refused with a warning when the container is the item or lies inside it.
    void AddItemToContainer(World& world, std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount,
                            std::uint16_t x, std::uint16_t y, std::uint16_t hue,
                            std::uint32_t containerSerial);
    static void ClearContainerAndRemoveItems(World& world, Entity* container, bool keepLayered);
    // The death action of a body of this animation type and these flags.
    static std::uint8_t DeathAction(std::int32_t type, std::uint32_t flags, bool running);

    void UpdateItem(World& world, StackDataReader& reader);
    void DeleteObject(World& world, StackDataReader& reader);
    void UpdatePlayer(World& world, StackDataReader& reader);
    void UpdateContainedItem(World& world, StackDataReader& reader);
    void EquipItem(World& world, StackDataReader& reader);
    void UpdateContainedItems(World& world, StackDataReader& reader);
    void UpdateCharacter(World& world, StackDataReader& reader);
    void UpdateObject(World& world, StackDataReader& reader);
    void CorpseEquipment(World& world, StackDataReader& reader);
    void DisplayDeath(World& world, StackDataReader& reader);
    void UpdateItemE8(World& world, StackDataReader& reader);
    void BoatMoving(World& world, StackDataReader& reader);
    void PacketList(World& world, StackDataReader& reader);

    // Speech, localized messages, prompts and chat.
    void Talk(World& world, StackDataReader& reader);
    void UnicodeTalk(World& world, StackDataReader& reader);
    void DisplayClilocString(World& world, StackDataReader& reader);
    void ASCIIPrompt(World& world, StackDataReader& reader);
    void UnicodePrompt(World& world, StackDataReader& reader);
    void ChatMessage(World& world, StackDataReader& reader);
    // Every localized message number, for the built-in assistant's journal; none: nobody listens.
    std::function<void(std::uint32_t)> AssistantCliloc;

    // Standard windows: books, boards, menus, paperdolls, maps, dyes, web pages, tips, text entry, profiles.
    void OpenBook(World& world, StackDataReader& reader);
    void BookData(World& world, StackDataReader& reader);
    void BulletinBoardData(World& world, StackDataReader& reader);
    void OpenMenu(World& world, StackDataReader& reader);
    void OpenPaperdoll(World& world, StackDataReader& reader);
    void DisplayMap(World& world, StackDataReader& reader);
    void MapData(World& world, StackDataReader& reader);
    void DyeData(World& world, StackDataReader& reader);
    void OpenUrl(World& world, StackDataReader& reader);
    void TipWindow(World& world, StackDataReader& reader);
    void TextEntryDialog(World& world, StackDataReader& reader);
    void CharacterProfile(World& world, StackDataReader& reader);

    // The extended command and its standard sub-commands.
    void ExtendedCommand(World& world, StackDataReader& reader);
    void ItemInformation(World& world, StackDataReader& reader);
    void ExtendedStats(World& world, StackDataReader& reader);
    void SpellbookContents(World& world, StackDataReader& reader);
    void HouseRevision(World& world, StackDataReader& reader);
    // Replies (a button other than 0) or remembers the place of every server window of the id, and
    // closes it.
    void CloseServerWindows(std::uint32_t id, std::int32_t button);
    // The shard's own sub-commands (0x5241 to 0x5259) by number: the bytes after the sub-command,
    // valid only during the call. A sub-command without a receiver is dropped.
    std::map<std::uint16_t, std::function<void(World&, std::span<const std::uint8_t>)>> ProductReceivers;

    // Custom house designs.
    void CustomHouse(World& world, StackDataReader& reader);
    // Places one plane's records as custom components of the house.
    void ReadUnsafeCustomHouseData(World& world, std::span<const std::uint8_t> block,
                                   std::int32_t inflatedLength, std::int32_t level, std::int32_t mode,
                                   std::int32_t minX, std::int32_t minY, std::int32_t maxY, Item& item,
                                   House& house);

    // Item movement, containers, targets and trade.
    void OpenContainer(World& world, StackDataReader& reader);
    void DenyMoveItem(World& world, StackDataReader& reader);
    void EndDraggingItem(World& world, StackDataReader& reader);
    void DropItemAccepted(World& world, StackDataReader& reader);
    void TargetCursor(World& world, StackDataReader& reader);
    void MultiPlacement(World& world, StackDataReader& reader);
    void SecureTrading(World& world, StackDataReader& reader);

    // Session, login phase and walking.
    void EnterWorld(World& world, StackDataReader& reader);
    void LoginComplete(World& world, StackDataReader& reader);
    void Logout(World& world, StackDataReader& reader);
    void Ping(World& world, StackDataReader& reader);
    void ClientVersion(World& world, StackDataReader& reader);
    void EnableLockedFeatures(World& world, StackDataReader& reader);
    void Season(World& world, StackDataReader& reader);
    void ClientViewRange(World& world, StackDataReader& reader);
    void ServerListReceived(World& world, StackDataReader& reader);
    void ReceiveServerRelay(World& world, StackDataReader& reader);
    void UpdateCharacterList(World& world, StackDataReader& reader);
    void ReceiveCharacterList(World& world, StackDataReader& reader);
    void LoginDelay(World& world, StackDataReader& reader);
    void ReceiveLoginRejection(World& world, StackDataReader& reader);
    void DenyWalk(World& world, StackDataReader& reader);
    void ConfirmWalk(World& world, StackDataReader& reader);
    void MovePlayer(World& world, StackDataReader& reader);
    void Pathfinding(World& world, StackDataReader& reader);
    // The body-conversion mask of the locked-feature flags.
    static std::uint32_t BodyConversionMask(std::uint32_t flags);

    // Status, skills and combat.
    void CharacterStatus(World& world, StackDataReader& reader);
    void NewHealthbarUpdate(World& world, StackDataReader& reader);
    void MobileAttributes(World& world, StackDataReader& reader);
    void UpdateHitpoints(World& world, StackDataReader& reader);
    void UpdateMana(World& world, StackDataReader& reader);
    void UpdateStamina(World& world, StackDataReader& reader);
    void UpdateName(World& world, StackDataReader& reader);
    void UpdateSkills(World& world, StackDataReader& reader);
    void Damage(World& world, StackDataReader& reader);
    void DeathScreen(World& world, StackDataReader& reader);
    void Swing(World& world, StackDataReader& reader);
    void Warmode(World& world, StackDataReader& reader);
    void AttackCharacter(World& world, StackDataReader& reader);

    // Server windows from their layout text.
    void OpenGump(World& world, StackDataReader& reader);
    void OpenCompressedGump(World& world, StackDataReader& reader);
    // The window built or rebuilt in place (registered with the window manager), the shard's ask
    // window, or none for a layout without a command. Main thread only.
    std::shared_ptr<Game::UI::Gumps::Gump> CreateGump(World& world, std::uint32_t sender,
                                                      std::uint32_t gumpId, std::int32_t x, std::int32_t y,
                                                      const std::u16string& layout,
                                                      const std::vector<std::u16string>& texts);
    // Half transparency for the children on page 0 or `page` that are visible and meet the rectangle.
    static void ApplyTrans(Game::UI::Controls::Control& gump, std::int32_t page, std::int32_t x,
                           std::int32_t y, std::int32_t width, std::int32_t height);
    // The shard's hooks in the builder; null: the standard controls.
    IServerGumpKit* ServerGumpKit = nullptr;
    // Effects, server animations, sounds, music, light, the clock and weather.
    void GraphicEffect(World& world, StackDataReader& reader);
    void DragAnimation(World& world, StackDataReader& reader);
    void CharacterAnimation(World& world, StackDataReader& reader);
    void NewCharacterAnimation(World& world, StackDataReader& reader);
    void PlaySoundEffect(World& world, StackDataReader& reader);
    void PlayMusic(World& world, StackDataReader& reader);
    void LightLevel(World& world, StackDataReader& reader);
    void PersonalLightLevel(World& world, StackDataReader& reader);
    void SetTime(World& world, StackDataReader& reader);
    void SetWeather(World& world, StackDataReader& reader);
    // Property lists: the request queue (each serial once, in order) flushed once a frame, the
    // custom-house design requests flushed with it, and the two answers.
    void AddReraVedodaRequest(std::uint32_t serial);
    void SendReraVedodaRequests(World& world);
    const std::vector<std::uint32_t>& get_ReraVedodaRequests() const { return reraVedodaRequests_; }
    // House serials whose design is asked for at the next flush.
    std::vector<std::uint32_t> CustomHouseRequests;
    // Whether the built-in assistant holds background traffic; none: never.
    std::function<bool()> AssistantBackgroundHeld;
    void OPLInfo(World& world, StackDataReader& reader);
    void ReraVedoda(World& world, StackDataReader& reader);

    // Vendors, buffs, the quest arrow, waypoints and map positions.
    void BuyList(World& world, StackDataReader& reader);
    void SellList(World& world, StackDataReader& reader);
    void CloseVendorInterface(World& world, StackDataReader& reader);
    void BuffDebuff(World& world, StackDataReader& reader);
    void DisplayQuestArrow(World& world, StackDataReader& reader);
    void DisplayWaypoint(World& world, StackDataReader& reader);
    void RemoveWaypoint(World& world, StackDataReader& reader);
    void ClientSpecial(World& world, StackDataReader& reader);

private:
    void RegisterEffectPackets();
    void RegisterIgnoredPackets();
    void RegisterWorldObjectPackets();
    void RegisterItemMovementPackets();
    void RegisterSpeechPackets();
    void RegisterCustomHousePackets();
    void RegisterWindowPackets();
    void RegisterExtendedPackets();
    // The server's text prompt of the kind (1 ASCII, 2 Unicode) becomes the pending one.
    void SetPrompt(World& world, StackDataReader& reader, std::int32_t kind);
    void RegisterSessionPackets();
    void RegisterStatusPackets();
    void RegisterServerGumpPackets();
    void RegisterPropertyPackets();
    void RegisterVendorPackets();
    // The 0xF3 record at the reader; `inList` when a 0xF7 list carries it.
    void ReadItemE8(World& world, StackDataReader& reader, bool inList);
    // The large form of a container art when the profile asks for it and the art exists.
    std::uint16_t LargeContainerArt(World& world, std::uint16_t art);
    // The plug-ins' verdict on the packet in the buffer; may shorten it.
    bool OfferToPlugins(std::uint8_t id, std::int32_t& length);

    std::array<OnPacketBufferReader, TableSize> handlers_;
    std::vector<std::uint8_t> packetBuffer_;
    std::vector<std::uint32_t> reraVedodaRequests_;
    Ring serverRing_;
    Ring pluginRing_;
    std::unique_ptr<IWindowRegistry> nullWindows_;
    IObjectPacketServices nullObjectServices_;
    IObjectPacketServices* objectServices_ = &nullObjectServices_;
    ISessionPacketServices nullSessionServices_;
    ISessionPacketServices* sessionServices_ = &nullSessionServices_;
    IProductPacketServices nullProductServices_;
    IProductPacketServices* productServices_ = &nullProductServices_;
    StagedWindowRegistry windows_;
    PacketLogger& logger_;
};
