// GameCursorDriver: the cursor slot's calls on the game cursor.
#include "ui/GameCursorDriver.h"

#include "render/Art.h"

// Owns at most one game cursor and passes the slot's calls on to it; without a cursor they do
// nothing. Create drops the old cursor first, so the slot stays empty when the window manager or
// the held item is missing.
void GameCursorDriver::Create(::World& world, Art* art, float dpiScale) {
    cursor_.reset();
    UIManager* windows = source_.Windows ? source_.Windows() : nullptr;
    ::ItemHold* hold = source_.Hold ? source_.Hold() : nullptr;
    if (!windows || !hold)
        return;
    GameCursor::Host host = source_.Host;
    // The art is captured as a plain pointer and used again by later CreateGraphic calls, so it
    // must outlive the cursor.
    if (!host.CursorImage && art)
        host.CursorImage = [art](std::uint16_t graphic, std::uint16_t hue, std::int32_t& hotX,
                                 std::int32_t& hotY, float scale) {
            return art->CreateCursorSurfacePtr(graphic, hue, hotX, hotY, scale);
        };
    cursor_ = std::make_unique<GameCursor>(world, *windows, *hold, dpiScale, std::move(host));
}

void GameCursorDriver::Update() {
    if (cursor_)
        cursor_->Update();
}

void GameCursorDriver::Draw(EldmoorBatcher2D& batcher) {
    if (cursor_)
        cursor_->Draw(batcher);
}

void GameCursorDriver::CreateGraphic(float dpiScale) {
    if (cursor_)
        cursor_->CreateGraphic(dpiScale);
}

void GameCursorDriver::TakeSystemCursor() {
    if (!cursor_)
        return;
    cursor_->Active = true;
    // Update then applies the system cursor again even if the graphic is unchanged.
    cursor_->ResetGraphic();
}

void GameCursorDriver::ReleaseSystemCursor() {
    if (cursor_)
        cursor_->Active = false;
}

void GameCursorDriver::ResetGraphic() {
    if (cursor_)
        cursor_->ResetGraphic();
}
