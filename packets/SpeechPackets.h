// SpeechPackets: the speech packets: old and unicode speech, localized messages, the server's text prompts
// and the chat system's messages.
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
class SpeechPackets {
public:
    SpeechPackets(IWindowRegistry& windows, const PacketServiceSlot<IObjectPacketServices>& objects,
                  const PacketServiceSlot<ISessionPacketServices>& session);
    SpeechPackets(const SpeechPackets&) = delete;
    SpeechPackets& operator=(const SpeechPackets&) = delete;

    // Puts this group's handlers in the table.
    void Register(PacketHandlers& handlers);

    void Talk(World& world, StackDataReader& reader);
    void UnicodeTalk(World& world, StackDataReader& reader);
    void DisplayClilocString(World& world, StackDataReader& reader);
    void ASCIIPrompt(World& world, StackDataReader& reader);
    void UnicodePrompt(World& world, StackDataReader& reader);
    void ChatMessage(World& world, StackDataReader& reader);
    // Every localized message number, for the built-in assistant's journal; none: nobody listens.
    std::function<void(std::uint32_t)> AssistantCliloc;

private:
    // The server's text prompt of the kind (1 ASCII, 2 Unicode) becomes the pending one.
    void SetPrompt(World& world, StackDataReader& reader, std::int32_t kind);
    IWindowRegistry& Windows() const { return windows_; }
    IObjectPacketServices& ObjectServices() const { return *objects_; }
    ISessionPacketServices& SessionServices() const { return *session_; }

    IWindowRegistry& windows_;
    const PacketServiceSlot<IObjectPacketServices>& objects_;
    const PacketServiceSlot<ISessionPacketServices>& session_;
};
