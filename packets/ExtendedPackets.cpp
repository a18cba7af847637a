// ExtendedPackets: the extended command 0xBF as a table of sub-commands: the standard ones, and those
// the shard's features add (handed their bytes unread).
#include "packets/ExtendedPackets.h"

#include <cstdint>
#include <fmt/format.h>
#include <memory>
#include <string>

#include "base/clilocs/ClilocLoader.h"
#include "base/io/StackDataReader.h"
#include "base/maps/MapLoader.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "config/FrameClock.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/FastWalkStack.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/PopupMenuData.h"
#include "game/World.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/WalkerManager.h"
#include "game/managers/WorldTextManager.h"
#include "network/NetClientExtMenus.h"
#include "packets/PacketHandlers.h"
#include "packets/WindowRecords.h"
#include "scenes/GameScene.h"
#include "ui/Control.h"
#include "ui/UIManager.h"

namespace {

// The two markers stand where ItemInformation otherwise expects a text number, so they are
// compared with that number before it is looked up.
constexpr std::uint32_t CraftedMarker = 0xFFFFFFFD;
constexpr std::uint32_t UnidentifiedMarker = 0xFFFFFFFC;
constexpr std::uint16_t SpellGraphic = 0x1F2E;
constexpr std::uint16_t InfoHue = 0x3B2;
// The id, the length and the sub-command number come before a sub-command's own bytes.
constexpr std::size_t ProductBody = 5;

// Without a loader the caller still gets the standard text for a missing number, so attribute
// lines keep their shape.
std::u16string ClilocText(const ClilocLoader* clilocs, std::uint32_t number) {
    if (!clilocs)
        return ClilocLoader::MissingText(std::int32_t(number));
    return clilocs->GetString(std::int32_t(number));
}

} // namespace

// The table is filled here, before Register can route packets to it. Many of the handlers capture
// this object's address, so they hold just as long as the object lives and stays where it is. The
// references it takes must outlive it too; the request list among them is shared with its owner,
// and HouseRevision adds to it.
ExtendedPackets::ExtendedPackets(IWindowRegistry& windows,
                                 const PacketServiceSlot<IObjectPacketServices>& objects,
                                 const PacketServiceSlot<ISessionPacketServices>& session,
                                 const PacketServiceSlot<IProductPacketServices>& product,
                                 std::vector<std::uint32_t>& customHouseRequests)
    : windows_(windows), objects_(objects), session_(session), product_(product),
      customHouseRequests_(customHouseRequests) {
    AddStandardSubCommands();
}

void ExtendedPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0xBF, *this, &ExtendedPackets::ExtendedCommand);
}

// Registering a number again replaces its handler, standard ones included, and an empty handler
// removes it. A removed number is then logged as unhandled when it arrives.
void ExtendedPackets::AddSubCommand(std::uint16_t sub, ExtendedSubCommand handler) {
    if (handler)
        subCommands_[sub] = std::move(handler);
    else
        subCommands_.erase(sub);
}

void ExtendedPackets::AddProductSubCommand(std::uint16_t sub, ProductSubCommand receiver) {
    // Emptiness has to be tested before wrapping: the lambda below would make a non-empty handler
    // even around an empty receiver, and the failure would come when the packet is dispatched.
    if (!receiver) {
        subCommands_.erase(sub);
        return;
    }
    AddSubCommand(sub, [receiver = std::move(receiver)](World& world, StackDataReader& reader) {
        // The bytes are cut from the whole packet, not from the reader's position. A packet of 9
        // bytes hands over 4, and one of 5 or fewer hands over an empty span. The span is a view
        // of the reader's data, so a receiver that needs the bytes later must copy them.
        const std::span<const std::uint8_t> packet = reader.Data();
        receiver(world,
                 packet.size() > ProductBody ? packet.subspan(ProductBody) : std::span<const std::uint8_t>());
    });
}

void ExtendedPackets::ExtendedCommand(World& world, StackDataReader& reader) {
    const std::uint16_t sub = reader.ReadUInt16BE();
    // A packet too short for its number is reported once, by the dispatcher.
    if (reader.IsFailed())
        return;
    const auto found = subCommands_.find(sub);
    if (found == subCommands_.end()) {
        Log::Warn(fmt::format("Unhandled 0xBF - sub: 0x{:04X}", sub));
        return;
    }
    // The handler runs from its place in the table, so it must not remove or replace its own
    // sub-command while it is running.
    found->second(world, reader);
}

void ExtendedPackets::AddStandardSubCommands() {
    // A handler that does nothing still counts as known, which keeps these numbers out of the
    // warning log.
    const auto ignored = [](World&, StackDataReader&) {};
    AddSubCommand(0x0000, ignored);
    AddSubCommand(0x0011, ignored);
    // Sets the walk keys in slots 0 to 4 in packet order; sub-command 0x0002 adds a single key to
    // the same stack afterwards. Without a player both leave the bytes unread.
    AddSubCommand(0x0001, [](World& world, StackDataReader& reader) {
        if (PlayerMobile* player = world.Player.get()) {
            for (std::size_t i = 0; i < 5; ++i)
                player->Walker->FastWalkStack.SetValue(i, reader.ReadUInt32BE());
        }
    });
    AddSubCommand(0x0002, [](World& world, StackDataReader& reader) {
        if (PlayerMobile* player = world.Player.get())
            player->Walker->FastWalkStack.AddValue(reader.ReadUInt32BE());
    });
    AddSubCommand(0x0004, [this](World&, StackDataReader& reader) {
        const std::uint32_t id = reader.ReadUInt32BE();
        const std::int32_t button = std::int32_t(reader.ReadUInt32BE());
        // Both fields must have arrived before any window is touched: a cut packet must not close
        // windows by a half-read id or press a wrong button.
        if (!reader.IsFailed())
            CloseServerWindows(id, button);
    });
    AddSubCommand(0x0006,
                  [](World& world, StackDataReader& reader) { world.PartyManager->ParsePacket(reader); });
    AddSubCommand(0x0008, [this](World& world, StackDataReader& reader) {
        const std::int32_t index = reader.ReadUInt8();
        if (reader.IsFailed())
            return;
        // Valid facets are 0 to MapsCount - 1, so an index equal to the count is refused. The test
        // comes before the house is cleared, which leaves the player's state untouched on a bad
        // index.
        if (index >= MapLoader::MapsCount) {
            Log::Warn(fmt::format("0xBF 0x08: unknown facet {}; the map stays as it is", index));
            return;
        }
        // A house stands on one map: the player is no longer inside it.
        ProductServices().ClearHouse();
        world.set_MapIndex(index);
    });
    AddSubCommand(0x000C, [this](World&, StackDataReader& reader) {
        Windows().Close(WindowKind::BaseHealthBar, reader.ReadUInt32BE());
    });
    AddSubCommand(0x0010, [this](World& world, StackDataReader& reader) { ItemInformation(world, reader); });
    AddSubCommand(0x0014, [this](World& world, StackDataReader& reader) {
        PopupMenuData menu = PopupMenuData::Parse(reader);
        // The shop gets the menu first and may answer it, in which case no window opens. This has
        // to precede the move below, which gives the menu's contents to the window.
        if (ProductServices().AnswerShopMenu(world, menu))
            return;
        auto window = std::make_shared<PopupMenuWindow>(std::move(menu));
        // The menu opens at the position held by the delayed click manager, as the packet handler
        // has no mouse position of its own.
        window->X = world.DelayedObjectClickManager->X;
        window->Y = world.DelayedObjectClickManager->Y;
        Windows().Add(window);
    });
    // Closes a window of the kind named by number; kinds without a branch are ignored.
    AddSubCommand(0x0016, [this](World& world, StackDataReader& reader) {
        const std::uint32_t kind = reader.ReadUInt32BE();
        const std::uint32_t serial = reader.ReadUInt32BE();
        PlayerMobile* player = world.Player.get();
        if (kind == 1) {
            Windows().Close(WindowKind::PaperDoll, serial);
        } else if (kind == 2) {
            Windows().Close(WindowKind::BaseHealthBar, serial);
            // The player's own health may be shown in the status window as well, so that is closed
            // too. It is addressed with key 0, not with the player's serial.
            if (player && serial == player->Serial)
                Windows().Close(WindowKind::Status, 0);
        } else if (kind == 8) {
            // This kind disposes the first profile window found, whatever serial the packet
            // carried.
            if (const auto profile = Windows().FindFirst(WindowKind::Profile))
                profile->Dispose();
        } else if (kind == 12) {
            Windows().Close(WindowKind::Container, serial);
        }
    });
    AddSubCommand(0x0018, [](World& world, StackDataReader& reader) {
        if (MapLoader* maps = world.Services().Maps(); maps && maps->ApplyPatches(reader)) {
            // The index has to be saved before the map is taken away. Going through -1 makes the
            // second call a real change of index, although the number is the same as before, so
            // that the patched data is taken up. With no map loaded the saved value is -1 as well.
            const std::int32_t index = world.Map ? world.Map->Index : -1;
            world.set_MapIndex(-1);
            world.set_MapIndex(index);
            Log::Trace("Map Patches applied.");
        }
    });
    AddSubCommand(0x0019, [this](World& world, StackDataReader& reader) { ExtendedStats(world, reader); });
    AddSubCommand(0x001B,
                  [this](World& world, StackDataReader& reader) { SpellbookContents(world, reader); });
    AddSubCommand(0x001D, [this](World& world, StackDataReader& reader) { HouseRevision(world, reader); });
    // Kind 4 opens the house designer and kind 5 closes it. An open designer is left alone even
    // when the new packet names another house, so there is one at a time from this handler.
    AddSubCommand(0x0020, [this](World& world, StackDataReader& reader) {
        const std::uint32_t serial = reader.ReadUInt32BE();
        const std::uint8_t kind = reader.ReadUInt8();
        if (kind == 4) {
            if (!world.Get(serial)) {
                Log::Warn(fmt::format("0xBF 0x20: design mode for house {:08X}, which is not in the world; ignored",
                                      serial));
                return;
            }
            if (!Windows().FindFirst(WindowKind::HouseCustomization)) {
                auto designer = std::make_shared<RecordWindow>(WindowKind::HouseCustomization, serial);
                designer->X = 50;
                designer->Y = 50;
                Windows().Add(designer);
            }
        } else if (kind == 5) {
            Windows().Close(WindowKind::HouseCustomization, serial);
        }
    });
    AddSubCommand(0x0021, [](World& world, StackDataReader&) {
        if (PlayerMobile* player = world.Player.get())
            for (Ability& ability : player->Abilities)
                ability = static_cast<Ability>(std::uint8_t(ability) & 0x7F);
    });
    AddSubCommand(0x0022, [](World& world, StackDataReader& reader) {
        reader.Skip(1);
        const std::uint32_t serial = reader.ReadUInt32BE();
        const std::uint8_t damage = reader.ReadUInt8();
        // A number is shown over entities the world holds; zero damage shows nothing.
        if (world.Get(serial) && damage != 0)
            world.WorldTextManager->AddDamage(serial, damage);
    });
    // The spell icon highlight: the set tints the floating spell buttons and the book's icons.
    AddSubCommand(0x0025, [](World& world, StackDataReader& reader) {
        const std::uint16_t spell = reader.ReadUInt16BE();
        const bool active = reader.ReadUInt8() != 0;
        // A cut packet would otherwise change the highlight of a spell number that was never fully
        // sent.
        if (reader.IsFailed())
            return;
        if (active)
            world.ActiveSpells.insert(spell);
        else
            world.ActiveSpells.erase(spell);
    });
    AddSubCommand(0x0026, [](World& world, StackDataReader& reader) {
        if (PlayerMobile* player = world.Player.get()) {
            const std::uint8_t mode = reader.ReadUInt8();
            // Modes 0 to 3 are accepted; a larger value resets the speed to 0 rather than keeping
            // the previous mode.
            player->SpeedMode = mode <= 3 ? mode : 0;
        }
    });
    AddSubCommand(0x002A, [this](World&, StackDataReader& reader) {
        const bool female = reader.ReadUInt8() != 0;
        const std::uint8_t race = reader.ReadUInt8();
        // The earlier window is removed first, so a repeated request replaces the choice instead
        // of stacking a second window on it.
        if (const auto open = Windows().FindFirst(WindowKind::RaceChange))
            open->Dispose();
        auto window =
            std::make_shared<RecordWindow>(WindowKind::RaceChange, std::uint32_t(female) << 8 | race);
        Windows().Add(window);
    });
    // The packet carries the low 16 bits of the serial, so the mobiles have to be searched rather
    // than looked up: 0x2345 matches serial 0x00012345. The search ends at the first match.
    AddSubCommand(0x002B, [](World& world, StackDataReader& reader) {
        const std::uint16_t low = reader.ReadUInt16BE();
        const std::uint8_t animation = reader.ReadUInt8();
        const std::uint8_t frame = reader.ReadUInt8();
        for (auto& [serial, mobile] : world.Mobiles) {
            if (!mobile || (serial & 0xFFFF) != low)
                continue;
            mobile->SetAnimation(animation);
            // Frame and flag are written after SetAnimation, so these values are the ones that
            // remain.
            mobile->FrameIndex = frame;
            mobile->ActionFromServer = false;
            break;
        }
    });
    AddSubCommand(0xBEEF, [](World&, StackDataReader& reader) { (void)reader.ReadUInt16BE(); });
}

// Closes each open window that came from a server layout with this id. A button other than 0 is
// answered through the window first; with button 0 its place is remembered for the next layout
// with that id, or forgotten if the window cannot be moved.
void ExtendedPackets::CloseServerWindows(std::uint32_t id, std::int32_t button) {
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager)
        return;
    // A copy: disposing and replying change the list.
    const std::list<std::shared_ptr<Game::UI::Controls::Control>> windows = manager->get_Gumps();
    for (const auto& window : windows) {
        // The disposed test matters within the loop too: the reply of one window may already have
        // closed a later one, which the copied list still holds.
        if (!window || window->get_IsDisposed() || !window->FromServerLayout || window->ServerSerial != id)
            continue;
        if (button != 0) {
            window->OnButtonClick(button);
        } else {
            if (window->CanMove)
                manager->SavedPositions[id] = {window->X, window->Y};
            else
                manager->SavedPositions.erase(id);
        }
        window->Dispose();
    }
}

void ExtendedPackets::ItemInformation(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    const auto found = world.Items.find(serial);
    // Information about an item the world does not hold is dropped, and no request is sent for it
    // either.
    if (found == world.Items.end() || !found->second)
        return;
    Item& item = *found->second;
    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    // Shows a text over the item under its current name. The item is captured by reference, which
    // is why the name is assigned before the first call below.
    const auto show = [&](const std::u16string& text) {
        world.MessageManager->HandleMessage(&item, text, item.Name, InfoHue, MessageType::Regular, 3, 2, true,
                                            u"");
    };
    if (const std::uint32_t name = reader.ReadUInt32BE(); name != 0) {
        const std::u16string text = StringHelper::CapitalizeAllWords(
            clilocs ? clilocs->GetString(std::int32_t(name)) : std::u16string());
        if (!text.empty()) {
            item.Name = text;
            show(text);
        }
    }

    // This value is either a marker or already the number of the first attribute; the loop must
    // know which, so that it does not read a number twice or skip one.
    std::uint32_t next = reader.ReadUInt32BE();
    std::u16string text;
    text.reserve(256);
    if (next == CraftedMarker) {
        // With a maker's name the next value is read here. With length 0 the marker stays in next,
        // and that tells the loop to read the first attribute number itself.
        if (const std::uint16_t length = reader.ReadUInt16BE(); length != 0) {
            text += ResGeneral::get_CraftedBy();
            text += reader.ReadRawString(length);
            next = reader.ReadUInt32BE();
        }
    }
    if (next == UnidentifiedMarker)
        text += ResGeneral::get_Unidentified();
    std::uint8_t count = 0;
    // The last four bytes of the packet are not taken as the start of a record, and a failed read
    // ends the loop as well.
    while (reader.Position() < reader.Length() - 4 && !reader.IsFailed()) {
        // The first round uses the number read above, unless that was a marker; later rounds
        // always read their own.
        if (count != 0 || next == CraftedMarker || next == UnidentifiedMarker)
            next = reader.ReadUInt32BE();
        const std::int16_t charges = reader.ReadInt16BE();
        const std::u16string attribute = ClilocText(clilocs, next);
        // A count of -1 marks an attribute without charges. Such attributes share one bracket,
        // opened by the first and divided by slashes, as in " [A/B". One with charges gets its own
        // line and a closed bracket: "[A : 5]".
        if (charges == -1) {
            text += count != 0 ? u"/" : u" [";
            text += attribute;
        } else {
            text += u"\n[" + attribute + u" : " + Utf::ToUtf16(std::to_string(charges)) + u"]";
            // The extra 20 lifts the count past 19, which tells the test after the loop that the
            // bracket is already closed.
            count = std::uint8_t(count + 20);
        }
        count = std::uint8_t(count + 1);
    }
    // Closes a bracket left open. Two attributes without charges give count 2 and need it; one
    // with charges gives 0 + 20 + 1 = 21 and does not. The second half covers an unidentified item
    // with no attributes after it.
    if ((count >= 1 && count <= 19) || (next == UnidentifiedMarker && count == 0))
        text += u"]";
    if (!text.empty())
        show(text);
    // The request goes out for an item that was found even when there was no text to show.
    NetClientExt::Send_ReraVedodaRequest_Old(world.Net(), serial);
}

void ExtendedPackets::ExtendedStats(World& world, StackDataReader& reader) {
    const std::uint8_t version = reader.ReadUInt8();
    const std::uint32_t serial = reader.ReadUInt32BE();
    // Both lambdas read from the reader's current position, so a caller that has looked ahead must
    // seek back before using one. This one leaves its byte unread when the mobile is unknown.
    const auto deadFlag = [&] {
        const auto found = world.Mobiles.find(serial);
        if (found == world.Mobiles.end() || !found->second)
            return;
        found->second->DeadFlag = reader.ReadUInt8() != 0;
    };
    const auto locks = [&] {
        if (!world.Player || serial != world.Player->Serial)
            return;
        reader.Skip(1);
        const std::uint8_t lock = reader.ReadUInt8();
        // One byte carries the three locks, two bits each, with strength highest. 0x24 is 10 01 00
        // in binary and gives strength 2, dexterity 1 and intelligence 0.
        world.Player->StrLock = std::uint8_t((lock >> 4) & 3);
        world.Player->DexLock = std::uint8_t((lock >> 2) & 3);
        world.Player->IntLock = std::uint8_t(lock & 3);
        Windows().Refresh(WindowKind::Status, 0);
    };
    switch (version) {
    case 0:
        deadFlag();
        break;
    case 2:
        locks();
        break;
    case 5: {
        // Version 5 has several layouts, told apart by looking ahead; this position is where the
        // reading starts over once the layout is known.
        const std::int32_t at = reader.Position();
        reader.Skip(1);
        const std::uint8_t kind = reader.ReadUInt8();
        if (kind == 0xFF) {
            const std::uint8_t status = reader.ReadUInt8();
            const std::uint16_t animation = reader.ReadUInt16BE();
            const std::uint16_t frame = reader.ReadUInt16BE();
            // All zeros after the 0xFF mean that no animation was sent, so the first byte is read
            // again as the dead flag.
            if (status == 0 && animation == 0 && frame == 0) {
                reader.Seek(at);
                deadFlag();
                break;
            }
            const auto found = world.Mobiles.find(serial);
            if (found == world.Mobiles.end() || !found->second)
                break;
            Mobile& mobile = *found->second;
            mobile.SetAnimation(
                Mobile::GetReplacedObjectAnimation(world.Services().Textures(), mobile.Graphic, animation));
            mobile.ActionFromServer = false;
            // The frame arrives as 16 bits and its low byte is kept: 0x0103 becomes frame 3.
            mobile.FrameIndex = std::uint8_t(frame & 0xFF);
        } else if (world.Player && serial == world.Player->Serial) {
            // After the seek, locks skips one byte and reads the same byte that was tested as the
            // kind, now as the lock bits.
            reader.Seek(at);
            locks();
        }
        break;
    }
    default:
        break;
    }
}

void ExtendedPackets::SpellbookContents(World& world, StackDataReader& reader) {
    reader.Skip(2);
    const std::uint32_t serial = reader.ReadUInt32BE();
    Item& book = world.GetOrCreateItem(serial);
    book.Graphic = reader.ReadUInt16BE();
    // The child list holds plain pointers to the spell items that SpellEntries owns. It has to be
    // emptied first, or it would point at items already freed.
    book.Clear();
    book.SpellEntries.clear();
    reader.Skip(2);
    for (std::uint32_t group = 0; group < 2; ++group) {
        std::uint32_t mask = 0;
        for (int b = 0; b < 4; ++b)
            mask |= std::uint32_t(reader.ReadUInt8()) << (8 * b);
        for (std::uint32_t bit = 0; bit < 32; ++bit) {
            if (!(mask & (1u << bit)))
                continue;
            // Spells are counted from 1 across both masks: bit 0 of the first is spell 1, its bit
            // 31 is spell 32, and bit 0 of the second is spell 33. The number also serves as the
            // item's serial and amount.
            const std::uint32_t number = 32 * group + bit + 1;
            auto spell = std::make_unique<Item>(world, number);
            spell->Amount = std::uint16_t(number);
            spell->Graphic = SpellGraphic;
            spell->Container = serial;
            // The pointer is linked before ownership moves into SpellEntries. Moving the
            // unique_ptr does not move the item, so the link stays good.
            book.PushToBack(spell.get());
            book.SpellEntries.push_back(std::move(spell));
        }
    }
    Windows().Refresh(WindowKind::Spellbook, serial);
}

// Compares the server's revision of a house design with the one held. A match rebuilds the house
// from the held design; no house, no custom design or another revision puts the serial on the
// request list, which is not checked for duplicates here.
void ExtendedPackets::HouseRevision(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint32_t revision = reader.ReadUInt32BE();
    // A house whose item has left the world is dropped before the lookup, so that its old design
    // cannot pass as current and the serial is requested anew.
    if (world.Items.find(serial) == world.Items.end())
        world.HouseManager->Remove(serial);
    House* house = world.HouseManager->TryGetHouse(serial);
    if (house && house->HasCustomDesign && std::uint32_t(house->Revision) == revision) {
        house->Generate(false, true, false);
        world.BoatMovingManager->ClearSteps(serial);
        Windows().Refresh(WindowKind::MiniMap, 0);
        // The rebuilt floors and roof may change what hides the player, so the draw height is
        // worked out again when the player stands inside and the current scene is the game.
        if (world.Player && world.HouseManager->EntityIntoHouse(serial, world.Player.get()))
            if (auto* scene = dynamic_cast<GameScene*>(SessionServices().CurrentScene()))
                scene->WorldList().UpdateMaxDrawZ(true);
        return;
    }
    customHouseRequests_.push_back(serial);
}
