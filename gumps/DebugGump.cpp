// DebugGump: the frame rate, positions, the object under the mouse and the profiler's shares.
#include "gumps/DebugGump.h"

#include <cmath>

#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "base/text/Format.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "core/Profiler.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/effects/GameEffect.h"
#include "scenes/Scene.h"
#include "ui/Mouse.h"

namespace Game::UI::Gumps {

namespace {

// The bold one of the built-in sprite fonts.
constexpr std::size_t TextFont = 1;
// Turns live state into a block of text and hands it to the overlay through SetText at timed
// intervals. Update drives this: it waits for the deadline, asks the scene source for the current
// scene and picks FullText or CompactText. The full form gathers its figures from the world, the
// mouse, the selected object and the profiler. SwitchForm flips the form and moves the deadline
// up. A position record, which several windows can share, decides where a new window starts. This
// constant stands in for a position when there is no object to read one from.
constexpr const char16_t* NoPosition = u"0xFFFF, 0xFFFF, 0";

std::u16string Position(std::int32_t x, std::int32_t y, std::int32_t z) {
    return Format::Composite(u"{0}, {1}, {2}", x, y, z);
}

// The context's share of the frame time of the last 60 frames, in percent.
double Share(ProfilerContext context, double total) {
    // A total of zero gives 0 rather than a division by zero. A context with 4 out of 16 gives
    // 25.0.
    return total > 0 ? Profiler::GetContext(context).TimeInContext() / total * 100.0 : 0.0;
}

} // namespace

// A null record is replaced by a fresh one, so last_ is never null here and Remember can write
// through it unchecked.
DebugGump::DebugGump(::World& world, std::int32_t x, std::int32_t y, std::shared_ptr<RememberedPosition> last,
                     SceneSource scene)
    : ToolOverlayGump(world, TextFont, 100, 50),
      last_(last ? std::move(last) : std::make_shared<RememberedPosition>()), scene_(std::move(scene)) {
    const Platform::Point remembered = last_->Position;
    // The initial (-1, -1) fails this test, and so does a position on the edge such as (0, 200).
    // Both fall back to the caller's point.
    if (remembered.x >= 1 && remembered.y >= 1)
        set_OwnPlace(remembered);
    else
        set_OwnPlace({x, y});
}

// Remember writes to the same record that the constructor reads, so a window created with a record
// used before starts at the position last stored in it.
std::shared_ptr<DebugGump> DebugGump::Create(::World& world, std::int32_t x, std::int32_t y,
                                             std::shared_ptr<RememberedPosition> last, SceneSource scene) {
    auto window = std::make_shared<DebugGump>(world, x, y, std::move(last), std::move(scene));
    window->Build();
    return window;
}

// The attribute name must stay the same as in Restore, or the saved form is lost.
void DebugGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    WriteBool(element, "minimized", FullDisplay);
}

void DebugGump::Restore(const pugi::xml_node& element) {
    Gump::Restore(element);
    FullDisplay = ReadBool(element, "minimized");
}

// The run-time type decides, and the first match wins. A new branch for a type derived from one
// already tested must go above it. A null pointer fails each cast and ends at the empty string.
std::u16string DebugGump::ReadObject(const BaseGameObject* object) {
    if (const auto* mobile = dynamic_cast<const Mobile*>(object))
        return Format::Composite(u"Mobile (0x{0:X8})  graphic: 0x{1:X4}  flags: {2}  noto: {3}",
                                 mobile->Serial, mobile->Graphic, mobile->Flags, mobile->Notoriety);
    if (const auto* item = dynamic_cast<const Item*>(object))
        return Format::Composite(u"Item (0x{0:X8})  graphic: 0x{1:X4}  flags: {2}  amount: {3} itemdata: {4}",
                                 item->Serial, item->Graphic, item->Flags, item->Amount,
                                 std::uint64_t(item->get_ItemData().Flags));
    if (const auto* still = dynamic_cast<const Static*>(object))
        return Format::Composite(u"Static (0x{0:X4})  height: {1}  flags: {2}  Alpha: {3}", still->Graphic,
                                 still->get_ItemData().Height, std::uint64_t(still->get_ItemData().Flags),
                                 still->AlphaHue);
    if (const auto* multi = dynamic_cast<const Multi*>(object))
        return Format::Composite(u"Multi (0x{0:X4})  height: {1}  flags: {2}", multi->Graphic,
                                 multi->get_ItemData().Height, std::uint64_t(multi->get_ItemData().Flags));
    if (dynamic_cast<const GameEffect*>(object))
        return u"GameEffect";
    if (const auto* text = dynamic_cast<const TextObject*>(object))
        return Format::Composite(u"TextOverhead type: {0}  hue: 0x{1:X4}", text->Type, text->Hue);
    if (const auto* land = dynamic_cast<const Land*>(object))
        return Format::Composite(u"Land (0x{0:X4})  flags: {1} stretched: {2}  avgZ: {3} minZ: {4}",
                                 land->Graphic, std::uint64_t(land->get_TileData().Flags), land->IsStretched,
                                 land->AvgZ, land->MinZ);
    return {};
}

// Needs a real scene, which Update checks before calling. The lines are appended in display order,
// each with its own newline.
std::u16string DebugGump::FullText(Scene& scene) const {
    const std::int32_t fps = CRVEnviroment::FramesPerSecond.load();
    std::u16string text =
        Format::Composite(u"- FPS: {0} (Min={1}, Max={2}), Zoom: {3:0.00}, Total Objs: {4}\n", fps, 0, 0,
                          scene.Camera.get_Zoom(), scene.RenderedObjectsCount);
    // Without loaded settings the client version is left empty.
    text += u"- CRV version: " + Utf::ToUtf16(CRVEnviroment::Version()) + u", Client version: " +
            Utf::ToUtf16(Settings::Current ? Settings::Current->ClientVersion : std::string()) + u"\n";

    const std::u16string player = World.Player ? Position(World.Player->X, World.Player->Y, World.Player->Z)
                                               : std::u16string(NoPosition);
    // A null pointer or an object that is not a GameObject has no position to show and gives
    // NoPosition. ReadObject below gets the uncast pointer, so its line does not depend on this
    // cast.
    const auto* selected = dynamic_cast<const GameObject*>(SelectedObject::Of(World).MouseOverObject);
    const std::u16string inGame =
        selected ? Position(selected->X, selected->Y, selected->Z) : std::u16string(NoPosition);
    text += Format::Composite(u"- CharPos: {0}\n- Mouse: {1}\n- InGamePos: {2}\n", player,
                              Format::Composite(u"{0}, {1}", Mouse::Current().Position.x, Mouse::Current().Position.y), inGame);
    text += u"- Selected: " + ReadObject(SelectedObject::Of(World).MouseOverObject) + u"\n";

    // The timing lines are added only while the profiler runs.
    if (Profiler::Enabled()) {
        const double total = Profiler::TotalFrameTime().TimeInContext();
        text += u"- Profiling\n";
        text += Format::Composite(u"    - Draw:{0:0.0}% (Prepare:{1:0.0}% World:{2:0.0}%, UI:{3:0.0}%)\n",
                                  Share(ProfilerContext::RENDER_FRAME, total),
                                  Share(ProfilerContext::RENDER_FRAME_WORLD_PREPARE, total),
                                  Share(ProfilerContext::RENDER_FRAME_WORLD, total),
                                  Share(ProfilerContext::RENDER_FRAME_UI, total));
        text += Format::Composite(u"    - Update:{0:0.0}%\n", Share(ProfilerContext::UPDATE_WORLD, total));
        // The context's time is a sum over 60 frames, so dividing by 60 gives the average for one:
        // 300 ms in total shows as 5.0ms.
        text += Format::Composite(u"    - AvgDraw:{0:0.0}ms {1} FPS\n",
                                  Profiler::GetContext(ProfilerContext::RENDER_FRAME).TimeInContext() / 60.0,
                                  fps);
    }
    return text;
}

// Accepts a null scene, and then shows the frame rate alone.
std::u16string DebugGump::CompactText(const Scene* scene) const {
    const std::int32_t fps = CRVEnviroment::FramesPerSecond.load();
    if (!scene)
        return Format::Composite(u"FPS: {0}", fps);
    const ::Camera& camera = scene->Camera;
    const float step = camera.get_ZoomStep();
    const float zoom = camera.get_Zoom();
    // Steps above the minimum: at the default zoom the text leaves it out.
    const auto steps = [step](float span) { return step > 0 ? std::int64_t(std::trunc(span / step)) : 0; };
    // Both spans are measured down from the maximum and cut to whole steps, and their difference
    // is the current zoom's step number. With a minimum of 0.5, a maximum of 2.5 and a step of
    // 0.25, a zoom of 1.75 gives 8 - 3 = 5 and is left out. A step of 0 makes both counts 0, so
    // the zoom is shown.
    if (steps(camera.get_ZoomMax() - camera.get_ZoomMin()) - steps(camera.get_ZoomMax() - zoom) ==
        DefaultZoomSteps)
        return Format::Composite(u"FPS: {0}", fps);
    return Format::Composite(u"FPS: {0}\nZoom: {1:0.00}", fps, zoom);
}

void DebugGump::Update() {
    Gump::Update();
    // Tested after the base update, so a window disposed by then gets no new text.
    if (get_IsDisposed())
        return;
    const std::uint32_t now = World.Now();
    // The signed difference keeps the comparison right when the 32-bit clock wraps: with a
    // deadline of 0xFFFFFFF0 and a time of 5 it is 21, so the refresh is due.
    if (std::int32_t(now - nextRefresh_) < 0)
        return;
    // Counted from now and not from the old deadline, so a long pause leads to one refresh and not
    // a burst. An update at 1130 sets 1230, even if the deadline was 1100.
    nextRefresh_ = now + RefreshInterval;

    // An empty source and a source that returns null are treated alike: the compact form is used
    // even when FullDisplay is set.
    Scene* scene = scene_ ? scene_() : nullptr;
    SetText(FullDisplay && scene ? FullText(*scene) : CompactText(scene));
}

// Moving the deadline to the present lets the next Update rebuild the text without waiting out the
// interval.
void DebugGump::SwitchForm() {
    FullDisplay = !FullDisplay;
    nextRefresh_ = World.Now();
}

} // namespace Game::UI::Gumps
