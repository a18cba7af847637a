// WorldViewportGump: the frame of the world view, its grip and its chat line.
#include "gumps/WorldViewportGump.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/World.h"
#include "gumps/OptionsGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/controls/BorderControl.h"
#include "network/NetClientExtExtended.h"
#include "scenes/GameScene.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/StbTextBox.h"

using Game::UI::Controls::BorderControl;
using Game::UI::Controls::Button;

std::shared_ptr<WorldViewportGump> WorldViewportGump::Create(::World& world, GameScene& scene,
                                                             MessageHistory& history, Host host) {
    std::shared_ptr<WorldViewportGump> self(new WorldViewportGump(world, scene, std::move(host)));
    self->Build(history);
    return self;
}

WorldViewportGump::WorldViewportGump(::World& world, GameScene& scene, Host host)
    : Gump(world), scene_(scene), sceneAlive_(scene.get_AliveToken()), host_(std::move(host)) {}

GameScene* WorldViewportGump::Scene() const {
    const std::shared_ptr<const bool> alive = sceneAlive_.lock();
    return alive && *alive ? &scene_ : nullptr;
}

bool WorldViewportGump::Locked() {
    return ProfileManager::Current && ProfileManager::Current->GameWindowLock;
}

float WorldViewportGump::DpiScale() const {
    const float scale = host_.DpiScale ? host_.DpiScale() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

void WorldViewportGump::Build(MessageHistory& history) {
    AcceptsMouse = false;
    CanMove = !Locked();
    CanCloseWithRightClick = false;
    Layer = 2;
    WantsUpdateSize = false;

    const Platform::Rectangle camera = scene_.Camera.Bounds;
    X = camera.x - Inset;
    Y = camera.y - Inset;
    working_ = last_ = chosen_ = {camera.width, camera.height};

    grip_ = std::make_shared<Button>(0, 2103, 2104, 2104);
    grip_->add_MouseDown([this](Control*, MouseEventArgs&) {
        if (!Locked())
            resizing_ = true;
    });
    grip_->add_MouseUp([this](Control*, MouseEventArgs&) { GripReleased(); });
    if (const std::u16string tip = ResGumps::get_ResizeGameWindow(); !tip.empty())
        grip_->SetTooltip(tip);

    Width = camera.width + 2 * Inset;
    Height = camera.height + 2 * Inset;
    border_ = std::make_shared<BorderControl>(0, 0, Width, Height, 4);

    chat_ = SystemChatControl::Create(World, history, Inset, Inset, camera.width, camera.height);
    if (const std::shared_ptr<UIManager> manager = Manager())
        manager->ChatLine = chat_;

    Add(border_);
    Add(grip_);
    Add(chat_);
    Resize();
}

void WorldViewportGump::Resize() {
    GameScene* scene = Scene();
    if (!scene)
        return;
    border_->Width = Width;
    border_->Height = Height;
    // The grip's centre lies on the bottom-right corner.
    grip_->X = Width - grip_->Width / 2;
    grip_->Y = Height - grip_->Height / 2;
    scene->Camera.Bounds.width = chat_->Width = Width - 2 * Inset;
    scene->Camera.Bounds.height = chat_->Height = Height - 2 * Inset;
    chat_->Resize();
    scene->ViewportChanged = true;
}

void WorldViewportGump::Update() {
    Gump::Update();
    GameScene* scene = Scene();
    if (get_IsDisposed() || !scene)
        return;
    RecordChosen();
    if (!Mouse::Current().ButtonHeld)
        return;
    working_ = last_;
    const Platform::Point offset = Mouse::Current().get_LDragOffset();
    if (resizing_ && (offset.x != 0 || offset.y != 0)) {
        const std::shared_ptr<UIManager> manager = Manager();
        const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
        // The minimum first: a client area below 645 x 485 keeps the view inside it.
        working_.x = std::min(std::max(last_.x + offset.x, MinimumWidth), client.width - Inset);
        working_.y = std::min(std::max(last_.y + offset.y, MinimumHeight), client.height - Inset);
    }
    Platform::Rectangle& camera = scene->Camera.Bounds;
    if (camera.width != working_.x || camera.height != working_.y) {
        Width = working_.x + 2 * Inset;
        Height = working_.y + 2 * Inset;
        camera.width = working_.x;
        camera.height = working_.y;
        Resize();
    }
}

void WorldViewportGump::GripReleased() {
    if (Locked())
        return;
    const float scale = DpiScale();
    const Platform::Point applied =
        ResizeGameWindow({SaturatingConvert::RoundToInt32(working_.x * double(scale)),
                          SaturatingConvert::RoundToInt32(working_.y * double(scale))});
    const std::uint32_t version = host_.ClientVersion ? host_.ClientVersion() : 0;
    if (version >= SizePacketVersion)
        NetClientExt::Send_GameWindowSize(World.Net(), std::uint32_t(applied.x), std::uint32_t(applied.y));
    resizing_ = false;
    RefreshOptions();
}

void WorldViewportGump::RefreshOptions() {
    const std::shared_ptr<UIManager> manager = Manager();
    if (const auto options = manager ? manager->GetGump<Game::UI::Gumps::OptionsGump>() : nullptr;
        options && !options->get_IsDisposed())
        options->UpdateVideo();
}

Platform::Point WorldViewportGump::ResizeGameWindow(Platform::Point size) {
    const float scale = DpiScale();
    const std::int32_t w = std::max(MinimumWidth, SaturatingConvert::ToInt32(double(float(size.x) / scale)));
    const std::int32_t h = std::max(MinimumHeight, SaturatingConvert::ToInt32(double(float(size.y) / scale)));
    last_ = working_ = chosen_ = {w, h};
    GameScene* scene = Scene();
    if (!scene)
        return {w, h};
    RecordChosen();
    Platform::Rectangle& camera = scene->Camera.Bounds;
    if (camera.width != w || camera.height != h) {
        camera.width = w;
        camera.height = h;
        Width = w + 2 * Inset;
        Height = h + 2 * Inset;
        Resize();
    }
    return {w, h};
}

void WorldViewportGump::OnDragEnd(std::int32_t, std::int32_t) {
    // The view inside the frame stays whole in the area; the frame may reach past it.
    if (const std::shared_ptr<UIManager> manager = Manager())
        set_OwnPlace(manager->KeepFramedInView({X, Y, Width, Height}, Inset));
    CameraFollows();
    RefreshOptions();
}

void WorldViewportGump::OnMove(std::int32_t, std::int32_t) {
    CameraFollows();
}

void WorldViewportGump::SetGameWindowPosition(Platform::Point position) {
    set_OwnPlace(position);
    CameraFollows();
}

void WorldViewportGump::FitClientArea(Platform::Point client) {
    GameScene* scene = Scene();
    if (!scene || client.x <= 0 || client.y <= 0)
        return;
    Platform::Rectangle& camera = scene->Camera.Bounds;
    const std::int32_t w = std::clamp(chosen_.x, 1, client.x);
    const std::int32_t h = std::clamp(chosen_.y, 1, client.y);
    if (w != camera.width || h != camera.height) {
        last_ = working_ = {w, h};
        camera.width = w;
        camera.height = h;
        Width = w + 2 * Inset;
        Height = h + 2 * Inset;
        Resize();
    }
    RecordChosen();
}

void WorldViewportGump::RecordChosen() {
    GameScene* scene = Scene();
    if (!scene)
        return;
    const Platform::Point own = get_OwnPlace();
    scene->ChosenView = Platform::Rectangle{std::min(own.x, INT32_MAX - Inset) + Inset,
                                            std::min(own.y, INT32_MAX - Inset) + Inset, chosen_.x, chosen_.y};
}

void WorldViewportGump::CameraFollows() {
    GameScene* scene = Scene();
    if (!scene)
        return;
    scene->Camera.Bounds.x = get_ParentX() + X + Inset;
    scene->Camera.Bounds.y = get_ParentY() + Y + Inset;
    scene->ViewportChanged = true;
}

bool WorldViewportGump::Contains(std::int32_t x, std::int32_t y) {
    if (get_IsDisposed())
        return false;
    const std::int32_t chat = chat_ && chat_->get_IsActive() ? chat_->get_TextBox()->Height : 0;
    return !(4 < x && x < Width - 10 && 4 < y && y < Height - chat - 10);
}
