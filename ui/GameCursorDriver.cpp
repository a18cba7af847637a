// GameCursorDriver: the cursor slot's calls on the game cursor.
#include "ui/GameCursorDriver.h"

void GameCursorDriver::Create(float dpiScale) {
    cursor_.reset();
    ::World* world = source_.World ? source_.World() : nullptr;
    UIManager* windows = source_.Windows ? source_.Windows() : nullptr;
    ::ItemHold* hold = source_.Hold ? source_.Hold() : nullptr;
    if (world && windows && hold)
        cursor_ = std::make_unique<GameCursor>(*world, *windows, *hold, dpiScale, source_.Host);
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
