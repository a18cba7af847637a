// WorldMapGump: the window itself: construction, settings, view modes, facet changes and the
// conversions between window and world points.
#include "gumps/WorldMapGump.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/maps/MapLoader.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "gumps/WorldMapImage.h"
#include "ui/Mouse.h"

namespace {

constexpr std::uint16_t LoadingHue = 0x35;
constexpr std::uint16_t LoadedHue = 0x48;
// The map loader's flag for the alternative map files.
constexpr std::uint32_t AlternativeMapFiles = 0x8000;

// Gives -1 while the world has no map. ChangeMap takes a negative index as nothing to load or
// draw, and Update can compare the value like any other.
std::int32_t MapIndexOf(const World& world) {
    return world.Map ? world.Map->Index : -1;
}

// Empty pieces kept; an empty text gives no piece.
template <typename Text>
std::vector<Text> SplitList(const Text& text) {
    // With "a,,b" the loop cuts at both commas and the last push adds the rest: a, an empty piece,
    // b. A text without a comma comes back as one piece.
    std::vector<Text> pieces;
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(','); at != Text::npos; at = text.find(',', start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The reverse of SplitList: a, an empty piece and b give "a,,b" again. A list holding one empty
// piece joins to an empty text, which splits into no pieces.
template <typename Text>
Text JoinList(const std::vector<Text>& pieces) {
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined.push_back(',');
        joined += pieces[i];
    }
    return joined;
}

} // namespace

// Sets up plain state and leaves the rest to Create: ChangeMap and BuildContextMenu call
// weak_from_this, which finds no owner while the constructor is still running.
WorldMapGump::WorldMapGump(::World& world, MarkerTables& markers, Platform::GraphicsDevice* device,
                           WorldMapImageCache* images)
    : ResizableGump(world, DefaultSize, DefaultSize, MinimumSize, MinimumSize, 0, 0, 0), Markers(markers),
      Device(device), Images(images), Zones(std::make_unique<ZoneSets>()), ShownFacet(MapIndexOf(world)) {
    CanMove = true;
    AcceptsMouse = true;
    // The right click opens the context menu instead.
    CanCloseWithRightClick = false;
    // OnMove keeps LastPosition up to date in the shared marker tables, so a new window opens
    // where the previous one was left.
    X = markers.LastPosition.x;
    Y = markers.LastPosition.y;
}

// Defined here and not in the class because destroying Zones needs the full ZoneSets type, which
// this file includes.
WorldMapGump::~WorldMapGump() = default;

// The order matters. The shared_ptr exists before the first step that asks for weak_from_this.
// LoadSettings precedes LoadZones, which reads HiddenZoneFiles to decide which sets start hidden.
// BuildContextMenu comes last because it copies flags, marker files and zone sets into its
// entries.
std::shared_ptr<WorldMapGump> WorldMapGump::Create(::World& world, MarkerTables& markers, WorldMapImageCache* images,
                                                   Platform::GraphicsDevice* device) {
    std::shared_ptr<WorldMapGump> self(new WorldMapGump(world, markers, device, images));
    self->BuildFrame();
    self->LoadSettings();
    GameActions::Print(world, ResGumps::get_WorldMapLoading(), LoadingHue, 0, 3, true);
    self->ChangeMap(MapIndexOf(world));
    self->OnResize();
    self->LoadMarkers();
    self->LoadZones();
    self->BuildContextMenu();
    return self;
}

void WorldMapGump::Restore(const pugi::xml_node& /*element*/) {
    // gumps.xml keeps only the base attributes; the rest lives in the profile.
    BuildContextMenu();
}

float WorldMapGump::Zoom() const {
    // The index is clamped before the cast, since a negative one would turn into a huge unsigned
    // number.
    return Zooms[static_cast<std::size_t>(std::clamp<std::int32_t>(ZoomIndex, 0, Zooms.size() - 1))];
}

// Without a current profile the window keeps the values it was built with.
void WorldMapGump::LoadSettings() {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return;
    SetFont(profile->WorldMapFont);
    ResizeWindow({profile->WorldMapWidth, profile->WorldMapHeight});
    FlipMap = profile->WorldMapFlipMap;
    ShowParty = profile->WorldMapShowParty;
    if (World.WorldMapEntityManager)
        World.WorldMapEntityManager->SetEnable(ShowParty);
    // A stored index outside the zoom table would index past it.
    ZoomIndex = std::clamp<std::int32_t>(profile->WorldMapZoomIndex, 0, Zooms.size() - 1);
    ShowCoordinates = profile->WorldMapShowCoordinates;
    ShowMouseCoordinates = profile->WorldMapShowMouseCoordinates;
    ShowSextantCoordinates = profile->WorldMapShowSextantCoordinates;
    ShowMobiles = profile->WorldMapShowMobiles;
    ShowPlayerName = profile->WorldMapShowPlayerName;
    ShowPlayerBar = profile->WorldMapShowPlayerBar;
    ShowGroupName = profile->WorldMapShowGroupName;
    ShowGroupBar = profile->WorldMapShowGroupBar;
    ShowMarkers = profile->WorldMapShowMarkers;
    ShowMarkerNames = profile->WorldMapShowMarkersNames;
    ShowMultis = profile->WorldMapShowMultis;
    GridIfZoomed = profile->WorldMapShowGridIfZoomed;
    AllowPositionalTarget = profile->WorldMapAllowPositionalTarget;
    // Marker file names are held as UTF-16 and stored as UTF-8, so they are converted on the way
    // in and out. Zone paths are plain strings on both sides. SplitList and JoinList are templates
    // to serve both.
    HiddenMarkerFiles = SplitList(Utf::ToUtf16(profile->WorldMapHiddenMarkerFiles));
    HiddenZoneFiles = SplitList(profile->WorldMapHiddenZoneFiles);
    set_TopMost(profile->WorldMapTopMost);
    set_FreeView(profile->WorldMapFreeView);
}

// Copies the state into the current profile, or does nothing when there is none. The setters call
// this after changing their field, because the values are read from the members.
void WorldMapGump::SaveSettings() const {
    Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return;
    // The settled size, which a resize asked for while loading has not reached Width yet.
    profile->WorldMapWidth = get_LastSize().x;
    profile->WorldMapHeight = get_LastSize().y;
    profile->WorldMapFont = FontStyle;
    profile->WorldMapZoomIndex = ZoomIndex;
    profile->WorldMapFlipMap = FlipMap;
    profile->WorldMapTopMost = topMost_;
    profile->WorldMapFreeView = freeView_;
    profile->WorldMapShowParty = ShowParty;
    profile->WorldMapShowCoordinates = ShowCoordinates;
    profile->WorldMapShowMouseCoordinates = ShowMouseCoordinates;
    profile->WorldMapShowSextantCoordinates = ShowSextantCoordinates;
    profile->WorldMapShowMobiles = ShowMobiles;
    profile->WorldMapShowPlayerName = ShowPlayerName;
    profile->WorldMapShowPlayerBar = ShowPlayerBar;
    profile->WorldMapShowGroupName = ShowGroupName;
    profile->WorldMapShowGroupBar = ShowGroupBar;
    profile->WorldMapShowMarkers = ShowMarkers;
    profile->WorldMapShowMarkersNames = ShowMarkerNames;
    profile->WorldMapShowMultis = ShowMultis;
    profile->WorldMapShowGridIfZoomed = GridIfZoomed;
    profile->WorldMapAllowPositionalTarget = AllowPositionalTarget;
    profile->WorldMapHiddenMarkerFiles = Utf::ToUtf8(JoinList(HiddenMarkerFiles));
    profile->WorldMapHiddenZoneFiles = JoinList(HiddenZoneFiles);
}

void WorldMapGump::set_TopMost(bool value) {
    if (value != topMost_) {
        topMost_ = value;
        SaveSettings();
    }
    // Border and layer are set even when the value did not change, so a call with the present
    // value still brings both in line with the flag.
    set_ShowBorder(!topMost_);
    Layer = topMost_ ? 0 : 2;
}

void WorldMapGump::set_FreeView(bool value) {
    if (value == freeView_)
        return;
    freeView_ = value;
    SaveSettings();
    // Leaving free view also ends a pan under way and lets the window be moved again. The shown
    // facet is not touched here; the next Update brings it back to the player's.
    if (!freeView_) {
        Panning = false;
        CanMove = true;
    }
}

void WorldMapGump::SetFont(std::int32_t style) {
    // A style outside 1 to 6 falls back to 1, so MarkerFont stays within 3 to 8: style 0 gives
    // font 3, style 6 gives font 8. Nothing is saved here; the choice goes into the profile with
    // the next SaveSettings.
    FontStyle = style >= 1 && style <= 6 ? style : 1;
    MarkerFont = 2 + FontStyle;
}

void WorldMapGump::Update() {
    ResizableGump::Update();
    // The base update may have disposed of the window, and then nothing more should be loaded or
    // requested for it.
    if (get_IsDisposed())
        return;
    // A picture finished on the worker is put in place here, between frames.
    if (Images)
        Images->Poll();
    const std::int32_t current = MapIndexOf(World);
    // Outside free view the window follows the player's facet. ChangeMap sets ShownFacet, so this
    // holds for one frame per change.
    if (ShownFacet != current && !freeView_)
        ChangeMap(current);
    if (World.WorldMapEntityManager)
        World.WorldMapEntityManager->RequestServerPartyGuildInfo(false);
}

void WorldMapGump::ChangeMap(std::int32_t index) {
    MapLoader* maps = World.Services().Maps();
    if (maps && index >= 0)
        maps->LoadMap(index, (std::uint32_t(World.ClientFeatures.get_Flags()) & AlternativeMapFiles) != 0);
    // Set ahead of the early returns below. If it were skipped when no picture can be made, Update
    // would see a difference and call ChangeMap again every frame.
    ShownFacet = index;
    ShownMap = std::make_unique<::Map>(World, index);
    if (!Images || index < 0 || !World.get_InGame())
        return;
    std::optional<WorldMapImage::Source> source = WorldMapImage::Capture(World, index);
    if (!source)
        return;
    // The notice is printed on the main thread once the picture is in place, while the window lives.
    std::weak_ptr<Control> self = weak_from_this();
    ::World* world = &World;
    // The callback holds the window weakly, so a build still running does not keep a closed window
    // alive. The world pointer is used only after the lock has succeeded and the window proves not
    // to be disposed.
    Images->LoadMap(std::move(*source), BuildsInProgress, [self, world] {
        if (const std::shared_ptr<Control> alive = self.lock(); alive && !alive->get_IsDisposed())
            GameActions::Print(*world, ResGumps::get_WorldMapLoaded(), LoadedHue, 0, 3, true);
    });
}

// Turns free view on, places the marker on the facet now shown, which need not be the player's,
// and centres the map there. Without a label the marker is still set, with an empty name.
void WorldMapGump::GoToMarker(std::int32_t x, std::int32_t y, bool labelled) {
    if (!freeView_) {
        freeView_ = true;
        SaveSettings();
    }
    WMapMarker marker;
    marker.Name = labelled ? Format::Composite(ResGumps::get_WorldMapGoTo01(), x, y) : std::u16string();
    marker.X = x;
    marker.Y = y;
    marker.FacetIndex = ShownFacet;
    marker.MinZoomIndex = 1;
    marker.Color = GoToColor;
    GotoMarker = std::move(marker);
    Center = {x, y};
}

// Scales first, then turns by direction times 45 degrees. The angle is just a switch: zero skips
// the turn, and any other value leaves the amount to direction. Example: (10, 0) at zoom 1 with
// direction 1 gives 7.07 for both parts, rounded to (7, 7).
Platform::Point WorldMapGump::RotatePoint(std::int32_t x, std::int32_t y, std::int32_t direction, float zoom,
                                          float angle) {
    const std::int32_t sx = SaturatingConvert::ToInt32(static_cast<float>(x) * zoom);
    const std::int32_t sy = SaturatingConvert::ToInt32(static_cast<float>(y) * zoom);
    if (angle == 0.0f)
        return {sx, sy};
    const double theta = direction * std::numbers::pi / 4.0;
    const double cos = std::cos(theta);
    const double sin = std::sin(theta);
    return {SaturatingConvert::RoundToInt32(sx * cos - sy * sin), SaturatingConvert::RoundToInt32(sx * sin + sy * cos)};
}

// Mind the parameter order: zoom stands between the two halves. Example with Center (1000, 1000),
// zoom 2, gump corner (50, 60) and halves 200 and 150: world point (1010, 1000) is 20 pixels right
// of the middle, so it lands on (270, 210). With FlipMap the offset (20, 0) turns into (14, 14)
// and the result is (264, 224).
std::pair<float, float> WorldMapGump::WorldPointToGumpPoint(std::int32_t worldX, std::int32_t worldY,
                                                            std::int32_t gumpX, std::int32_t gumpY,
                                                            std::int32_t halfWidth, float zoom,
                                                            std::int32_t halfHeight) const {
    const Platform::Point rotated = RotatePoint(worldX - Center.x, worldY - Center.y, 1, zoom, FlipMap ? 45.0f : 0.0f);
    return {static_cast<float>(gumpX + rotated.x + halfWidth), static_cast<float>(gumpY + rotated.y + halfHeight)};
}

// The way back from a point relative to the window's corner to a world tile. At zoom 2 a window
// 400 wide spans 200 tiles, so x 0 gives Center.x - 100 and x 200 gives Center.x.
Platform::Point WorldMapGump::CanvasToWorld(std::int32_t x, std::int32_t y) const {
    const float f = Zoom();
    float w = static_cast<float>(Width) / f;
    float h = static_cast<float>(Height) / f;
    float px = static_cast<float>(x) / f;
    float py = static_cast<float>(y) / f;
    // Undoes the 45 degree turn: sum and difference of the parts, divided by about the square root
    // of two. The size is turned the same way as the point, so the middle of the window still maps
    // to Center.
    if (FlipMap) {
        const float fw = static_cast<float>(SaturatingConvert::ToInt32((w + h) / 1.41f));
        const float fh = static_cast<float>(SaturatingConvert::ToInt32((h - w) / 1.41f));
        const float fx = static_cast<float>(SaturatingConvert::ToInt32((px + py) / 1.41f));
        const float fy = static_cast<float>(SaturatingConvert::ToInt32((py - px) / 1.41f));
        w = fw;
        h = fh;
        px = fx;
        py = fy;
    }
    return {Center.x - SaturatingConvert::ToInt32(w * 0.5f) + SaturatingConvert::ToInt32(px),
            Center.y - SaturatingConvert::ToInt32(h * 0.5f) + SaturatingConvert::ToInt32(py)};
}

// Names one side that the point lies beyond, or 0 when it is inside or on the edge. The vertical
// test comes first, so a point past a corner reports 1 or 2 and AdjustPosition handles x in a
// second round.
std::int32_t WorldMapGump::GetOffset(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (y > h)
        return 1;
    if (y < -h)
        return 2;
    if (x > w)
        return 4;
    if (x < -w)
        return 8;
    return 0;
}

// Pulls a point outside the box onto its edge along the line to the origin. Example: (400, 200) in
// a box of 100 by 100 is first cut at y 100, giving (200, 100), then at x 100, giving (100, 50).
// The half sizes w and h must not be negative, or no point would count as inside.
Platform::Point WorldMapGump::AdjustPosition(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    // 64-bit products: a far point times the box side must not overflow.
    std::int64_t px = x;
    std::int64_t py = y;
    for (std::int32_t offset = GetOffset(x, y, w, h); offset != 0;
         offset = GetOffset(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), w, h)) {
        if (offset == 1 || offset == 2) {
            const std::int64_t e = offset == 1 ? h : -h;
            // The other coordinate is scaled before this one is overwritten, as the division needs
            // the old value. The divisor is not zero, because it lies beyond a side that is at
            // least 0.
            px = px * e / py;
            py = e;
        } else {
            const std::int64_t e = offset == 4 ? w : -w;
            py = py * e / px;
            px = e;
        }
    }
    return {static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)};
}

void WorldMapGump::HandlePositionTarget() {
    // The mouse position is absolute, while CanvasToWorld expects a point relative to this window,
    // so the window's and its parent's offsets are taken off.
    const std::int32_t x = Mouse::Current().Position.x - X - get_ParentX();
    const std::int32_t y = Mouse::Current().Position.y - Y - get_ParentY();
    const Platform::Point tile = CanvasToWorld(x, y);
    const std::int8_t z = ShownMap ? ShownMap->GetTileZ(tile.x, tile.y) : 0;
    if (World.TargetManager)
        World.TargetManager->Target(0, static_cast<std::uint16_t>(tile.x), static_cast<std::uint16_t>(tile.y), z);
}

void WorldMapGump::OnMove(std::int32_t x, std::int32_t y) {
    ResizableGump::OnMove(x, y);
    Markers.LastPosition = {get_ParentX() + X, get_ParentY() + Y};
}

void WorldMapGump::Dispose() {
    // The flag also stops a second call that arrives while the first is still at work, before the
    // base class reports the window as disposed.
    if (disposing_ || get_IsDisposed())
        return;
    disposing_ = true;
    SaveSettings();
    // Switched off whatever ShowParty says; LoadSettings of the next window turns it on again if
    // the profile asks for it.
    if (World.WorldMapEntityManager)
        World.WorldMapEntityManager->SetEnable(false);
    ResizableGump::Dispose();
}
