// SelectedObject: the land mask, the stretched-land edge test and forgetting freed objects.
#include "game/SelectedObject.h"

#include <algorithm>
#include <vector>

#include "game/Item.h"
#include "game/TextObject.h"

namespace {
// The live holders, so that a freed object leaves each of them; main thread only.
std::vector<SelectedObject*>& Live() {
    // Never freed: a holder may end after the statics do.
    static auto* live = new std::vector<SelectedObject*>();
    return *live;
}
// The world is compared by address only. view is the raw pointer of selection, kept so that Of can
// return a reference without locking; it may be used only after checking that selection has not
// expired.
struct Shown {
    const World* world;
    std::weak_ptr<SelectedObject> selection;
    SelectedObject* view;
};

// The selections the game scenes show, by world; an ended scene's entry expires with it.
std::vector<Shown>& ShownSelections() {
    static auto* shown = new std::vector<Shown>();
    return *shown;
}
} // namespace

SelectedObject& SelectedObject::Of(const World& world) {
    for (const Shown& entry : ShownSelections())
        if (entry.world == &world && !entry.selection.expired())
            return *entry.view;
    // Shared by all worlds that show no selection, so callers always get a usable holder. Its
    // constructor enters it in Live like the others, so Forget reaches it too.
    static auto* idle = new SelectedObject();
    return *idle;
}

void SelectedObject::Show(const World& world, const std::shared_ptr<SelectedObject>& selection) {
    std::vector<Shown>& shown = ShownSelections();
    // Removing the world's old entry first leaves at most one per world, so Of can stop at the
    // first match. Expired entries of other worlds go as well, and a null selection just removes
    // the entry.
    shown.erase(std::remove_if(
                    shown.begin(), shown.end(),
                    [&](const Shown& entry) { return entry.world == &world || entry.selection.expired(); }),
                shown.end());
    if (selection)
        shown.push_back({&world, selection, selection.get()});
}

SelectedObject::SelectedObject() {
    Live().push_back(this);
}

SelectedObject::~SelectedObject() {
    std::vector<SelectedObject*>& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::array<std::array<bool, SelectedObject::LandSize>, SelectedObject::LandSize>&
SelectedObject::get_LandMask() {
    static const auto mask = [] {
        std::array<std::array<bool, LandSize>, LandSize> m{};
        // Each k fills one column on either side of the middle, shorter by one row at both ends: k
        // = 0 fills columns 21 and 22 over rows 0 to 43, k = 21 fills columns 0 and 43 over rows
        // 21 and 22.
        for (std::int32_t k = 0; k < LandSize / 2; ++k)
            for (std::int32_t row = k; row < LandSize - k; ++row) {
                m[std::size_t(row)][std::size_t(21 - k)] = true;
                m[std::size_t(row)][std::size_t(22 + k)] = true;
            }
        return m;
    }();
    return mask;
}

bool SelectedObject::IsPointInLand(std::int32_t x, std::int32_t y) {
    // Must come before the casts below, which would turn a negative offset into a huge index.
    if (x < 0 || y < 0 || x >= LandSize || y >= LandSize)
        return false;
    return get_LandMask()[std::size_t(y)][std::size_t(x)];
}

bool SelectedObject::IsPointInStretchedLand(const YOffsets& offsets, std::int32_t x, std::int32_t y,
                                            std::int32_t mouseX, std::int32_t mouseY) {
    // The four edges between the corners (x + 22, y - Top), (x + 44, y + 22 - Right),
    // (x + 22, y + 44 - Bottom) and (x, y + 22 - Left); divisions truncate toward zero.
    const std::int32_t c = mouseX - (x + 22);
    // c runs from -22 at the left corner to 22 at the right; t and b are the heights of the top
    // and bottom corners relative to y. With all offsets 0 and c = -11, the upper left edge lies
    // at y + 11 and the lower left at y + 33, so the mouse must be between them, edges included.
    const std::int32_t t = -offsets.Top;
    const std::int32_t b = 44 - offsets.Bottom;
    const std::int32_t my = mouseY;
    if (my < y + t + ((22 - offsets.Left - t) * c) / -22)
        return false;
    if (my < y + t + ((22 - offsets.Right - t) * c) / 22)
        return false;
    if (y + b + ((22 - offsets.Right - b) * c) / 22 < my)
        return false;
    return y + b + ((22 - offsets.Left - b) * c) / -22 >= my;
}

void SelectedObject::BringTextToFront() {
    auto* text = dynamic_cast<TextObject*>(MouseOverObject);
    if (text && !text->IsDestroyed)
        text->ToTopD();
}

void SelectedObject::ClearWindowSelections() {
    MouseOverHealthBar = nullptr;
    MouseOverContainer = nullptr;
}

// Dropping reads the object's own pick mark, so this must run while its BaseGameObject part still
// exists.
void SelectedObject::Forget(const BaseGameObject* object) {
    if (!object)
        return;
    for (SelectedObject* holder : Live())
        holder->Drop(object);
}

std::uint32_t SelectedObject::Listings(const BaseGameObject& object) {
    return object.pickMark_.Entries;
}

void SelectedObject::Drop(const BaseGameObject* object) {
    if (!object)
        return;
    if (MouseOverObject == object)
        MouseOverObject = nullptr;
    Candidates.Drop(object);
    if (MouseDownObject == object)
        MouseDownObject = nullptr;
    if (HighlightedObject == object)
        HighlightedObject = nullptr;
    if (MouseOverHealthBar && static_cast<const BaseGameObject*>(MouseOverHealthBar) == object)
        MouseOverHealthBar = nullptr;
    if (MouseOverContainer && static_cast<const BaseGameObject*>(MouseOverContainer) == object)
        MouseOverContainer = nullptr;
    if (MouseOverCorpse && static_cast<const BaseGameObject*>(MouseOverCorpse) == object)
        MouseOverCorpse = nullptr;
}

SelectedObject::CandidateList::~CandidateList() {
    // The marks live in the objects, which may outlive the list; without this they would keep a
    // count and a pointer to a list that is gone.
    Clear();
}

void SelectedObject::CandidateList::Add(GameObject& object, bool shielded) {
    BaseGameObject::PickMark& mark = static_cast<BaseGameObject&>(object).pickMark_;
    // The first listing records the list and the coming index, taken before the push: the sixth
    // entry gets index 5. A second listing raises Entries to 2 and clears List, because one index
    // cannot name two places.
    if (mark.Entries++ == 0) {
        mark.List = this;
        mark.Index = items_.size();
    } else {
        // Listed twice (offered again, or by a second holder): found by a search when freed.
        mark.List = nullptr;
    }
    items_.push_back({&object, shielded});
}

void SelectedObject::CandidateList::Clear() {
    // A freed object's entry is already empty: every one left is alive.
    for (const Candidate& candidate : items_) {
        if (!candidate.Object)
            continue;
        BaseGameObject::PickMark& mark = static_cast<BaseGameObject&>(*candidate.Object).pickMark_;
        // Only this list's entries are subtracted. If another holder still lists the object, its
        // count stays above zero with List null, and a later Drop finds the entry by searching.
        --mark.Entries;
        mark.List = nullptr;
    }
    items_.clear();
}

void SelectedObject::CandidateList::Drop(const BaseGameObject* object) {
    BaseGameObject::PickMark& mark = object->pickMark_;
    if (mark.Entries == 0)
        return;
    // A set List means there is exactly one entry and it is in that list, so any other list can
    // stop here.
    if (mark.List) {
        if (mark.List != this)
            return;
        if (mark.Index < items_.size() &&
            static_cast<const BaseGameObject*>(items_[mark.Index].Object) == object) {
            // The entry is emptied rather than erased, because erasing would shift the later
            // entries and make the indices in their objects' marks wrong.
            items_[mark.Index].Object = nullptr;
            mark = {};
            return;
        }
    }
    // The object may be here several times or not at all, so the whole list is searched and each
    // hit lowers the count; Forget lets the other holders remove theirs.
    for (Candidate& candidate : items_) {
        if (static_cast<const BaseGameObject*>(candidate.Object) == object) {
            candidate.Object = nullptr;
            --mark.Entries;
        }
    }
    mark.List = nullptr;
}
