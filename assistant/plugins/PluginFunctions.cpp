// PluginFunctions: the client functions of the plug-in table. Inject and send work from any thread;
// the others read the world and the data tables and answer only on the main thread.
#include "assistant/plugins/PluginFunctions.h"

#include <algorithm>
#include <span>
#include <string>

#include "assistant/plugins/PluginHost.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/maps/TileDataLoader.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

namespace {

// The highest tile index a plug-in may ask for.
constexpr std::int32_t MaxTileIndex = 81919;

// The host when the call may go on: alive, and on the main thread unless `anyThread`.
PluginHost* Host(const char* function, bool anyThread = false) {
    PluginHost* host = PluginHost::Current();
    // With `anyThread` the thread test is not even called. Callers must treat null as a refusal
    // and answer with their own failure value.
    if (!host || (!anyThread && !host->OnMainThread(function)))
        return nullptr;
    return host;
}

// Null when the client offers no world callback, when there is no world, or when the world has no
// player yet, so callers may use Player without a further test.
World* PlayerWorld(PluginHost& host) {
    World* world = host.get_Client().world ? host.get_Client().world() : nullptr;
    return world && world->Player ? world : nullptr;
}

// A packet a plug-in hands over, or an empty span when its length is out of bounds.
std::span<const std::uint8_t> Packet(const std::uint8_t* data, const std::int32_t* length) {
    // The length is read only after its pointer is tested. MaxPacket itself is still accepted, and
    // the span refers to the plug-in's memory without copying it.
    if (!data || !length || *length <= 0 || *length > PluginHost::MaxPacket)
        return {};
    return {data, static_cast<std::size_t>(*length)};
}

// Answers true even when the client has no inject callback: the answer tells that the packet was
// accepted, not that somebody received it.
bool Inject(PluginHost& host, std::span<const std::uint8_t> packet) {
    if (host.get_Client().inject)
        host.get_Client().inject(packet);
    return true;
}

bool Send(PluginHost& host, std::span<const std::uint8_t> packet) {
    const PluginHost::Client& client = host.get_Client();
    // Without a connection the packet is dropped and still counts as handled, so the plug-in sees
    // no failure.
    if (!client.connected || !client.connected())
        return true;
    if (client.send)
        client.send(packet);
    return true;
}

// The texts handed out stay the client's: one buffer per function and thread, valid until the next
// call of that function on that thread.
const char* Keep(std::string& buffer, std::string text) {
    buffer = std::move(text);
    return buffer.c_str();
}

// Every call from a plug-in that does real work runs inside this, so that an exception is logged
// and turned into `fallback` instead of crossing into the plug-in. The fallback has the type of
// the call's result, which is why the void functions here return a dummy 0 from their lambdas.
template <typename Call>
auto Guard(const char* function, Call&& call, decltype(call()) fallback) noexcept {
    try {
        return call();
    } catch (const std::exception& error) {
        Log::Error(std::string("Plugin: ") + function + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("Plugin: ") + function + " failed");
    }
    return fallback;
}

} // namespace

namespace {
// Inject and send, from any thread: the new form answers true at once for nothing to hand over, the
// old form refuses it.
PluginBool HandOver(const char* function, const std::uint8_t* data, const std::int32_t* length, bool newForm,
                    bool (*deliver)(PluginHost&, std::span<const std::uint8_t>)) {
    return Guard(
        function,
        [&]() -> PluginBool {
            // Tested before the host is looked up, so the new form answers 1 for an empty packet
            // even when no host is alive. A length above MaxPacket is not caught here and gets 0
            // from both forms.
            if (newForm && (!data || !length || *length <= 0))
                return 1;
            PluginHost* host = Host(function, true);
            const std::span<const std::uint8_t> packet = Packet(data, length);
            if (!host || packet.empty())
                return 0;
            return deliver(*host, packet) ? 1 : 0;
        },
        0);
}
} // namespace

// Sets the client's entries of the table; the plug-in calls back through these pointers, so each
// function must keep the signature its slot declares.
void PluginFunctions::Fill(PluginTable& table) {
    table.getFilePath = &GetEOFilePath;
    table.injectRecv = &OnPluginRecv;
    table.injectSend = &OnPluginSend;
    table.getPacketLength = &OnGetPacketLength;
    table.getPlayerPosition = &GetPlayerPosition;
    table.castSpell = &CastSpell;
    table.getStaticImage = &GetStaticImage;
    table.requestMove = &RequestMove;
    table.setTitle = &SetWindowTitle;
    table.injectRecvNew = &OnPluginRecv_new;
    table.injectSendNew = &OnPluginSend_new;
    table.getStaticData = &GetStaticData;
    table.getTileData = &GetTileData;
    table.getCliloc = &GetCliloc;
}

const char* PluginFunctions::GetEOFilePath() {
    return Guard(
        "GetEOFilePath",
        [&]() -> const char* {
            // Being local to this lambda, the buffer is not shared with the other functions: a
            // later GetCliloc call leaves a path handed out here intact.
            thread_local std::string buffer;
            PluginHost* host = Host("GetEOFilePath");
            if (!host)
                return nullptr;
            // A client without the callback yields an empty string; null is kept for a call that
            // was refused or failed.
            return Keep(buffer,
                        host->get_Client().gameFolder ? host->get_Client().gameFolder() : std::string());
        },
        nullptr);
}

void PluginFunctions::SetWindowTitle(const char* title) {
    Guard(
        "SetWindowTitle",
        [&] {
            PluginHost* host = Host("SetWindowTitle");
            // A null title is passed on as an empty one, because a std::string must not be built
            // from a null pointer.
            if (host && host->get_Client().setTitle)
                host->get_Client().setTitle(title ? std::string(title) : std::string());
            return 0;
        },
        0);
}

// The old form passes a pointer to the data pointer. Only the outer one is tested here; a null
// inner one is refused by Packet.
PluginBool PluginFunctions::OnPluginRecv(std::uint8_t** data, std::int32_t* length) {
    return HandOver("OnPluginRecv", data ? *data : nullptr, length, false, &Inject);
}

PluginBool PluginFunctions::OnPluginRecv_new(std::uint8_t* data, std::int32_t* length) {
    return HandOver("OnPluginRecv_new", data, length, true, &Inject);
}

PluginBool PluginFunctions::OnPluginSend(std::uint8_t** data, std::int32_t* length) {
    return HandOver("OnPluginSend", data ? *data : nullptr, length, false, &Send);
}

PluginBool PluginFunctions::OnPluginSend_new(std::uint8_t* data, std::int32_t* length) {
    return HandOver("OnPluginSend_new", data, length, true, &Send);
}

std::int16_t PluginFunctions::OnGetPacketLength(std::int32_t id) {
    return Guard(
        "OnGetPacketLength",
        [&]() -> std::int16_t {
            PluginHost* host = Host("OnGetPacketLength");
            // Ids run from 0 to 254, so the narrowing to one byte below loses nothing. The -1
            // stands for every refusal, whether a bad id, a missing callback or the wrong thread.
            if (!host || id < 0 || id > 254 || !host->get_Client().packetLength)
                return -1;
            return host->get_Client().packetLength(static_cast<std::uint8_t>(id));
        },
        std::int16_t(-1));
}

PluginBool PluginFunctions::GetPlayerPosition(std::int32_t* x, std::int32_t* y, std::int32_t* z) {
    return Guard(
        "GetPlayerPosition",
        [&]() -> PluginBool {
            // The zeros are what the plug-in receives when there is no player: the outputs are
            // written either way, and only the return value tells a real 0, 0, 0 from a missing
            // position.
            std::int32_t px = 0, py = 0, pz = 0;
            PluginHost* host = Host("GetPlayerPosition");
            World* world = host ? PlayerWorld(*host) : nullptr;
            if (world) {
                px = world->Player->X;
                py = world->Player->Y;
                pz = world->Player->Z;
            }
            // Each output may be null, so a plug-in can ask for one coordinate alone.
            if (x)
                *x = px;
            if (y)
                *y = py;
            if (z)
                *z = pz;
            return world ? 1 : 0;
        },
        0);
}

void PluginFunctions::CastSpell(std::int32_t index) {
    Guard(
        "CastSpell",
        [&] {
            PluginHost* host = Host("CastSpell");
            // Asks for the world alone, not for a player as PlayerWorld does.
            World* world = host && host->get_Client().world ? host->get_Client().world() : nullptr;
            if (world && index >= 0)
                GameActions::CastSpell(*world, index);
            return 0;
        },
        0);
}

// Does nothing and leaves `bounds` untouched; it exists so that the table slot holds a callable
// function.
void PluginFunctions::GetStaticImage(std::uint16_t /*graphic*/, void* /*bounds*/) {}

PluginBool PluginFunctions::RequestMove(std::int32_t direction, PluginBool run) {
    return Guard(
        "RequestMove",
        [&]() -> PluginBool {
            PluginHost* host = Host("RequestMove");
            World* world = host ? PlayerWorld(*host) : nullptr;
            if (!world)
                return 0;
            // The answer is Walk's own, so 0 may mean a refused step as well as a missing player.
            return world->Player->Walk(static_cast<std::uint8_t>(direction), run != 0) ? 1 : 0;
        },
        0);
}

PluginBool PluginFunctions::GetStaticData(std::int32_t index, std::uint64_t* flags, std::uint8_t* weight,
                                          std::uint8_t* layer, std::int32_t* count, std::uint16_t* animation,
                                          std::uint16_t* light, std::uint8_t* height, const char** name) {
    return Guard(
        "GetStaticData",
        [&]() -> PluginBool {
            thread_local std::string buffer;
            // Two limits apply: the fixed highest index and the number of entries actually loaded.
            // Before the table is loaded its size is 0 and every index is refused. A refused call
            // leaves the outputs as they were.
            if (!Host("GetStaticData") || index < 0 || index > MaxTileIndex ||
                static_cast<std::size_t>(index) >= TileDataLoader::StaticData.size())
                return 0;
            const StaticTiles& tile = TileDataLoader::StaticData[static_cast<std::size_t>(index)];
            if (flags)
                *flags = static_cast<std::uint64_t>(tile.Flags);
            if (weight)
                *weight = tile.Weight;
            if (layer)
                *layer = tile.Layer;
            if (count)
                *count = tile.Count;
            if (animation)
                *animation = tile.AnimID;
            if (light)
                *light = tile.LightIndex;
            if (height)
                *height = tile.Height;
            // Converted only on request; a call with a null `name` leaves the text of the previous
            // call valid.
            if (name)
                *name = Keep(buffer, Utf::ToUtf8(tile.Name));
            return 1;
        },
        0);
}

PluginBool PluginFunctions::GetTileData(std::int32_t index, std::uint64_t* flags, std::uint16_t* texture,
                                        const char** name) {
    return Guard(
        "GetTileData",
        [&]() -> PluginBool {
            thread_local std::string buffer;
            // The same two limits as in GetStaticData, here against the land table, with a text
            // buffer of its own, so a static's name and a land tile's name can be held together.
            if (!Host("GetTileData") || index < 0 || index > MaxTileIndex ||
                static_cast<std::size_t>(index) >= TileDataLoader::LandData.size())
                return 0;
            const LandTiles& tile = TileDataLoader::LandData[static_cast<std::size_t>(index)];
            if (flags)
                *flags = static_cast<std::uint64_t>(tile.Flags);
            if (texture)
                *texture = tile.TexID;
            if (name)
                *name = Keep(buffer, Utf::ToUtf8(tile.Name));
            return 1;
        },
        0);
}

PluginBool PluginFunctions::GetCliloc(std::int32_t number, const char* arguments, PluginBool capitalize,
                                      const char** text) {
    return Guard(
        "GetCliloc",
        [&]() -> PluginBool {
            thread_local std::string buffer;
            PluginHost* host = Host("GetCliloc");
            const ClilocLoader* clilocs =
                host && host->get_Client().clilocs ? host->get_Client().clilocs() : nullptr;
            // Cleared before any test can fail, so a plug-in that ignores the return value finds
            // null and not a stale pointer.
            if (text)
                *text = nullptr;
            // Looks the number up first, so that an unknown one is answered with 0 instead of
            // whatever Translate would make of it.
            if (!clilocs || !clilocs->GetString(number, std::nullopt))
                return 0;
            // The arguments are converted into a string of their own before the buffer is
            // overwritten below, so a plug-in may pass the text of its previous GetCliloc call as
            // arguments.
            const std::u16string args = arguments ? Utf::ToUtf16(arguments) : std::u16string();
            const std::string translated = Utf::ToUtf8(clilocs->Translate(number, args, capitalize != 0));
            if (text)
                *text = Keep(buffer, translated);
            return 1;
        },
        0);
}
