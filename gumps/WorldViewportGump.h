// WorldViewportGump: the frame around the world view while playing, with its resize grip and the
// chat line; it keeps the camera's bounds 5 pixels inside itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"
#include "gumps/MessageHistory.h"
#include "platform/Point.h"
#include "ui/IWorldViewport.h"

class GameScene;
class SystemChatControl;
namespace Game::UI::Controls {
class BorderControl;
class Button;
} // namespace Game::UI::Controls

class WorldViewportGump : public Game::UI::Gumps::Gump, public IWorldViewport {
public:
    // What the window asks of the game controller; an empty hook answers scale 1 and version 0.
    struct Host {
        std::function<float()> DpiScale;
        std::function<std::uint32_t()> ClientVersion;
    };

    static constexpr std::int32_t Inset = 5;
    static constexpr std::int32_t MinimumWidth = 640;
    static constexpr std::int32_t MinimumHeight = 480;
    // The first client version that tells the server the world view's size.
    static constexpr std::uint32_t SizePacketVersion = 0x02000000;

    // Built at the camera's bounds; its chat line becomes the window manager's chat line.
    static std::shared_ptr<WorldViewportGump> Create(::World& world, GameScene& scene,
                                                     MessageHistory& history, Host host = {});

    void SetGameWindowPosition(Platform::Point position) override;
    // The view (inside the frame) is shown at its own place brought into the client area, at its
    // chosen size shrunk only where the area is smaller, so its chat line stays whole; the frame may
    // lie just past the edges.
    void FitClientArea(Platform::Point client) override;
    std::int32_t get_FrameInset() const override { return Inset; }
    // The size the player chose, which the view takes again when the client area allows.
    Platform::Point get_ChosenSize() const { return chosen_; }
    // The world view's size from a size in physical pixels; the size applied, in logical pixels.
    Platform::Point ResizeGameWindow(Platform::Point size) override;
    void Resize();

    void Update() override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    // Only the frame belongs to the window; the world view inside goes to the world.
    bool Contains(std::int32_t x, std::int32_t y) override;
    void OnMove(std::int32_t x, std::int32_t y) override;

    const std::shared_ptr<SystemChatControl>& get_ChatLine() const { return chat_; }
    const std::shared_ptr<Game::UI::Controls::Button>& get_Grip() const { return grip_; }
    const std::shared_ptr<Game::UI::Controls::BorderControl>& get_Border() const { return border_; }
    bool get_IsResizing() const { return resizing_; }

private:
    WorldViewportGump(::World& world, GameScene& scene, Host host);
    void Build(MessageHistory& history);
    void GripReleased();
    // The settings window's game-view fields follow the player's move or resize.
    void RefreshOptions();
    // The scene keeps the own place and chosen size, which the profile saves.
    void RecordChosen();
    void CameraFollows();
    float DpiScale() const;
    static bool Locked();

    // The camera, while the scene lives; at shutdown the window may outlive it.
    GameScene* Scene() const;

    GameScene& scene_;
    std::weak_ptr<const bool> sceneAlive_;
    Host host_;
    std::shared_ptr<Game::UI::Controls::BorderControl> border_;
    std::shared_ptr<Game::UI::Controls::Button> grip_;
    std::shared_ptr<SystemChatControl> chat_;
    Platform::Point working_;
    Platform::Point last_;
    Platform::Point chosen_;
    bool resizing_ = false;
};
