// VesmarQuestMarks: replacing and drawing the quest marks.
#include "features/quests/VesmarQuestMarks.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "core/Clock.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/Point.h"
#include "render/Camera.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPanel;

// Both shapes fit 6 columns by 10 rows. The exclamation mark is a bar on rows 0 to 5 and a dot on
// rows 8 and 9, and the question mark ends in the same dot. DrawOverheads centres and bounds marks
// by that 6 x 10 size, so a larger shape needs its numbers changed too.
const std::vector<VesmarQuestMarks::Cell> VesmarQuestMarks::Exclamation{{2, 0, 2, 6}, {2, 8, 2, 2}};
const std::vector<VesmarQuestMarks::Cell> VesmarQuestMarks::Question{
    {1, 0, 4, 1}, {0, 1, 2, 2}, {4, 1, 2, 2}, {3, 3, 2, 2}, {2, 5, 2, 2}, {2, 8, 2, 2}};

// The snapshot starts as an empty list, not a null pointer, because DrawOverheads reads through it
// without a null check.
VesmarQuestMarks::VesmarQuestMarks(Clock now)
    : now_(now ? std::move(now) : Clock(&::Clock::MonotonicMilliseconds)),
      snapshot_(std::make_shared<const std::vector<Entry>>()) {}

// Fills a fresh list and swaps the pointer last, so a snapshot still held elsewhere keeps its old
// contents. Serials keep the order of their first appearance: (7, 1), (9, 2), (7, 3) becomes (7,
// 3), (9, 2).
void VesmarQuestMarks::Replace(const std::vector<Entry>& pairs) {
    std::vector<Entry> marks;
    std::unordered_map<std::uint32_t, std::size_t> at;
    for (const Entry& pair : pairs) {
        // The size before the push is the index the new entry gets, so a repeated serial finds its
        // slot again.
        const auto [found, fresh] = at.try_emplace(pair.first, marks.size());
        if (fresh)
            marks.push_back(pair);
        else
            marks[found->second].second = pair.second;
    }
    snapshot_ = std::make_shared<const std::vector<Entry>>(std::move(marks));
}

// Each threshold belongs to the larger size: 1.5 gives 4, 1.0 gives 3 and 0.5 gives 2.
std::int32_t VesmarQuestMarks::CellFor(float zoom) {
    return zoom >= 1.5f ? 4 : zoom >= 0.75f ? 3 : 2;
}

// One swing takes 1250 ms and runs from -cell to +cell. With cell 3, 0 ms gives 0 and 250 ms gives
// sin(1.257) * 3 = 2.85, rounded to 3.
std::int32_t VesmarQuestMarks::Bob(std::int64_t milliseconds, std::int32_t cell) {
    const double t = double(milliseconds) / 1000.0;
    // nearbyint rounds halves to even under the default rounding mode.
    return std::int32_t(std::nearbyint(std::sin(2.0 * std::numbers::pi * 0.8 * t) * double(cell)));
}

std::int32_t VesmarQuestMarks::DrawOverheads(EldmoorBatcher2D& batcher, World& world,
                                             const VesmarSpeakerIcon::View& view, float depth) const {
    // This copy of the pointer keeps the list alive for the whole loop, even if Replace publishes
    // another.
    const Snapshot marks = snapshot_;
    if (marks->empty() || !world.Player || !view.Camera)
        return 0;
    const std::int32_t c = CellFor(view.Camera->get_Zoom());
    // The clock is read once per pass, so all the marks move in step.
    const std::int32_t bob = Bob(now_(), c);
    const Platform::Rectangle& bounds = view.Camera->Bounds;
    std::int32_t drawn = 0;
    for (const auto& [serial, kind] : *marks) {
        Mobile* mobile = world.FindMobile(serial);
        if (!mobile || mobile->IsDestroyed || mobile->get_IsHidden())
            continue;
        Platform::Point head;
        std::int32_t lift = 0;
        if (!VesmarSpeakerIcon::HeadSpot(*mobile, view, head, lift))
            continue;
        // Half of the 6 cell width centres the mark on the head. Its top is 18 cells up and it is
        // 10 tall, so 8 cells stay free below it: 24 pixels at cell 3, before the bob.
        const std::int32_t x = head.x - 3 * c;
        const std::int32_t y = head.y - lift - 18 * c + bob;
        // Whole marks only: one that would cross the viewport's edge is not drawn; the mark is placed
        // in the window's pixels, where the viewport starts at its origin.
        if (x < bounds.x || x > bounds.x + bounds.width - 6 * c || y < bounds.y ||
            y > bounds.y + bounds.height - 10 * c)
            continue;
        Draw(batcher, kind, x, y, c, depth);
        ++drawn;
    }
    return drawn;
}

void VesmarQuestMarks::Draw(EldmoorBatcher2D& batcher, std::int32_t kind, std::int32_t x, std::int32_t y,
                            std::int32_t cell, float depth) {
    // Kind 1 is a grey question mark and kind 2 a yellow exclamation mark; any other kind falls
    // through to a yellow question mark.
    const std::vector<Cell>& shape = kind == 2 ? Exclamation : Question;
    const std::uint32_t colour = kind == 1 ? Grey : Yellow;
    // The outline is the same shape drawn at the eight neighbouring offsets, one cell away. It has
    // to come before the coloured shape, which is painted over its middle.
    for (const std::int32_t j : {-1, 0, 1})
        for (const std::int32_t i : {-1, 0, 1})
            if (i != 0 || j != 0)
                Shape(batcher, shape, Outline, x + cell * i, y + cell * j, cell, depth);
    Shape(batcher, shape, colour, x, y, cell, depth);
}

void VesmarQuestMarks::Shape(EldmoorBatcher2D& batcher, const std::vector<Cell>& shape, std::uint32_t colour,
                             std::int32_t x, std::int32_t y, std::int32_t cell, float depth) {
    for (const Cell& r : shape)
        VesmarPanel::Fill(batcher, colour, x + cell * r.X, y + cell * r.Y, cell * r.W, cell * r.H, 1.0f,
                          depth);
}
