// VesmarPetMeters: the two bars of a pet row.
#include "features/pets/VesmarPetMeters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/pets/VesmarPets.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

// Draws a pet row's two bars, hits above experience, from a copy of the row taken at construction.
// The tooltip is composed at that moment too, so new values call for a new control, which the pet
// bar makes on each rebuild. Adding it to the render lists reads the clock for the pulse and
// queues a callback that does the drawing. This one test decides both the pulse and the lit look
// of the experience bar, which keeps the two in step.
bool PicksWaiting(const VesmarPetsPacket::Row& row) {
    return !row.Ghost() && row.Picks > 0;
}

} // namespace

VesmarPetMeters::VesmarPetMeters(const VesmarPetsPacket::Row& row, std::int32_t width,
                                 std::function<std::uint32_t()> now)
    : Row(row), now_(std::move(now)) {
    Width = width;
    Height = MeterHeight;
    AcceptsMouse = true;
    SetTooltip(Tooltip(row), 240);
}

std::u16string VesmarPetMeters::Tooltip(const VesmarPetsPacket::Row& row) {
    std::u16string text = Vesmar::Text(u"Hits ", u"Vida ") + Utf::ToUtf16(std::to_string(row.Hits)) + u"%\n" +
                          Vesmar::Text(u"Experience ", u"Experiência ") + Utf::ToUtf16(std::to_string(row.Experience)) + u"%";
    // Appears for a ghost as well, although a ghost's bar does not pulse.
    if (row.Picks > 0)
        text += u"\n" + VesmarPets::PicksText(row.Picks);
    if (row.Downed())
        text += u"\n" + Vesmar::Text(u"Downed: less damage, no ability", u"Abatido: menos dano, sem habilidade");
    if (row.Ghost())
        text += u"\n" + Vesmar::Text(u"A ghost: it needs a veterinarian", u"Fantasma: precisa de um veterinário");
    return text;
}

float VesmarPetMeters::ExperienceAlpha(const VesmarPetsPacket::Row& row, std::uint32_t now) {
    if (!PicksWaiting(row))
        return 1;
    // Swings between 0.55 and 1: 0.775 at time 0, 1 at 400 ms and 0.55 at 1200 ms.
    return float(0.775 + 0.225 * std::sin(2 * std::numbers::pi * double(now) / 1600.0));
}

std::uint32_t VesmarPetMeters::HitsColour(const VesmarPetsPacket::Row& row) {
    if (row.Ghost())
        return VesmarPalette::FromRgb(0x6A7074);
    // Ghost has been handled above, so its hits do not matter. Of the living, 51 and up take this
    // colour, 25 and below the next, and 26 to 50 the last.
    if (row.Hits > 50)
        return VesmarPalette::FromRgb(0x4FA05A);
    if (row.Hits <= 25)
        return VesmarPalette::FromRgb(0xD04538);
    return VesmarPalette::FromRgb(0xD8B040);
}

bool VesmarPetMeters::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed() || !IsVisible)
        return false;
    // The callback works on local copies and static functions only, so it does not need this
    // control to exist when it runs.
    const VesmarPetsPacket::Row row = Row;
    const std::int32_t w = Width;
    const float alpha = ExperienceAlpha(row, now_ ? now_() : 0);
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        DrawBar(batcher, x, y, w, 8, row.Hits, 1, d, HitsColour(row), false);
        const bool picks = PicksWaiting(row);
        const std::uint32_t colour = picks ? VesmarPalette::FromRgb(0xECD08E)
                                           : VesmarPalette::FromRgb(row.Ghost() ? 0x6A7074 : 0xC9A45C);
        // The upper bar is 8 high, then 2 pixels stay free, then 5 for this one: together
        // MeterHeight.
        DrawBar(batcher, x, y + 10, w, 5, row.Experience, alpha, d, colour, picks);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarPetMeters::DrawBar(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t percent, float alpha, float depth,
                              std::uint32_t colour, bool lit) {
    VesmarPanel::Fill(batcher, VesmarPalette::FromRgb(0x07111A), x, y, width, height, 1, depth);
    // The frame takes a pixel on each side. At width 64, 50 percent fills 31 of 62 pixels; values
    // outside 0 to 100 are clamped so the fill cannot leave the frame.
    const std::int32_t fill = std::int32_t(std::lround(double(std::clamp(percent, 0, 100)) * (width - 2) / 100.0));
    VesmarPanel::Fill(batcher, colour, x + 1, y + 1, fill, height - 2, alpha, depth);
    // A lit outline shares the pulsing alpha of the fill, while the plain one keeps a fixed alpha
    // of about 0.75.
    if (lit)
        VesmarPanel::Outline(batcher, VesmarPalette::FromRgb(0xECD08E), x, y, width, height, alpha, depth);
    else
        VesmarPanel::Outline(batcher, VesmarPalette::FromRgb(0x7D5F2A), x, y, width, height, 191 / 255.0f, depth);
}
