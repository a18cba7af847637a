// VesmarSnapshot: the fake in-game world, the views applied to it and their sample objects.
#include "snapshot/VesmarSnapshot.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "render/RenderTargets.h"
#include "render/VesmarLandFold.h"
#include "scenes/GameScene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarTrees.h"
#include "scenes/effects/VesmarWater.h"
#include "snapshot/VesmarSnapshotLists.h"
#include "snapshot/VesmarSnapshotText.h"

namespace {

using Text = VesmarSnapshotText;
using Lists = VesmarSnapshotLists;

// Folds an unset variable into the empty string, so the parsers below get a string either way and
// cannot tell unset from empty.
std::string Variable(const char* name) {
    return Text::Variable(name).value_or(std::string());
}

// Exactly the value 1 switches a flag on; unset, empty, 0 or true all leave it off.
bool On(const char* name) {
    return Variable(name) == "1";
}

// NaN is the one value that differs from itself. Compiler options that assume there is no NaN,
// such as -ffast-math, would break this test.
bool IsNaN(float value) {
    return value != value;
}

// Takes the object off its tile, puts it on (x, y, z) and back on the map.
void Place(GameObject& object, int32_t x, int32_t y, int8_t z) {
    object.RemoveFromTile();
    // The stored coordinates are cut to 16 bits while AddToTile gets the full values, so callers
    // must keep x and y within 0 to 65535.
    object.X = static_cast<uint16_t>(x);
    object.Y = static_cast<uint16_t>(y);
    object.Z = z;
    object.IsPositionChanged = true;
    object.OnPositionChanged();
    object.AddToTile(x, y);
}

} // namespace

// Without a map the height is 0, so callers can place objects without a check of their own.
int8_t VesmarSnapshot::LandZ(World& world, int32_t x, int32_t y) const {
    return world.Map ? world.Map->GetTileZ(x, y) : 0;
}

// Goes by the tile alone: a view on TownTile counts whatever its light level, which is why Lamps
// tests the level separately.
bool VesmarSnapshot::IsLightView(int32_t x, int32_t y) const {
    return x == settings_.TownTile.first && y == settings_.TownTile.second;
}

// OpenWorld calls this for each view, so each stage is done only when its result is missing:
// profile, player, then map. Once there is a map the function returns early, so the MAPX and FACET
// variables are read only while there is none.
void VesmarSnapshot::FakeInGame(World& world) {
    if (!ProfileManager::Current)
        ProfileManager::Load("snapshot", "snapshot", "snapshot");
    if (!world.Player)
        world.CreatePlayer(PlayerSerial);
    if (world.Map)
        return;
    // The bit 0x8000 is added to the flags already present; the others keep their values.
    if (On("VESMAR_SNAPSHOT_MAPX"))
        world.ClientFeatures.SetFlags(static_cast<CharacterListFlags>(
                                          static_cast<uint32_t>(world.ClientFeatures.get_Flags()) | 0x8000u),
                                      world.Services().ClientVersion());
    // Without a usable number in the variable the map index is 0.
    world.set_MapIndex(Text::Int(Variable("VESMAR_SNAPSHOT_FACET")).value_or(0));
    // Only a first spot: OpenWorld later moves the player to the view's own tile.
    if (world.Player)
        Place(*world.Player, 1400, 1600, 0);
}

// Each switch is assigned whether on or off, and the environment is read again at each call, so a
// variable cleared between two views also clears its switch.
void VesmarSnapshot::ApplySwitches() {
    VesmarSky::Bench.noShade = On("VESMAR_SNAPSHOT_NOSHADE");
    VesmarSky::Bench.noDry = On("VESMAR_SNAPSHOT_NODRY");
    VesmarSky::Bench.oldFront = On("VESMAR_SNAPSHOT_OLDFRONT");
    VesmarSky::Bench.oldWalls = On("VESMAR_SNAPSHOT_OLDWALLS");
}

// Turns one view into world state: first the effect overrides, then weather and light, the game
// scene on the first call, the camera and clock, the player's tile, and last the objects placed
// around it. The overrides are statics that outlive the call, so each is assigned for every view;
// one that was skipped would keep the previous view's value. Throws when the host has no world.
void VesmarSnapshot::OpenWorld(const WorldView& view) {
    World* found = host_->CurrentWorld();
    if (!found)
        throw std::runtime_error("no world");
    World& world = *found;
    FakeInGame(world);
    // Fetched after FakeInGame, which loads a profile when there was none.
    if (Profile* profile = ProfileManager::Current.get()) {
        profile->AnimatedWaterEffect = view.AnimatedWater;
        profile->VesmarLivingWater = view.Water;
    }
    VesmarWater::Bench.noWater = view.Water == 0;
    VesmarWater::Bench.timeOverride = view.WaterMs;
    VesmarWater::Bench.windOverride = view.Wind;

    VesmarSky::Switches& sky = VesmarSky::Bench;
    sky.off = view.Sky == 0;
    ApplySwitches();
    if (Profile* profile = ProfileManager::Current.get())
        profile->VesmarLivingLight = view.Sky;
    sky.twilightOverride = view.Twilight;
    // Negative and NaN values become 0, so the view's default of -1 does not reach the sky from
    // here. The bolt below is passed on unchanged.
    sky.flashOverride = view.Flash < 0 || IsNaN(view.Flash) ? 0 : view.Flash;
    sky.boltOverride = view.Bolt;

    VesmarGround::WetOverride = view.Wet;
    VesmarGround::SnowOverride = view.SnowCover;
    VesmarGround::BenchOff = On("VESMAR_SNAPSHOT_NOGROUND");
    VesmarWater::Bench.oldShore = On("VESMAR_SNAPSHOT_OLDSHORE");
    VesmarCliff::BenchOff = On("VESMAR_SNAPSHOT_OLDCLIFF");
    VesmarLandFold::set_FoldingOff(On("VESMAR_SNAPSHOT_OLDFOLD"));
    VesmarWater::Bench.noWander = On("VESMAR_SNAPSHOT_NOWANDER");
    VesmarShadows::Immediate = On("VESMAR_SNAPSHOT_OLDSHADOW");
    VesmarTrees::BenchOff = On("VESMAR_SNAPSHOT_NOSWAY");
    // Trees, water and the sky's ticks all take WaterMs, so one field sets the moment for all
    // three.
    VesmarTrees::ClockOverride = view.WaterMs;

    // StrikeX alone decides whether there is a strike. The pair is an offset from the view's tile:
    // a view on (1400, 1600) with a strike of (-3, 2) hits (1397, 1602), at the land height there.
    if (view.StrikeX != WorldView::NoStrike) {
        const int32_t x = view.X + view.StrikeX;
        const int32_t y = view.Y + view.StrikeY;
        sky.strikeOverride = VesmarSky::TilePosition{x, y, LandZ(world, x, y)};
    } else {
        // Drops the strike that an earlier view may have left in the static.
        sky.strikeOverride.reset();
    }
    // Replaces the view's flash and bolt by -1, so it has to come after both were assigned above.
    if (settings_.Strikes != 0) {
        sky.flashOverride = -1;
        sky.boltOverride = -1;
    }
    // Here NaN passes through, unlike the flash; zero and negative values, the default of -1 among
    // them, become 0.
    sky.squallOverride = view.Squall > 0 || IsNaN(view.Squall) ? view.Squall : 0;
    sky.ticksOverride = view.WaterMs;

    if (world.Weather) {
        world.Weather->Reset();
        // Only the low byte of the strength is used: 70 stays 70, while 300 would become 44.
        world.Weather->Generate(view.Weather, static_cast<uint8_t>(view.Strength & 0xFF), 20);
    }
    // A negative level leaves the light untouched, so such a view keeps the levels that were set
    // before it.
    if (view.Light >= 0) {
        IsometricLight& light = world.IsometricLight;
        light.Overall = light.RealOverall = view.Light & 0xFF;
        // Computed from the level stored on the line above, so the two must stay in this order.
        light.OverallEase = VesmarLightEase(static_cast<float>(light.Overall));
        light.Personal = light.RealPersonal = view.Personal;
    }

    // The scene is started once for all views. The flag is set only after StartGameScene has
    // returned, so a start that throws is tried again with the next view.
    if (!fakeWorldOpened_) {
        if (Profile* profile = ProfileManager::Current.get()) {
            const Platform::Rectangle bounds = host_->ClientBounds();
            profile->GameWindowPosition = Point2{0, 0};
            profile->GameWindowSize = Point2{bounds.width, bounds.height};
            profile->TopbarGumpIsDisabled = true;
        }
        // The scene's load applies the stored window size; the harness's size stays meanwhile.
        const std::optional<Point2> size = Settings::Current->WindowSize;
        const bool maximized = Settings::Current->IsWindowMaximized;
        Settings::Current->WindowSize.reset();
        Settings::Current->IsWindowMaximized = false;
        // Both paths put the window settings back. Without the catch, a failed start would leave
        // them cleared in the global Settings.
        try {
            host_->StartGameScene(world);
        } catch (...) {
            Settings::Current->WindowSize = size;
            Settings::Current->IsWindowMaximized = maximized;
            throw;
        }
        Settings::Current->WindowSize = size;
        Settings::Current->IsWindowMaximized = maximized;
        fakeWorldOpened_ = true;
    }

    // Null when the current scene is of another type; the zoom is then left alone.
    auto* scene = dynamic_cast<GameScene*>(host_->CurrentScene());
    if (const auto zoom = Text::Number(Variable("VESMAR_SNAPSHOT_ZOOM")); zoom && scene)
        scene->Camera.set_Zoom(*zoom);
    RenderTargets::set_FineZoomOff(On("VESMAR_SNAPSHOT_COARSE"));
    if (const auto fine = Text::Number(Variable("VESMAR_SNAPSHOT_FINEMAX")))
        RenderTargets::set_FineMaximum(*fine);
    // Takes hours from 0 up to, but not including, 24; NaN fails both comparisons and is skipped.
    if (const auto hour = Text::Number(Variable("VESMAR_SNAPSHOT_HOUR")); hour && *hour >= 0 && *hour < 24) {
        if (VesmarSky* own = host_->Sky()) {
            const auto whole = static_cast<uint8_t>(std::floor(*hour));
            // The minute is the whole number of minutes since midnight, modulo 60: 13.75 gives 825
            // and so 45, which with the hour 13 sets the clock to 13:45:00.
            const auto minute = static_cast<uint8_t>(static_cast<int32_t>(std::floor(*hour * 60)) % 60);
            own->SetClock(whole, minute, 0);
        }
    }

    const WorldView& last = settings_.LastView;
    // last refers to the stored view itself, so the comparison must come before the assignment
    // below; after it, the view would be compared with itself and would count as unchanged.
    viewUnchanged_ = view.Continues(last);
    settings_.LastView = view;

    if (world.Player) {
        // The PlayerZ setting replaces the land height on WorldTile only; elsewhere the player
        // stands at LandZ.
        const bool onWorldTile = view.X == settings_.WorldTile.first && view.Y == settings_.WorldTile.second;
        const int8_t z = settings_.PlayerZ && onWorldTile ? static_cast<int8_t>(*settings_.PlayerZ)
                                                          : LandZ(world, view.X, view.Y);
        Place(*world.Player, view.X, view.Y, z);
        world.RangeCenter = {view.X, view.Y};
    }

    // These run after the player is placed, because Torch may move the player again, to an offset
    // from the view's tile.
    Swimmers(world, view);
    Sailing(world, view);
    Lamps(world, view);
    WorldItems(world);
    Torch(world, view);
}

// Starts afresh for each view: the whole serial range is removed and the still set and quest marks
// are emptied, before the check whether this view wants swimmers at all. A view without them
// therefore also clears those of the view before.
void VesmarSnapshot::Swimmers(World& world, const WorldView& view) {
    for (uint32_t serial = FirstSwimmer; serial <= LastSwimmer; ++serial)
        if (world.FindMobile(serial))
            world.RemoveMobile(serial, true);
    VesmarWater::Bench.stillSwimmers = std::set<uint32_t>();
    host_->SetQuestMarks({});
    if (!view.Swimmers)
        return;
    host_->ProcessBodyConvDef(15);
    const std::vector<Lists::Swimmer> swimmers = Lists::Swimmers(Variable("VESMAR_SNAPSHOT_SWIMMERS"));
    // Swimmer k gets the serial FirstSwimmer + k and its mount FirstMount + k. Entries that would
    // pass LastSwimmer are left out, since the removal loop above would not reach them.
    for (size_t k = 0; k < swimmers.size() && FirstSwimmer + k <= LastSwimmer; ++k) {
        const Lists::Swimmer& s = swimmers[k];
        const auto serial = static_cast<uint32_t>(FirstSwimmer + k);
        Mobile& mobile = world.GetOrCreateMobile(serial);
        mobile.Graphic = s.body;
        if (s.mount) {
            Item& mount = world.GetOrCreateItem(static_cast<uint32_t>(FirstMount + k));
            mount.Graphic = *s.mount;
            mount.Amount = 1;
            mount.Layer = Item::MountLayer;
            world.PutIntoContainer(mount, mobile);
            mount.CheckGraphicChange();
        }
        mobile.Direction = s.direction;
        mobile.Hits = mobile.HitsMax = 100;
        mobile.Notoriety = 3;
        mobile.CheckGraphicChange();
        const int32_t x = view.X + s.dx;
        const int32_t y = view.Y + s.dy;
        // The height is at least -5: land at -15 gives -5, land at 3 stays 3.
        Place(mobile, x, y, std::max<int8_t>(LandZ(world, x, y), -5));
        if (s.swims)
            VesmarWater::Bench.stillSwimmers->insert(serial);
    }
    // The first three swimmers get the three kinds of quest mark.
    if (view.QuestMarks) {
        std::vector<std::pair<uint32_t, uint8_t>> marks;
        // Kinds count from 1 and serials from FirstSwimmer, hence the - 1: kind 3 goes to
        // FirstSwimmer + 2. With two swimmers only kinds 1 and 2 are given out.
        for (uint8_t kind = 1; kind <= 3 && kind <= swimmers.size(); ++kind)
            marks.emplace_back(static_cast<uint32_t>(FirstSwimmer + kind - 1), kind);
        host_->SetQuestMarks(marks);
    }
}

// Puts the boat on a whole tile and expresses the rest of its position as a pixel offset. The
// speed override is cleared first, so that a view without a sail does not inherit it.
void VesmarSnapshot::Sailing(World& world, const WorldView& view) {
    VesmarWater::Bench.boatSpeedOverride = false;
    VesmarWater::Bench.boatSpeedX = VesmarWater::Bench.boatSpeedY = 0;
    if (!view.HasSail()) {
        if (world.FindItem(BoatSerial)) {
            // The house kept under the boat's serial is emptied too, so a later sail finds no
            // components and builds the boat again.
            if (House* house = world.HouseManager->TryGetHouse(BoatSerial))
                house->ClearComponents(false);
            world.RemoveItem(BoatSerial, true);
        }
        return;
    }
    const Lists::Boat boat = Lists::ParseBoat(Variable("VESMAR_SNAPSHOT_BOAT"));
    // Sail is a distance in tiles along the heading. With view.X 1400, boat.dx 2, Sail 0.5 and
    // headingX 1, px is 1402.5, which splits into tile 1402 and fraction 0.5.
    const float px = static_cast<float>(view.X + boat.dx) + view.Sail * boat.headingX;
    const float py = static_cast<float>(view.Y + boat.dy) + view.Sail * boat.headingY;
    const float tx = std::floor(px);
    const float ty = std::floor(py);
    const float f = px - tx;
    const float g = py - ty;
    Item& item = world.GetOrCreateItem(BoatSerial);
    item.Graphic = boat.multi;
    item.Amount = 1;
    Place(item, static_cast<int32_t>(tx), static_cast<int32_t>(ty), -5);
    House* house = world.HouseManager->TryGetHouse(BoatSerial);
    // A house that has components only needs generating at the new place. Otherwise the item is
    // first marked as a multi and refreshed, and the house is looked up again because the earlier
    // pointer may be null.
    if (house && !house->Components.empty()) {
        house->Generate(true, true, true);
    } else {
        item.IsMulti = true;
        item.WantUpdateMulti = true;
        item.CheckGraphicChange();
        house = world.HouseManager->TryGetHouse(BoatSerial);
        if (house)
            house->Generate(true, true, true);
    }
    // Isometric projection of the tile fractions: x runs right and down, y left and down, 22
    // pixels each per tile. Fractions 0.5 and 0.25 give the offset (5.5, 16.5).
    const Platform::Vector3 offset{(f - g) * 22.0f, (f + g) * 22.0f, 0};
    item.Offset = offset;
    // Components have an Offset of their own, so the item's does not cover them. This follows
    // Generate, so that components made there are shifted too.
    if (house)
        for (const auto& component : house->Components)
            component->Offset = offset;
    VesmarWater::Bench.boatSpeedOverride = true;
    VesmarWater::Bench.boatSpeedX = view.SailSpeed * boat.headingX;
    VesmarWater::Bench.boatSpeedY = view.SailSpeed * boat.headingY;
}

// Lamps need the view's flag, a light level that is set and the town tile. Lamps that already
// stand and are still wanted are kept as they are, while the other character is rebuilt in any
// case because its glow belongs to the view.
void VesmarSnapshot::Lamps(World& world, const WorldView& view) {
    const bool wanted = view.Lamps && view.Light >= 0 && IsLightView(view.X, view.Y);
    if (world.FindItem(FirstLamp)) {
        if (wanted) {
            OtherCharacter(world, view);
            return;
        }
        // Walks up from FirstLamp to the first free serial. This relies on the lamps having been
        // numbered without gaps and on nothing else using the serial after the last.
        for (uint32_t serial = FirstLamp; world.FindItem(serial); ++serial)
            world.RemoveItem(serial, true);
    }
    OtherCharacter(world, view);
    if (!wanted)
        return;
    const std::vector<Lists::Lamp> lamps = Lists::Lamps(Variable("VESMAR_SNAPSHOT_LAMPS"));
    for (size_t i = 0; i < lamps.size(); ++i) {
        Item& lamp = world.GetOrCreateItem(static_cast<uint32_t>(FirstLamp + i));
        lamp.Graphic = lamps[i].graphic;
        lamp.Amount = 1;
        lamp.LightID = lamps[i].light;
        const int32_t x = view.X + lamps[i].dx;
        const int32_t y = view.Y + lamps[i].dy;
        Place(lamp, x, y, LandZ(world, x, y));
        lamp.CheckGraphicChange();
    }
}

// Removes the character of the previous view before deciding whether this one has any; zero or a
// negative Other means none.
void VesmarSnapshot::OtherCharacter(World& world, const WorldView& view) {
    if (world.FindMobile(OtherSerial))
        world.RemoveMobile(OtherSerial, true);
    if (view.Other <= 0)
        return;
    Mobile& other = world.GetOrCreateMobile(OtherSerial);
    other.Graphic = 400;
    other.Direction = 4;
    other.Hits = other.HitsMax = 100;
    other.Notoriety = 1;
    other.CheckGraphicChange();
    Place(other, view.X - 9, view.Y + 1, LandZ(world, view.X - 9, view.Y + 1));
    // The cap comes before the cast: 300 becomes 255, where the cast alone would wrap it to 44.
    if (VesmarSky* sky = host_->Sky())
        sky->SetGlow(OtherSerial, static_cast<uint8_t>(std::min(view.Other, 255)));
}

// The items have absolute coordinates and outlast the view, so they are made once and the presence
// of the first one ends later calls early. A list without items leaves no such mark, and its file
// is read again for the next view.
void VesmarSnapshot::WorldItems(World& world) {
    const std::string path = Variable("VESMAR_SNAPSHOT_ITEMS");
    std::error_code error;
    // The overload with an error code returns false for an unreadable path instead of throwing.
    if (path.empty() || world.FindItem(FirstWorldItem) || !std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<Lists::WorldItem> items = Lists::WorldItems(text);
    for (size_t i = 0; i < items.size(); ++i) {
        const Lists::WorldItem& line = items[i];
        const auto serial = static_cast<uint32_t>(FirstWorldItem + i);
        Item& item = world.GetOrCreateItem(serial);
        item.Graphic = line.graphic;
        item.Amount = 1;
        item.Hue = line.hue;
        Place(item, line.x, line.y, line.z);
        if (line.multi) {
            item.IsMulti = true;
            item.WantUpdateMulti = true;
        }
        item.CheckGraphicChange();
        if (House* house = line.multi ? world.HouseManager->TryGetHouse(serial) : nullptr)
            house->Generate(true, true, true);
    }
    Log::Trace("Snapshot: " + std::to_string(items.size()) + " world items from " + path);
}

void VesmarSnapshot::Torch(World& world, const WorldView& view) {
    const std::optional<std::string> text = Text::Variable("VESMAR_SNAPSHOT_TORCH");
    if (!text || text->empty() || !IsLightView(view.X, view.Y) || !world.Player)
        return;
    // Counted from the view's tile; (0, 0) is the fallback passed to the parser.
    const Tile offset = ParseTile(text, Tile{0, 0});
    PlayerMobile& player = *world.Player;
    const int32_t x = view.X + offset.first;
    const int32_t y = view.Y + offset.second;
    Place(player, x, y, LandZ(world, x, y));
    player.Direction = 4;
    Item& torch = world.GetOrCreateItem(TorchSerial);
    torch.Graphic = 0x0A12;
    torch.Amount = 1;
    // The torch may still be on the player from an earlier view, so it is taken out before its
    // layer is set and it is put back.
    world.RemoveItemFromContainer(torch);
    torch.Layer = 1;
    world.PutIntoContainer(torch, player);
    torch.CheckGraphicChange();
}
