// GameCursorDriver: the game cursor in the controller's cursor slot: made for the loaded world,
// dropped with it.
#pragma once

#include <functional>
#include <memory>

#include "ui/GameCursor.h"
#include "ui/ICursor.h"

class GameCursorDriver : public ICursor {
public:
    // Where the cursor finds the window manager and the held item when the game loads; a host
    // without its own cursor images takes them from the art given to Create.
    struct Source {
        std::function<UIManager*()> Windows;
        std::function<::ItemHold*()> Hold;
        GameCursor::Host Host;
    };

    explicit GameCursorDriver(Source source) : source_(std::move(source)) {}

    bool get_Exists() override { return cursor_ != nullptr; }
    // No cursor while the window manager or the held item is missing.
    void Create(::World& world, Art* art, float dpiScale) override;
    void Update() override;
    void Draw(EldmoorBatcher2D& batcher) override;
    void CreateGraphic(float dpiScale) override;
    bool get_SystemCursorOwned() override { return !cursor_ || cursor_->Active; }
    void TakeSystemCursor() override;
    void ReleaseSystemCursor() override;
    void ResetGraphic() override;
    void Destroy() override { cursor_.reset(); }

    GameCursor* get_Cursor() const { return cursor_.get(); }

private:
    Source source_;
    std::unique_ptr<GameCursor> cursor_;
};
