// WindowPackets: the standard window packets: books and their pages, bulletin boards, item menus, paperdolls,
// treasure maps and pins, the dye picker, web pages, tips, the text entry dialog and profiles.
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
class World;

// The handlers of one registration group; they reach only the services below.
class WindowPackets {
public:
    WindowPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects,
                  const PacketServiceSlot<ISessionPacketServices>& session);
    WindowPackets(const WindowPackets&) = delete;
    WindowPackets& operator=(const WindowPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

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

private:
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }
    ISessionPacketServices& SessionServices() const { return *session_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
};
