// VesmarSnapshot: the world map and the mini map with sample markers and members.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "features/VesmarFeatures.h"
#include "game/IGameWindows.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MiniMapGump.h"
#include "gumps/WorldMapGump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using GumpPtr = std::shared_ptr<Game::UI::Gumps::Gump>;

// A point near a map edge stays on the map instead of wrapping to its far side.
std::uint16_t Coordinate(std::int32_t value) {
    // Clamping comes before the narrowing: -5 becomes 0 and 70000 becomes 65535, where a bare cast
    // of -5 would give 65531.
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(value, 0, 0xFFFF));
}

} // namespace

// Lays 16 markers on a grid of four by four around the point, from x - dx to x + dx and from y -
// dy to y + dy. Labels and layers are read by the same index, so both arrays must keep 16 entries
// in step with the loop.
std::vector<VesmarMapMarkers::Marker> VesmarSnapshot::FakeMarkers(std::int32_t x, std::int32_t y, std::int32_t dx,
                                                                   std::int32_t dy) {
    static constexpr std::array<const char16_t*, 16> labels{
        u"Porto das Gaivotas", u"Mina do Corvo",      u"Farol Velho",       u"Moinho da Serra",
        u"Ferraria do Anselmo", u"Templo da Aurora",  u"Taverna do Javali", u"Ponte dos Suspiros",
        u"Covil dos Lobos",    u"Ruínas de Valdora",  u"Torre do Mago",     u"Acampamento Bandido",
        u"Pântano Sombrio",    u"Cripta Esquecida",   u"Ninho do Dragão",   u"Mercado Central",
    };
    // Layers run from 1 to 4. Layer 3 holds only the entries at indexes 9 and 10, the ruins and
    // the tower, and these are the two that the scene hiding layer 3 leaves out.
    static constexpr std::array<std::uint8_t, 16> layers{1, 2, 2, 1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 4, 4, 1};
    std::vector<VesmarMapMarkers::Marker> markers;
    markers.reserve(labels.size());
    for (std::int32_t k = 0; k < 16; ++k) {
        VesmarMapMarkers::Marker marker;
        marker.Id = static_cast<std::uint32_t>(k + 1);
        // The column is k % 4 and the row k / 4. With x at 1000 and dx at 100 the columns fall at
        // 900, 966, 1033 and 1100; multiplying before dividing by 3 puts the last one exactly on
        // the far edge.
        marker.X = Coordinate(x - dx + (k % 4) * 2 * dx / 3);
        marker.Y = Coordinate(y - dy + (k / 4) * 2 * dy / 3);
        // The first fifteen markers take icons 1 to 15 in turn, and the last one takes 99, outside
        // that run.
        marker.Icon = static_cast<std::uint16_t>(k < 15 ? k + 1 : 99);
        marker.Label = labels[std::size_t(k)];
        marker.Layer = layers[std::size_t(k)];
        markers.push_back(std::move(marker));
    }
    return markers;
}

// Places two party and two guild members around the point. With a spread of 40 the offsets are
// (40, -20), (-20, 40), (-40, -40) and (13, 13), so they surround the player without overlapping.
std::vector<VesmarMembersPacket::Member> VesmarSnapshot::FakeMemberList(std::int32_t x, std::int32_t y,
                                                                        std::int32_t facet, std::int32_t spread) {
    const std::int32_t s = spread;
    struct Sample {
        const char16_t* Name;
        std::int32_t X, Y;
        std::uint8_t Group, Hits;
    };
    // Built on each call, not static, because the positions depend on the arguments. One guild
    // member carries NoHits in place of a value, beside three with real ones.
    const std::array<Sample, 4> samples{{
        {u"Beatriz da Torre", x + s, y - s / 2, VesmarMembersPacket::PartyGroup, 80},
        {u"Joaquim Ferreiro", x - s / 2, y + s, VesmarMembersPacket::PartyGroup, 35},
        {u"Dona Benta", x - s, y - s, VesmarMembersPacket::GuildGroup, VesmarMembersPacket::NoHits},
        {u"Lia", x + s / 3, y + s / 3, VesmarMembersPacket::GuildGroup, 100},
    }};
    std::vector<VesmarMembersPacket::Member> members;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        // The fields are given by position and must follow the order of Member. Serials run from
        // 0x7001 to 0x7004, and the facet is cut to one byte.
        members.push_back({sample.Group, static_cast<std::uint32_t>(0x7001 + i), Coordinate(sample.X),
                           Coordinate(sample.Y), static_cast<std::uint8_t>(facet), sample.Hits, sample.Name});
    }
    return members;
}

void VesmarSnapshot::FakeMembers(VesmarSnapshotScenes& scenes, World& world, std::int32_t spread) {
    scenes.InGame(world);
    // Without a map the facet becomes 255, which still fits the byte that FakeMemberList stores.
    const std::int32_t facet = world.Map ? world.Map->Index : 255;
    scenes.Feature().Members.Set(FakeMemberList(world.Player->X, world.Player->Y, facet, spread), FrameClock::Now);
}

// Spreads markers equally both ways and the members half as far, so a spread of 18 puts the outer
// markers 18 tiles from the player and uses 9 for the members.
GumpPtr VesmarSnapshot::MiniMapSnapshot(VesmarSnapshotScenes& scenes, World& world, std::int32_t spread,
                                        bool large) {
    scenes.InGame(world);
    VesmarMapMarkers& markers = scenes.Feature().MapMarkers;
    // Upsert adds or replaces, so clearing first keeps markers from elsewhere out of the picture.
    markers.Clear();
    markers.Upsert(FakeMarkers(world.Player->X, world.Player->Y, spread, spread));
    FakeMembers(scenes, world, spread / 2);
    IGameWindows& game = scenes.Game();
    game.OpenMiniMap();
    // The size is chosen before the window is placed, because the place depends on its width: a
    // map 250 wide in a client area of 1000 goes to x 730. A map too wide for the area stays at 0.
    game.SetMiniMapSize(large);
    UIManager& windows = scenes.WindowManager();
    const auto map = windows.GetGump<MiniMapGump>();
    if (!map)
        throw std::runtime_error("the mini map did not open");
    // It opened in the top right corner for the small size; the large one would reach past the edge.
    map->set_OwnPlace({std::max(0, windows.get_ClientBounds().width - map->Width - 20), 20});
    return map;
}

// Writes fixed map settings into the current profile, stages markers and members, and only then
// opens the map. A hiddenLayer of 0 hides nothing; another value switches that one layer off.
GumpPtr VesmarSnapshot::OpenFakeMap(VesmarSnapshotScenes& scenes, World& world, std::int32_t hiddenLayer) {
    scenes.InGame(world);
    Profile* profile = scenes.CurrentProfile ? scenes.CurrentProfile() : nullptr;
    if (!profile)
        throw std::runtime_error("no profile");
    // These settings come before OpenWorldMap so that the window opens with this zoom and size,
    // whatever the profile held before.
    profile->WorldMapZoomIndex = 6;
    profile->WorldMapFlipMap = false;
    profile->WorldMapWidth = 720;
    profile->WorldMapHeight = 520;
    profile->WorldMapShowCoordinates = false;
    profile->WorldMapShowMouseCoordinates = false;
    // Starts with all layers visible, so a layer hidden by an earlier scene does not stay hidden
    // and only hiddenLayer is missing.
    profile->VesmarMapMarkerLayers = VesmarMapMarkers::AllLayers;

    VesmarMapMarkers& markers = scenes.Feature().MapMarkers;
    markers.Clear();
    // The reach is wider than it is high, 100 by 62, in keeping with the 720 by 520 window set
    // above.
    markers.Upsert(FakeMarkers(world.Player->X, world.Player->Y, 100, 62));
    if (hiddenLayer != 0)
        markers.SetLayerVisible(hiddenLayer, false);
    FakeMembers(scenes, world, 40);

    scenes.Game().OpenWorldMap();
    UIManager& windows = scenes.WindowManager();
    const auto map = windows.GetGump<WorldMapGump>();
    if (!map)
        throw std::runtime_error("the world map did not open");
    map->set_OwnPlace({520, 120});
    windows.MakeTopMostGump(map.get());
    return map;
}

void VesmarSnapshotScenes::MapRows(const AddRow& add) {
    using S = VesmarSnapshot;
    using Scenes = VesmarSnapshotScenes;
    add("mapa-marcadores", [](Scenes& s, World& w) { return S::OpenFakeMap(s, w, 3); });
    add("mapa-marcadores-todos", [](Scenes& s, World& w) { return S::OpenFakeMap(s, w, 0); });
    // The last two arguments are the spread and the large size. The three rows differ just in
    // these: 18 and 34 on the large map, 24 on the small one, where the two wider spreads push
    // markers towards the border.
    add("minimapa-marcadores", [](Scenes& s, World& w) { return S::MiniMapSnapshot(s, w, 18, true); });
    add("minimapa-marcadores-borda", [](Scenes& s, World& w) { return S::MiniMapSnapshot(s, w, 34, true); });
    add("minimapa-marcadores-pequeno-borda", [](Scenes& s, World& w) { return S::MiniMapSnapshot(s, w, 24, false); });
}
