// ServerGumpPackets: the server's own windows: packets 0xB0 and 0xDD, and the layout text whose commands fill
// a plain window with controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "packets/IObjectPacketServices.h"
#include "packets/IProductPacketServices.h"
#include "packets/IServerGumpKit.h"
#include "packets/ISessionPacketServices.h"
#include "packets/PacketServiceSlot.h"

class Entity;
class House;
class IWindowRegistry;
class Item;
class PacketHandlers;
class StackDataReader;
class TextFileParser;
class World;

// The handlers of one registration group; they reach only the services below.
class ServerGumpPackets {
public:
    explicit ServerGumpPackets(const PacketServiceSlot<IObjectPacketServices>& objects);
    ~ServerGumpPackets();
    ServerGumpPackets(const ServerGumpPackets&) = delete;
    ServerGumpPackets& operator=(const ServerGumpPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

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
    std::shared_ptr<IServerGumpKit> ServerGumpKit;

private:
    IObjectPacketServices& ObjectServices() const { return *objects_; }

    const PacketServiceSlot<IObjectPacketServices>& objects_;
    // Each table its own: a layout is split whole before the next one starts.
    std::unique_ptr<TextFileParser> layoutParser_;
    std::unique_ptr<TextFileParser> commandParser_;
};
