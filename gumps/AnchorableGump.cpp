// AnchorableGump: a small window that snaps to others of its kind into a group that moves, raises
// and closes as one, with a lock icon under Alt to leave the group.
#include "gumps/AnchorableGump.h"

#include "config/ProfileManager.h"
#include "game/HueVector.h"
#include "game/World.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/Keyboard.h"
#include "ui/UIManager.h"

// Turns mouse events on a window into calls on the UI manager's AnchorManager, which holds the
// groups. During a drag OnMouseOver keeps picking the overlapped window as drop candidate, the
// render pass previews the landing place, and OnDragEnd snaps there and joins. OnMove hands its
// group the difference from the last position, which OnMouseDown and OnMove keep current. The lock
// icon, a move with Alt held and disposal can each take the window out of its group.
std::shared_ptr<AnchorableGump> AnchorableGump::Self() {
    return std::dynamic_pointer_cast<AnchorableGump>(weak_from_this().lock());
}

bool AnchorableGump::ActsOnOneClick() {
    const Profile* profile = ProfileManager::Current.get();
    return profile && profile->CastSpellsByOneClick;
}

// Cell size and cell count are separate: cellsWide 2 with cell 44 gives a window that reports
// cells of 44 by 44 pixels, two across and one down.
void AnchorableGump::SetUpButton(std::int32_t cellsWide, std::int32_t cell) {
    AcceptsKeyboard = false;
    AcceptsMouse = true;
    CanMove = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
    AnchorKind = 1;
    CellsWide = cellsWide;
    CellsHigh = 1;
    set_GroupMatrixWidth(cell);
    set_GroupMatrixHeight(cell);
}

bool AnchorableGump::get_ShowLock() const {
    const std::shared_ptr<UIManager> manager = Manager();
    return Input::Keyboard::Current().Alt && manager && manager->get_AnchorManager().Get(this);
}

// The icon sits in the top right corner: a window 100 wide with art 16 wide puts it at x 84.
std::optional<Platform::Rectangle> AnchorableGump::LockBounds() const {
    const ITextureCaches::Sprite lock = World.Services().Textures().GetGump(LockGraphic);
    if (!lock.Texture)
        return std::nullopt;
    return Platform::Rectangle{Width - lock.Source.width, 0, lock.Source.width, lock.Source.height};
}

void AnchorableGump::Attache() {
    const std::shared_ptr<AnchorableGump> candidate = DropCandidate.lock();
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<AnchorableGump> self = Self();
    if (!candidate || !manager || !self)
        return;
    AnchorManager& anchors = manager->get_AnchorManager();
    // The same call places the preview, so the window lands where the preview showed it.
    set_OwnPlace(anchors.GetCandidateDropLocation(self, candidate));
    anchors.DropControl(self, candidate);
    // Cleared after use, so that a later drag that ends over nothing does not snap to this window
    // again.
    DropCandidate.reset();
}

bool AnchorableGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (IsVisible)
        Control::AddToRenderLists(lists, x, y, depth);
    const std::shared_ptr<UIManager> manager = Manager();
    // Read after the base call, which takes depth by reference, so the lock and the preview use
    // the value left by the window's own contents.
    const float at = depth;
    if (const std::optional<Platform::Rectangle> lock = LockBounds(); lock && get_ShowLock()) {
        const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
        // A child under the mouse counts too, through its root parent.
        const bool hovered = over && (over.get() == this || over->get_RootParent().get() == this);
        const Platform::Vector3 hue =
            hovered ? HueVector::Get(LockHoverHue, false, 1.0f) : Platform::Vector3{0, 0, 1};
        ITextureCaches& textures = World.Services().Textures();
        // Added in 64 bits, so the sum cannot overflow a 32-bit integer.
        const float left = float(std::int64_t(x) + lock->x);
        // The callback keeps its own copies of position, hue and depth, and asks for the art again
        // when it draws; it returns false if the art is gone by then.
        lists.AddGumpNoAtlas([&textures, left, top = float(y), hue, at](EldmoorBatcher2D& batcher) {
            const ITextureCaches::Sprite art = textures.GetGump(LockGraphic);
            if (!art.Texture)
                return false;
            batcher.Draw(*art.Texture, Platform::Vector2{left, top}, hue, at, art.Source);
            return true;
        });
    }
    const std::shared_ptr<AnchorableGump> candidate = DropCandidate.lock();
    const std::shared_ptr<AnchorableGump> self = Self();
    if (candidate && manager && self) {
        const Platform::Point drop = manager->get_AnchorManager().GetCandidateDropLocation(self, candidate);
        // No preview when the window already stands at its landing place.
        if (drop.x != X || drop.y != Y) {
            const Platform::Rectangle area{drop.x, drop.y, Width, Height};
            lists.AddGumpNoAtlas([area, at](EldmoorBatcher2D& batcher) {
                const Platform::Texture2D* silver = SolidColorTextureCache::GetTexture(PreviewColor);
                if (!silver)
                    return false;
                batcher.Draw(*silver, area, {0, 0, 0.5f}, at);
                batcher.DrawRectangle(*silver, area.x, area.y, area.width, area.height, {0, 0, 1}, at);
                // The second frame lies one pixel inside the first: a 60 by 30 area gets an inner
                // frame of 58 by 28, a border two lines thick.
                batcher.DrawRectangle(*silver, area.x + 1, area.y + 1, area.width - 2, area.height - 2,
                                      {0, 0, 1}, at);
                return true;
            });
        }
    }
    return true;
}

void AnchorableGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (const std::shared_ptr<UIManager> manager = Manager()) {
        if (const auto group = manager->get_AnchorManager().Get(this))
            group->MakeTopMost(*manager);
    }
    // The base for the differences in OnMove; an old value here would push the rest of the group
    // by the whole distance since then.
    PreviousX = X;
    PreviousY = Y;
    Control::OnMouseDown(x, y, button);
}

void AnchorableGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Tested against the same bounds the icon is drawn with, so a click counts only while the icon
    // shows.
    if (button == MouseButtonType::Left && get_ShowLock()) {
        const std::optional<Platform::Rectangle> lock = LockBounds();
        // The bottom row of the icon still counts.
        if (lock && x >= lock->x && x < Width && y >= 0 && y <= lock->height) {
            if (const std::shared_ptr<UIManager> manager = Manager())
                manager->get_AnchorManager().DetachControl(this);
        }
    }
    Control::OnMouseUp(x, y, button);
}

void AnchorableGump::OnMouseOver(std::int32_t x, std::int32_t y) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!get_IsDisposed() && manager && manager->get_IsDragging() && manager->DraggingControl.Is(this)) {
        // Assigned on every pass of the drag: when nothing suitable overlaps, the cast gives null
        // and the earlier candidate is dropped.
        DropCandidate = std::dynamic_pointer_cast<AnchorableGump>(
            manager->get_AnchorManager().ClosestOverlappingControl(weak_from_this().lock()));
    }
    Control::OnMouseOver(x, y);
}

void AnchorableGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Attache();
    Gump::OnDragEnd(x, y);
}

void AnchorableGump::OnMove(std::int32_t, std::int32_t) {
    if (const std::shared_ptr<UIManager> manager = Manager()) {
        AnchorManager& anchors = manager->get_AnchorManager();
        // With the profile's hold-Alt-to-move switch on, Alt is needed for moving at all, so it
        // must not break up the group here; the whole group moves instead.
        const bool altMoves = ProfileManager::Current && ProfileManager::Current->HoldAltToMoveGumps;
        if (Input::Keyboard::Current().Alt && !altMoves)
            anchors.DetachControl(this);
        else if (const auto group = anchors.Get(this))
            group->UpdateLocation(this, X - PreviousX, Y - PreviousY);
    }
    // Stored on every path, grouped or not, so the next call passes only its own step.
    PreviousX = X;
    PreviousY = Y;
}

void AnchorableGump::CloseWithRightClick() {
    // Alt closes the whole group; without it only this window closes.
    if (Input::Keyboard::Current().Alt) {
        if (const std::shared_ptr<UIManager> manager = Manager();
            manager && manager->get_AnchorManager().Get(this))
            manager->get_AnchorManager().DisposeAllControls(this);
    }
    Gump::CloseWithRightClick();
}

void AnchorableGump::Dispose() {
    if (const std::shared_ptr<UIManager> manager = Manager())
        manager->get_AnchorManager().DetachControl(this);
    Gump::Dispose();
}
