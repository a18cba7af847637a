// VesmarHighlightGump: finding the highlighted control and drawing its pulsing frame.
#include "features/quests/VesmarHighlightGump.h"

#include <cmath>
#include <numbers>

#include "features/skills/VesmarSkillsGump.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/TopBarGump.h"
#include "gumps/WorldMapGump.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/IUIRenderLists.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::PaperDollGump;
using Game::UI::Gumps::TopBarGump;

namespace {

// Overlays a pulsing frame on the control that the tutorial's current step highlights. Ensure
// opens the gump if the step has a highlight, and Update disposes it once the tutorial, the step
// or the highlight is gone. While it is open, AddToRenderLists asks Find for the target anew, so
// the frame follows windows that open, move or close. Find tries the window or paperdoll button
// for the kind and falls back to TopBar, with Visible deciding whether a control can be framed.
// The tutorial and the window manager are held weakly and locked at each use.
constexpr std::uint8_t PaperdollKind = 1;
constexpr std::uint8_t BackpackKind = 2;
constexpr std::uint8_t SkillsKind = 3;
constexpr std::uint8_t WarModeKind = 4;
constexpr std::uint8_t WorldMapKind = 5;
constexpr std::uint8_t BackpackLayer = 21;

} // namespace

VesmarHighlightGump::VesmarHighlightGump(::World& world, Services services)
    : Gump(world), services_(std::move(services)) {
    Width = Height = 0;
    AcceptsMouse = false;
    AcceptsKeyboard = false;
    CanMove = false;
    CanCloseWithRightClick = false;
    Layer = 0;
}

// Returns null when there is nothing to highlight or a service is gone. An open overlay is
// returned as it is; a disposed one that the manager still finds is replaced.
std::shared_ptr<VesmarHighlightGump> VesmarHighlightGump::Ensure(::World& world, const Services& services) {
    const std::shared_ptr<VesmarTutorial> tutorial = services.Tutorial.lock();
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!tutorial || !manager || !tutorial->Current || tutorial->Current->Highlight == 0)
        return nullptr;
    if (std::shared_ptr<VesmarHighlightGump> open = manager->GetGump<VesmarHighlightGump>();
        open && !open->get_IsDisposed())
        return open;
    auto gump = std::make_shared<VesmarHighlightGump>(world, services);
    manager->Add(gump, true);
    return gump;
}

// The base update can dispose the gump, so that is checked before the tutorial is looked at.
void VesmarHighlightGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    if (!tutorial || !tutorial->Current || tutorial->Current->Highlight == 0)
        Dispose();
}

// A sine moved from -1..1 to 0..1: at 0 ms it is 0.5, at 275 ms 1, at 825 ms 0, and at 1100 ms it
// starts over.
float VesmarHighlightGump::get_Pulse(std::uint32_t now) {
    return 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * double(now % PulsePeriod) /
                                                     double(PulsePeriod)));
}

// Null counts as not visible. A control without a root parent is judged by its own state alone.
bool VesmarHighlightGump::Visible(const Control* control) {
    if (!control || control->get_IsDisposed() || !control->IsVisible)
        return false;
    const std::shared_ptr<Control> root = control->get_RootParent();
    return !root || (root->IsVisible && !root->get_IsDisposed());
}

std::shared_ptr<Control> VesmarHighlightGump::TopBar(std::uint8_t kind) const {
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    const std::shared_ptr<TopBarGump> bar = manager ? manager->GetGump<TopBarGump>() : nullptr;
    if (!bar || !Visible(bar.get()))
        return nullptr;
    std::shared_ptr<Control> button = bar->TutorialTarget(kind);
    return Visible(button.get()) ? button : nullptr;
}

// Without a manager or a player there is no target. The paperdoll is looked up by the player's own
// serial, so another character's paperdoll is not framed.
std::shared_ptr<Control> VesmarHighlightGump::Find(std::uint8_t kind) const {
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    if (!manager || !World.Player)
        return nullptr;
    const std::shared_ptr<PaperDollGump> paperdoll = manager->GetGump<PaperDollGump>(World.Player->Serial);
    std::shared_ptr<Control> found;
    switch (kind) {
    case PaperdollKind: found = paperdoll; break;
    case BackpackKind:
        // Without a backpack item, or with its container closed, found stays empty and the top bar
        // is tried below.
        if (const Item* backpack = World.Player->FindItemByLayer(BackpackLayer))
            found = manager->GetGump<ContainerGump>(backpack->Serial);
        break;
    case SkillsKind:
        // An open skills window wins; otherwise the paperdoll's skills button is tried, then the
        // top bar.
        if (std::shared_ptr<VesmarSkillsGump> skills = VesmarSkillsGump::Open(*manager); Visible(skills.get()))
            return skills;
        found = paperdoll ? paperdoll->TutorialTarget(SkillsKind) : nullptr;
        break;
    case WarModeKind: found = paperdoll ? paperdoll->TutorialTarget(WarModeKind) : nullptr; break;
    case WorldMapKind: found = manager->GetGump<WorldMapGump>(); break;
    // An unknown kind, 0 included, returns here and does not reach the top bar.
    default: return nullptr;
    }
    return Visible(found.get()) ? found : TopBar(kind);
}

bool VesmarHighlightGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::shared_ptr<VesmarTutorial> tutorial = services_.Tutorial.lock();
    // A collapsed tutorial hides the frame but leaves the overlay open, so the frame returns when
    // the tutorial is expanded.
    if (!tutorial || tutorial->Collapsed || !tutorial->Current)
        return Gump::AddToRenderLists(lists, x, y, depth);
    const std::shared_ptr<Control> target = Find(tutorial->Current->Highlight);
    if (!target)
        return Gump::AddToRenderLists(lists, x, y, depth);
    // The frame is placed from the target's own position on screen; the x and y passed in belong
    // to this gump and aren't used for it.
    const std::int32_t left = target->get_ParentX() + target->X;
    const std::int32_t top = target->get_ParentY() + target->Y;
    const std::int32_t w = target->Width;
    const std::int32_t h = target->Height;
    // Without a clock the time is 0 and the frame stays at half pulse.
    const float p = get_Pulse(services_.Now ? services_.Now() : 0);
    const float d = depth;
    // The callback captures plain numbers by value, so it needs neither the target nor the
    // tutorial when it runs.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const float bright = 0.35f + 0.65f * p;
        // Three rings lie 2, 3 and 5 pixels outside the target; each size grows by twice its
        // offset to stay even on both sides. The inner two go from 0.35 to 1 in strength, the
        // outer one from 0.15 to 0.5.
        VesmarPanel::Outline(batcher, VesmarPalette::LightGold, left - 2, top - 2, w + 4, h + 4, bright, d);
        VesmarPanel::Outline(batcher, VesmarPalette::LightGold, left - 3, top - 3, w + 6, h + 6, bright, d);
        VesmarPanel::Outline(batcher, VesmarPalette::Gold, left - 5, top - 5, w + 10, h + 10, 0.15f + 0.35f * p, d);
        return true;
    });
    return Gump::AddToRenderLists(lists, x, y, depth);
}
