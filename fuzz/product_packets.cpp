// Fuzz target: the bodies of the shard's own sub-commands of 0xBF, each framed once for every
// product sub-command that has a receiver in the production wiring, through the packet parse with
// a player in the world (voice chat without a profile, which reads and then ignores its bodies).
//
// The contract checked after every frame: no crash, hang or leak (libFuzzer and ASan); a body its
// feature can't read writes exactly one warning (none for lightning and members) and changes nothing; a
// readable one writes none; and no list holds more elements than the bytes fed could carry (every
// marker takes at least 14 bytes, a message 17, an online entry 12, a member 13, a skill on sale 7, a
// purchase 19), so a count never
// sizes an allocation by itself.
#include "app/ClientProductPacketServices.h"
#include "scenes/effects/VesmarSky.h"
#include "assistant/VesmarAssistantPacket.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossPacket.h"
#include "features/craft/VesmarCraftPacket.h"
#include "features/house/VesmarHousePacket.h"
#include "features/house/VesmarLightningPacket.h"
#include "features/mail/VesmarMembersPacket.h"
#include "features/shop/VesmarShopGold.h"
#include "features/store/VesmarStore.h"
#include "features/maps/VesmarMapMarkersPacket.h"
#include "features/pets/VesmarPetsPacket.h"
#include "features/quests/VesmarTutorialPacket.h"
#include "features/skills/VesmarSkillsPacket.h"
#include "features/voice/VesmarVoice.h"
#include "features/voice/VesmarVoicePacket.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "login/LoginUpdateReceiver.h"
#include "login/VesmarUpdatePacket.h"
#include "network/NetClient.h"
#include "packets/ExtendedPackets.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "tests/network/FakeTransport.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

namespace {

// The sub-commands every body is framed for. The array's size has to keep step with the list: a
// size larger than the list would fill the rest with zeros and feed sub-command 0.
constexpr std::array<std::uint16_t, 15> Receivers = {
    VesmarMapMarkersPacket::SubCommand, VesmarLightningPacket::SubCommand, VesmarHousePacket::SubCommand,
    VesmarAssistantPacket::SubCommand,  VesmarUpdatePacket::SubCommand,    VesmarVoicePacket::SubCommand,
    VesmarMessagesPacket::SubCommand,   VesmarMembersPacket::SubCommand,   VesmarShopGold::SubCommand,
    VesmarPetsPacket::SubCommand,       VesmarBossPacket::SubCommand,      VesmarCraftPacket::SubCommand,
    VesmarSkillsPacket::SubCommand,     VesmarTutorialPacket::SubCommand,  VesmarStorePacket::SubCommand};

// Whether the craft body of a known kind reads; an empty body and other kinds count as read (they
// are ignored without a word).
bool CraftReads(std::span<const std::uint8_t> body) {
    // Tested before body[0] is read, which an empty span does not have.
    if (body.empty())
        return true;
    switch (body[0]) {
    case VesmarCraftPacket::BookKind: return VesmarCraftPacket::ParseBook(body).has_value();
    case VesmarCraftPacket::MarkKind: return VesmarCraftPacket::ParseMark(body).has_value();
    case VesmarCraftPacket::ProgressKind: return VesmarCraftPacket::ParseProgress(body).has_value();
    // A kind the craft packet has no parser for here is expected to pass without a warning.
    default: return true;
    }
}

// Builds a 0xBF frame: the id, a two-byte length that counts the whole frame, the two-byte
// sub-command, then the body, numbers high byte first. A body of 3 bytes gives length 8, so the
// frame starts BF 00 08.
std::vector<std::uint8_t> Frame(std::uint16_t sub, std::span<const std::uint8_t> body) {
    // The length field holds at most 0xFFFF, so a body is cut to 65530 bytes; the five header
    // bytes count towards the length.
    const std::size_t length = 5 + std::min<std::size_t>(body.size(), 0xFFFF - 5);
    std::vector<std::uint8_t> frame{0xBF, std::uint8_t(length >> 8), std::uint8_t(length),
                                    std::uint8_t(sub >> 8), std::uint8_t(sub)};
    frame.insert(frame.end(), body.begin(), body.begin() + std::ptrdiff_t(length - 5));
    return frame;
}

} // namespace

// Parts: one body per part.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    // Made once and kept for all inputs, so it outlives each world that refers to it.
    static NullWorldServices services;
    const Fuzz::FuzzInput input(data, size);
    Fuzz::FuzzLog log;
    NetClient client;
    // The factory has to be in place before Connect, so that connecting makes a FakeTransport and
    // opens no socket.
    client.SetTransportFactory(
        [](int kind, std::chrono::milliseconds) { return std::make_unique<FakeTransport>(kind); });
    client.Load(0x07003200, 0);
    client.Connect("127.0.0.1", 2593);
    client.CollectAvailableData();
    {
        // The inner scope ends the world, the handlers and the features before the client they
        // were given is disconnected.
        World world(services, client);
        world.CreatePlayer(0x100);
        world.set_MapIndex(0);
        PacketLogger logger;
        std::ostringstream dumps;
        // Whatever the logger writes goes to a string in memory, and the next line turns it off as
        // well.
        logger.SetOutput(&dumps);
        logger.set_Enabled(false);
        PacketHandlers handlers(nullptr, &logger);
        auto features = std::make_shared<VesmarFeatures>();
        // Voice without a profile: tokens and refusals are read, then ignored.
        features->Voice = std::make_shared<VesmarVoice>(VesmarVoice::Host{});
        // A card page the store would open goes nowhere.
        features->Store = std::make_shared<VesmarStore>(VesmarStore::TimeSource{}, VesmarStore::TimeSource{},
                                                        [](std::string_view) {});
        auto product = std::make_shared<ClientProductPacketServices>(features);
        // The handlers get a bare pointer, so product has to stay alive for as long as frames are
        // parsed.
        handlers.set_ProductServices(product.get());
        LoginUpdateReceiver updates([] { return nullptr; });
        VesmarSky sky;
        ClientProductPacketServices::RegisterReceivers(handlers.Extended(), product, updates, sky);

        // Bytes of all bodies so far, each counted once although it is framed for every receiver.
        // That is enough for the bounds below, as each list grows from one sub-command: after 28
        // bytes there can be two markers of 14, not three.
        std::size_t fed = 0;
        for (std::size_t p = 0; p < input.Count(); ++p) {
            const Fuzz::FuzzInput::Bytes& body = input.Part(p);
            fed += body.size();
            for (const std::uint16_t sub : Receivers) {
                const std::vector<std::uint8_t> frame = Frame(sub, body);
                // The body as Frame sent it, after any cut. The parsers called below must see the
                // same bytes as the receiver, or the two could disagree on whether the body reads.
                const std::span<const std::uint8_t> sent(frame.data() + 5, frame.size() - 5);
                // The versions are noted before the frame is parsed; one that is unchanged
                // afterwards shows that an unreadable body left the feature alone.
                const std::int32_t markers = features->MapMarkers.get_Version();
                const std::int32_t house = features->House.get_Version();
                const std::int32_t inbox = features->Mailbox.InboxVersion;
                const std::int32_t pets = features->Pets.Version();
                const std::int32_t boss = features->Boss.Version;
                const std::int32_t store = features->Store->Version;
                // Cleared for each frame, so the counts below belong to this frame alone.
                log.Clear();
                // The frame is whole and carries its own length, so exactly one packet has to come
                // out of it and nothing may wait for more bytes.
                Fuzz::Require(handlers.ParsePackets(client, world, frame) == 1, "one frame is one packet");
                const std::size_t warnings = log.Count("Warning");
                Fuzz::Require(log.Count("Error") == 0, "no receiver fails");
                if (sub == VesmarMapMarkersPacket::SubCommand) {
                    // The packet's own parser, called apart from the receiver, says whether this
                    // body reads. Most branches below take their expected warning count the same
                    // way.
                    const bool read = VesmarMapMarkersPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable marker body warns once");
                    Fuzz::Require(read || features->MapMarkers.get_Version() == markers,
                                  "an unreadable marker body changes nothing");
                } else if (sub == VesmarHousePacket::SubCommand) {
                    const bool read = VesmarHousePacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable house body warns once");
                    Fuzz::Require(read || features->House.get_Version() == house,
                                  "an unreadable house body changes nothing");
                } else if (sub == VesmarAssistantPacket::SubCommand) {
                    // Only the warning count is compared here; no version is noted for the
                    // assistant.
                    const bool read = VesmarAssistantPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable assistant body warns once");
                } else if (sub == VesmarVoicePacket::SubCommand) {
                    const bool read = VesmarVoicePacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable voice body warns once");
                    // Voice was made without a profile, so even a body that reads must not move it
                    // out of Off.
                    Fuzz::Require(features->Voice->State == VoiceState::Off, "voice that is off stays off");
                } else if (sub == VesmarMessagesPacket::SubCommand) {
                    const bool read = VesmarMessagesPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable mail body warns once");
                    Fuzz::Require(read || features->Mailbox.InboxVersion == inbox, "an unreadable mail body changes nothing");
                } else if (sub == VesmarShopGold::SubCommand) {
                    // Short bodies read zeros: the figures never warn.
                    Fuzz::Require(warnings == 0, "shop gold never warns");
                } else if (sub == VesmarPetsPacket::SubCommand) {
                    const bool read = VesmarPetsPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable pet body warns once");
                    Fuzz::Require(read || features->Pets.Version() == pets, "an unreadable pet body changes nothing");
                    // The list may hold rows of earlier bodies as well, so it is held against all
                    // bytes fed and not against this body.
                    Fuzz::Require(features->Pets.Rows().size() * 14 <= fed, "no pet from missing bytes");
                } else if (sub == VesmarBossPacket::SubCommand) {
                    const bool read = VesmarBossPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable boss body warns once");
                    Fuzz::Require(read || features->Boss.Version == boss, "an unreadable boss body changes nothing");
                } else if (sub == VesmarStorePacket::SubCommand) {
                    const auto record = VesmarStorePacket::Parse(sent);
                    // A card page that is not https is read, refused and warned about.
                    const auto* card = record ? std::get_if<VesmarStorePacket::CardCheckout>(&*record) : nullptr;
                    // Refused only if the record is a card page: for other records card is null
                    // and the address is not looked at.
                    const bool refused = card && !VesmarStore::IsBrowserUrl(card->Url);
                    // The condition is (!record || refused): a body that does not parse and a
                    // refused address each give one warning, and they cannot both happen for one
                    // body.
                    Fuzz::Require(warnings == (!record || refused ? 1u : 0u), "an unreadable store body warns once");
                    Fuzz::Require(record || features->Store->Version == store, "an unreadable store body changes nothing");
                    // Empty as long as no store has been taken in; then there are no rows to
                    // count.
                    const auto& held = features->Store->Current;
                    // Each list is bounded by itself, at 7 and 19 bytes a row; the two are not
                    // added up.
                    Fuzz::Require(!held || (held->Buyable.size() * 7 <= fed && held->Purchases.size() * 19 <= fed),
                                  "no store row from missing bytes");
                } else if (sub == VesmarCraftPacket::SubCommand) {
                    // CraftReads chooses the parser by the kind byte; an empty body or another
                    // kind must stay silent.
                    Fuzz::Require(warnings == (CraftReads(sent) ? 0u : 1u), "an unreadable craft body warns once");
                } else if (sub == VesmarSkillsPacket::SubCommand) {
                    const bool read = VesmarSkillsPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable skill list warns once");
                } else if (sub == VesmarTutorialPacket::SubCommand) {
                    const bool read = VesmarTutorialPacket::Parse(sent).has_value();
                    Fuzz::Require(warnings == (read ? 0u : 1u), "an unreadable tutorial body warns once");
                } else if (sub == VesmarLightningPacket::SubCommand || sub == VesmarMembersPacket::SubCommand) {
                    Fuzz::Require(warnings == 0, "lightning and members never warn");
                } else {
                    // Only the update sub-command gets here, the others having branches above. Its
                    // body is not parsed a second time, so no exact count is known. A receiver
                    // added to the list without a branch would land here too and get only this
                    // loose check.
                    Fuzz::Require(warnings <= 1, "an update body warns at most once");
                }
                // From here on the checks run after every frame whatever its sub-command, so a
                // list that grew through another feature's receiver is noticed too.
                Fuzz::Require(features->MapMarkers.get_All().size() * 14 <= fed,
                              "no marker from missing bytes");
                // The name is bounded by a fixed cap and not by the bytes fed.
                Fuzz::Require(features->House.get_Name().size() <= 1024, "a name within the string cap");
                // A message takes at least 17 bytes, an online entry 12, a member 13.
                Fuzz::Require(features->Mailbox.Inbox.size() * 17 <= fed && features->Mailbox.Online.size() * 12 <= fed,
                              "no mail from missing bytes");
                Fuzz::Require(features->Members.At(0).size() * 13 <= fed, "no member from missing bytes");
            }
        }
    }
    // The client was made outside the scope above, so nothing of the world is left when the
    // connection closes.
    client.Disconnect();
    return 0;
}
