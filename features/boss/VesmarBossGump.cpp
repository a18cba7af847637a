// VesmarBossGump: building and placing the boss overlay.
#include "features/boss/VesmarBossGump.h"

#include <algorithm>
#include <cstdio>

#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Mobile.h"
#include "game/OverheadLayout.h"
#include "game/World.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/IUIRenderLists.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

constexpr std::uint16_t NameHue = VesmarPalette::Heading;
constexpr std::uint16_t PhaseHue = 51;
constexpr std::uint16_t CastHue = VesmarPalette::Text;
constexpr std::uint16_t InterruptedHue = 33;

std::u16string Interrupted() {
    return Vesmar::Text(u"Interrupted", u"Interrompido");
}

} // namespace

// ---- the bars ----

VesmarBossGump::VesmarHealthBar::VesmarHealthBar(std::int32_t width, std::int32_t height, std::uint8_t percent,
                                                 std::vector<std::uint8_t> marks)
    : Percent(percent), Marks(std::move(marks)) {
    Width = width;
    Height = height;
    AcceptsMouse = false;
}

// The frame takes one pixel on each side and the division rounds down: 456 wide at 50 percent
// fills 227. A bar 60 wide at 1 percent would come to 0, so it gets one pixel; only 0 percent
// leaves the bar empty.
std::int32_t VesmarBossGump::VesmarHealthBar::FillWidth() const {
    const std::int32_t fill = (Width - 2) * Percent / 100;
    return fill == 0 && Percent >= 1 ? 1 : fill;
}

bool VesmarBossGump::VesmarHealthBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                       float& depth) {
    if (get_IsDisposed() || !IsVisible)
        return false;
    // The queued callback works from these copies and never touches the control, so it still holds
    // if a rebuild has dropped the bar by the time it runs.
    const std::int32_t w = Width, h = Height, f = FillWidth();
    const std::vector<std::uint8_t> marks = Marks;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0x07111A), x, y, w, h, 1, d);
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xB82F28), x + 1, y + 1, f, h - 2, 1, d);
        if (f > 0)
            VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xE05A4A), x + 1, y + 1, f, 2, 0.55f, d);
        // Marks use the same scale as the fill and are drawn after it, so they stay visible on
        // both the filled and the empty part.
        for (const std::uint8_t mark : marks)
            VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0xECD08E), x + (w - 2) * mark / 100 + 1, y, 1, h, 0.9f, d);
        VesmarPanel::Outline(batcher, VesmarPalette::FromRgb(0x7D5F2A), x, y, w, h, 0.75f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// Keeps a reference to the state, not a copy, so the state must outlive the bar.
VesmarBossGump::VesmarCastBar::VesmarCastBar(std::int32_t width, std::int32_t height, const VesmarBossState& state,
                                             std::uint32_t caster, std::function<std::uint32_t()> now)
    : Caster(caster), state_(state), now_(std::move(now)) {
    Width = width;
    Height = height;
    AcceptsMouse = false;
}

bool VesmarBossGump::VesmarCastBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                     float& depth) {
    // Looked up again at each draw, since the cast can go before the overlay is rebuilt; the bar
    // then draws nothing. The callback below gets only the progress and the ended flag, never this
    // pointer.
    const VesmarBossState::Cast* cast = state_.CastOf(Caster);
    if (get_IsDisposed() || !IsVisible || !cast)
        return false;
    const float p = VesmarBossState::Progress(*cast, now_ ? now_() : 0);
    const bool ended = cast->Ended;
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(ended ? 0x4A1010 : 0x07111A), x, y, w, h, 1, d);
        VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(ended ? 0xD04538 : 0xC9A45C), x + 1, y + 1,
                          std::int32_t(float(w - 2) * p), h - 2, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::FromRgb(ended ? 0xD04538 : 0x7D5F2A), x, y, w, h, 0.8f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// ---- the overlay ----

VesmarBossGump::VesmarBossGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    // The overlay covers the whole game view, so it takes no input that is meant for what lies
    // under it. It is not closed by hand either: Update disposes of it once the state is empty.
    CanMove = false;
    AcceptsMouse = false;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = false;
}

// Can be called repeatedly: an open overlay is left alone, while one that is already disposed but
// still listed does not count. The new overlay keeps its own copy of the services.
void VesmarBossGump::Ensure(::World& world, UIManager& manager, const Services& services) {
    const std::shared_ptr<VesmarBossGump> open = manager.GetGump<VesmarBossGump>();
    if (open && !open->get_IsDisposed())
        return;
    manager.Add(std::make_shared<VesmarBossGump>(world, services), true);
}

// A view 800 wide gives 480 and one 400 wide gives 376. One 150 wide still gives 160, and Build
// then starts the frame 5 pixels left of the view.
std::int32_t VesmarBossGump::FrameWidth(std::int32_t viewWidth) {
    return std::clamp(viewWidth - 24, 160, 480);
}

// The game view comes first; failing that, the client area's size with its origin taken as 0, 0;
// with neither, an empty rectangle.
std::pair<Platform::Point, Platform::Point> VesmarBossGump::ViewBounds() const {
    Platform::Rectangle view{};
    if (const auto game = services_.GameView ? services_.GameView() : std::nullopt)
        view = *game;
    else if (services_.ClientArea) {
        const Platform::Rectangle client = services_.ClientArea();
        view = {0, 0, client.width, client.height};
    }
    return {{view.x, view.y}, {view.width, view.height}};
}

// The bar matters only where it meets the centred column of the frames. In a view 1000 wide at x 0
// the column runs from 260 to 740, so a bar ending at 200 is ignored, while one across the column
// with its bottom at 30 gives 36.
std::int32_t VesmarBossGump::TopBarClear(Platform::Point viewPosition, Platform::Point viewSize) const {
    const auto bar = services_.TopBar ? services_.TopBar() : std::nullopt;
    if (!bar)
        return NoTopBar;
    const std::int32_t width = FrameWidth(viewSize.x);
    const Platform::Rectangle column{viewPosition.x + (viewSize.x - width) / 2, viewPosition.y, width, viewSize.y};
    return Platform::Rectangle::Intersect(*bar, column).IsEmpty() ? NoTopBar : bar->Bottom() + 6;
}

// Controls are rebuilt only when the state's version, the view or the top bar's clearance changes.
// In between, only the countdown texts and the places of the overhead boxes are renewed.
void VesmarBossGump::Update() {
    Gump::Update();
    if (get_IsDisposed() || !services_.State)
        return;
    VesmarBossState& state = *services_.State;
    const std::uint32_t now = Now();
    // Pruning comes before the empty test, so that dropping the last entry closes the overlay in
    // the same update.
    state.Prune(now);
    if (state.get_IsEmpty()) {
        Dispose();
        return;
    }
    const auto [position, size] = ViewBounds();
    const std::int32_t clear = TopBarClear(position, size);
    const Platform::Rectangle bounds{position.x, position.y, size.x, size.y};
    if (state.Version != ShownVersion || bounds != ShownBounds || clear != TopClear) {
        // Set before the call because Build reads it to place the first frame.
        TopClear = clear;
        Build(position, size);
    }
    for (SecondsLabel& shown : SecondsLabels) {
        const VesmarBossState::Cast* cast = state.CastOf(shown.Caster);
        if (!cast)
            continue;
        const std::u16string text = Seconds(*cast, now);
        if (shown.Label->get_Text() != text) {
            shown.Label->set_Text(text);
            // The label's width changes with its text, so X is worked out again from the fixed
            // right edge: with an edge at 600, a width of 40 starts at 560 and one of 34 at 566.
            shown.Label->X = shown.RightEdge - shown.Label->Width;
        }
    }
    // Runs on every update, since casters and the view of the world move without changing the
    // state's version. It also shows the boxes that Build leaves hidden.
    PlaceOverheads(position, size);
}

void VesmarBossGump::Build(Platform::Point viewPosition, Platform::Point viewSize) {
    const VesmarBossState& state = *services_.State;
    ShownVersion = state.Version;
    ShownBounds = {viewPosition.x, viewPosition.y, viewSize.x, viewSize.y};
    Clear();
    // Both lists hold shared pointers to controls of the previous build; left filled, they would
    // keep those alive and Update would go on changing them.
    SecondsLabels.clear();
    Overheads.clear();
    // Frames and boxes are placed in window coordinates that already include the view's position,
    // so the gump itself must sit at the origin.
    set_OwnPlace({0, 0});
    Width = viewSize.x;
    Height = viewSize.y;
    const std::int32_t width = FrameWidth(viewSize.x);
    const std::int32_t x = viewPosition.x + (viewSize.x - width) / 2;
    // NoTopBar is the smallest integer, so without a bar in the way the 10 pixel margin wins.
    std::int32_t y = std::max(viewPosition.y + 10, TopClear);
    for (std::size_t i = 0; i < state.Bars.size() && i < MaxFrames; ++i)
        y += AddFrame(state.Bars[i], x, y, width) + 6;
    for (const auto& [caster, cast] : state.Casts) {
        // A caster with a bar has its cast drawn in the frame, so a box over its head would show
        // it twice.
        if (state.BarOf(caster))
            continue;
        auto box = CastBox(cast);
        // Hidden until PlaceOverheads has found the caster; otherwise it could appear in the
        // window's corner.
        box->IsVisible = false;
        Add(box);
        Overheads.emplace_back(box, caster);
    }
}

// Lays out one frame from the top down and returns its height, which Build uses to stack the next.
// Whether there is a cast row, and whether it reads as interrupted, is settled here, so a change
// in either must change the state's version to be seen.
std::int32_t VesmarBossGump::AddFrame(const VesmarBossState::BossBar& bar, std::int32_t x, std::int32_t y,
                                      std::int32_t width) {
    const std::int32_t inner = width - 24;
    // Added first so that it lies behind the texts and bars; its height is filled in at the end,
    // once the content is known.
    auto panel = std::make_shared<VesmarPanel>(x, y, width, 0);
    Add(panel);
    auto percent = VesmarShopStyle::Text(Utf::ToUtf16(std::to_string(bar.Percent)) + u"%", NameHue);
    percent->X = x + width - 12 - percent->Width;
    percent->Y = y + 12;
    Add(percent);
    // The top row is filled from the right, and the name gets what is left. In a frame 480 wide,
    // with a percentage of 30 and a phase of 50, 92 is taken and the name is fitted to 456 - 92 -
    // 12 = 352.
    std::int32_t taken = percent->Width;
    // A boss in its first phase with no marks on its bar shows no phase text.
    if (bar.Phase > 1 || !bar.Marks.empty()) {
        auto phase = VesmarShopStyle::Text(Vesmar::Text(u"Phase ", u"Fase ") + Utf::ToUtf16(std::to_string(bar.Phase)), PhaseHue);
        phase->X = percent->X - 12 - phase->Width;
        phase->Y = y + 12;
        Add(phase);
        taken += phase->Width + 12;
    }
    auto name = VesmarShopStyle::Text(VesmarShopStyle::Fit(bar.Name, inner - taken - 12), NameHue);
    name->X = x + 12;
    name->Y = y + 12;
    Add(name);
    auto health = std::make_shared<VesmarHealthBar>(inner, 14, bar.Percent, bar.Marks);
    health->X = x + 12;
    health->Y = y + 18 + std::max(name->Height, percent->Height);
    Add(health);
    std::int32_t bottom = health->Y + health->Height;
    if (const VesmarBossState::Cast* cast = services_.State->CastOf(bar.Serial)) {
        const std::int32_t top = bottom + 8;
        auto title = cast->Ended ? VesmarShopStyle::Text(Interrupted(), InterruptedHue)
                                 : VesmarShopStyle::Text(VesmarShopStyle::Fit(cast->Name, inner - 80), CastHue);
        title->X = x + 12;
        title->Y = top;
        Add(title);
        auto seconds = VesmarShopStyle::Text(cast->Ended ? u"" : Seconds(*cast, Now()), CastHue, true);
        seconds->X = x + 12 + inner - seconds->Width;
        seconds->Y = top;
        Add(seconds);
        // An interrupted cast has an empty label; leaving it off the list keeps Update from
        // writing a countdown into it.
        if (!cast->Ended)
            SecondsLabels.push_back({seconds, bar.Serial, x + 12 + inner});
        auto castBar = std::make_shared<VesmarCastBar>(inner, 7, *services_.State, bar.Serial, services_.Now);
        castBar->X = x + 12;
        castBar->Y = top + std::max(title->Height, seconds->Height) + 3;
        Add(castBar);
        bottom = castBar->Y + castBar->Height;
    }
    const std::int32_t height = bottom + 12 - y;
    panel->Height = height;
    return height;
}

// The Portuguese text differs only in its decimal sign: 2.5 s becomes 2,5 s.
std::u16string VesmarBossGump::Seconds(const VesmarBossState::Cast& cast, std::uint32_t now) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(VesmarBossState::SecondsLeft(cast, now)));
    std::u16string english = Utf::ToUtf16(text) + u" s";
    std::u16string portuguese = english;
    std::replace(portuguese.begin(), portuguese.end(), u'.', u',');
    return Vesmar::Text(english, portuguese);
}

// Places inside the box are relative to it. The box is at least as wide as its 110 pixel bar: a
// text 60 wide starts at 25, while one 180 wide widens the box and moves the bar to 35. The 8
// pixels of extra height are the gap of 2 and the bar's 6.
std::shared_ptr<Control> VesmarBossGump::CastBox(const VesmarBossState::Cast& cast) {
    auto box = std::make_shared<Control>();
    box->AcceptsMouse = false;
    auto text = cast.Ended ? VesmarShopStyle::Text(Interrupted(), InterruptedHue)
                           : VesmarShopStyle::Text(VesmarShopStyle::Fit(cast.Name, 220), CastHue);
    box->Width = std::max(text->Width, 110);
    box->Height = text->Height + 8;
    text->X = (box->Width - text->Width) / 2;
    box->Add(text);
    auto bar = std::make_shared<VesmarCastBar>(110, 6, *services_.State, cast.Caster, services_.Now);
    bar->X = (box->Width - 110) / 2;
    bar->Y = text->Height + 2;
    box->Add(bar);
    return box;
}

Platform::Point VesmarBossGump::CasterHead(const Mobile& mobile, const IWorldView::WorldView& view) {
    // Where a name plate's middle would stand over the caster.
    const Platform::Point at = OverheadLayout::PlateMiddle(mobile.FigureHead());
    return view.ProjectToWindow(at.x, at.y);
}

void VesmarBossGump::PlaceOverheads(Platform::Point viewPosition, Platform::Point viewSize) {
    const Platform::Rectangle view{viewPosition.x, viewPosition.y, viewSize.x, viewSize.y};
    // Outside the game scene the world is not shown and no box is either.
    const IWorldView::WorldView world = World.Services().GetWorldView();
    const bool shown = world.Width > 0 && world.Height > 0;
    for (auto& [box, caster] : Overheads) {
        // Found by serial each time, so no pointer to a mobile is kept between updates. The box of
        // a missing caster is only hidden, and shows again if the caster returns.
        Mobile* mobile = World.FindMobile(caster);
        if (!shown || !mobile || mobile->IsDestroyed) {
            box->IsVisible = false;
            continue;
        }
        const Platform::Point head = CasterHead(*mobile, world);
        // Centred, with its bottom 4 pixels above the point: for a head at 400, 200 a box of 110
        // by 24 goes to 345, 172.
        box->X = head.x - box->Width / 2;
        box->Y = head.y - box->Height - 4;
        // A box that would stick out of the view is hidden whole, not cut; one that just touches
        // the edge still shows.
        box->IsVisible = box->X >= view.x && box->Y >= view.y && box->X + box->Width <= view.Right() &&
                         box->Y + box->Height <= view.Bottom();
    }
}
