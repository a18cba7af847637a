// GameScene: loading and unloading the world, the per-frame game update, the journal feed, the lost
// connection, quitting, the death screen and following.
#include "scenes/GameScene.h"

#include <algorithm>

#include "base/maps/StaticTiles.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "base/text/VesmarNames.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/AnimatedStaticsManager.h"
#include "game/AudioManager.h"
#include "game/DirectionHelper.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/InfoBarManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtReplies.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"

// Runs the world scene from entry to exit. Load restores the player's state, opens the windows and
// subscribes to the connection and to messages; Unload saves what those windows and managers hold,
// then takes it all down. In between, Update advances the timers, the world, walking, following,
// the item queue and the multi preview in a fixed order, and hands drawing and input to the
// scene's parts. Those steps share the object under the pointer, held in Selected(), and the flags
// leaving_ and ReconnectRequested, which decide what a dropped connection means. The death text
// below is static, so one rendered text serves each later scene too.
RenderedText* GameScene::deathText_ = nullptr;

namespace {

// Accepts 1 to 0x7FFFFFFF. Zero means no object, and serials with the top bit set are refused.
bool IsValidSerial(std::uint32_t serial) {
    return serial != 0 && serial < 0x80000000;
}

// The mobile range is the lower part of the valid one: 0x3FFFFFFF passes here, while 0x40000000
// passes only IsValidSerial.
bool IsMobileSerial(std::uint32_t serial) {
    return serial != 0 && serial < 0x40000000;
}

// Compares without regard to case, folding only A to Z, so "System" and "SYSTEM" both match. The
// sizes are compared first, which keeps std::equal from reading past the shorter text.
bool EqualsSystem(const std::u16string& name) {
    static constexpr std::u16string_view system = u"system";
    return name.size() == system.size() &&
           std::equal(name.begin(), name.end(), system.begin(),
                      [](char16_t a, char16_t b) { return (a >= u'A' && a <= u'Z' ? a + 32 : a) == b; });
}

} // namespace

GameScene::GameScene(World& world, IGameSceneHost& host, ItemHold& hold, AudioManager* audio)
    : world_(world), selected_(std::make_shared<SelectedObject>()), host_(host), hold_(hold), audio_(audio),
      useItems_(std::make_unique<UseItemQueue>(world)) {
    // The render list keeps a pointer to this scene's passes, so the list must not be used once
    // the scene is gone.
    RenderList.set_Passes(&passes_);
    SelectedObject::Show(world_, selected_);
    ClearBlocksTime = std::int32_t(FrameClock::Now + FirstClearBlocksDelay);
}

// Clearing the flag behind alive_ first covers a callback that already holds a shared pointer to
// it; one that holds only a weak pointer finds it expired. The tokens are still set only if Unload
// did not run, since Unload resets them, so nothing is unsubscribed twice.
GameScene::~GameScene() {
    *alive_ = false;
    // A scene dropped without unloading must not stay the wind either.
    StopBlowing();
    // A scene dropped without unloading must not stay subscribed.
    if (disconnectedToken_)
        world_.Net().remove_Disconnected(*disconnectedToken_);
    if (messagesToken_)
        host_.UnsubscribeMessages(world_, *messagesToken_);
}

// Brings the scene up in dependent steps: the camera takes the profile's view before the world
// viewport is added, and plugins are told last, when windows and subscriptions exist. What is
// subscribed or started here is undone in Unload.
void GameScene::Load() {
    Scene::Load();
    host_.SetWindowResizable(true);

    const Profile& profile = CurrentProfileOrDefaults();
    Camera.set_Zoom(profile.DefaultScale);
    // A negative saved position or size becomes 0, so a window saved at X -20 opens at X 0.
    Camera.Bounds = {std::max(profile.GameWindowPosition.X, 0), std::max(profile.GameWindowPosition.Y, 0),
                     std::max(profile.GameWindowSize.X, 0), std::max(profile.GameWindowSize.Y, 0)};

    hold_.Clear();
    if (world_.MacroManager) {
        world_.MacroManager->Clear();
        world_.MacroManager->Load();
    }

    host_.RestoreHotbars();
    host_.RestorePetBar();
    host_.StartUpdates();
    host_.StartNews();

    animatedStatics_ = std::make_unique<AnimatedStaticsManager>();
    host_.InitializeAnimatedStatics(*animatedStatics_);
    if (world_.InfoBarManager)
        world_.InfoBarManager->Load();
    host_.CreateHealthLines(world_);
    host_.RegisterCommands(world_);

    host_.AddWorldViewport(world_, *this);
    if (!profile.TopbarGumpIsDisabled)
        host_.CreateTopBar();

    // Both callbacks capture this scene, so the tokens must be kept and given back before it dies.
    disconnectedToken_ =
        world_.Net().add_Disconnected([this](NetClient&, int code) { SocketOnDisconnected(code); });
    messagesToken_ =
        host_.SubscribeMessages(world_, [this](const GameSceneMessage& m) { ChatOnMessageReceived(m); });

    // The profile stores a percentage: 125 becomes a factor of 1.25.
    host_.SetContainerScale(float(profile.ContainersScale) / 100.0f);
    PlayerMobile::FastRotation = profile.FastRotation;

    const std::int32_t minWidth = host_.ScaleWithDpi(MinimumWidth);
    const std::int32_t minHeight = host_.ScaleWithDpi(MinimumHeight);
    host_.SetMinimumWindowSize(minWidth, minHeight);

    // Only one of the three window states is applied: borderless wins over maximized, and
    // maximized over a stored size.
    if (profile.WindowBorderless) {
        host_.SetWindowBorderless(true);
    } else if (Settings::Current->IsWindowMaximized) {
        host_.MaximizeWindow();
    } else if (Settings::Current->WindowSize) {
        // A stored size below the minimum is raised to it. Where the DPI scaling leaves the
        // minimum at 640 by 480, a stored 500 by 600 opens as 640 by 600.
        host_.SetWindowSize(std::max(Settings::Current->WindowSize->X, minWidth),
                            std::max(Settings::Current->WindowSize->Y, minHeight));
    }

    host_.PluginsConnected();
}

// Works in three stages: save, disconnect, clear. Saving needs the profile, its folder and the
// open windows, so all of it comes before the reset of ProfileManager::Current and before
// ClearWindows. A second call, or a call on a scene that never loaded, does nothing.
void GameScene::Unload() {
    if (IsDestroyed() || !IsLoaded())
        return;
    // Set before the connection is closed below, so SocketOnDisconnected does not take this exit
    // for a lost connection.
    leaving_ = true;
    // The world's objects are freed below; none of them is a candidate of the pick any more.
    Selected().Candidates.Clear();

    if (ProfileManager::Current) {
        Profile& profile = *ProfileManager::Current;
        // The place the player chose is saved in preference to the camera's bounds, which may have
        // been moved to fit the client area. Without a choice the bounds themselves are saved.
        const Platform::Rectangle view = ChosenView.value_or(Camera.Bounds);
        profile.GameWindowPosition = {view.x, view.y};
        profile.GameWindowSize = {view.width, view.height};
        profile.DefaultScale = Camera.get_Zoom();
    }

    if (audio_) {
        audio_->StopMusic();
        audio_->StopSounds();
    }
    host_.SetWindowTitle("");
    hold_.Clear();
    host_.PluginsDisconnected();
    host_.ResetTarget();

    // The profile and the window layout are written while the windows are still open.
    host_.SaveWorldMapSettings();
    if (ProfileManager::Current) {
        ProfileManager::Save(*ProfileManager::Current, ProfileManager::CharacterFolder, "profile.json");
        host_.SaveWindows(ProfileManager::CharacterFolder);
    }
    // A file that cannot be written is logged; leaving the world goes on. A list file read only in
    // part is kept as it is: only the player's own save replaces it.
    try {
        if (world_.MacroManager)
            world_.MacroManager->AutoSave();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    // Runs even when the save above threw, because the exception was caught; the next Load starts
    // from an empty list as well.
    if (world_.MacroManager)
        world_.MacroManager->Clear();
    try {
        if (world_.InfoBarManager)
            world_.InfoBarManager->AutoSave();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    ProfileManager::Current.reset();
    ProfileManager::CharacterFolder.clear();

    // The callback is removed before Disconnect, and the token is reset so that the destructor
    // does not remove it again.
    if (disconnectedToken_) {
        world_.Net().remove_Disconnected(*disconnectedToken_);
        disconnectedToken_.reset();
    }
    world_.Net().Disconnect();

    host_.ClearCommands();
    if (world_.Weather)
        world_.Weather->Reset();
    StopBlowing();
    host_.ResetSkyAndGround();
    passes_.Ground.Reset();
    host_.ClearMembers();

    // The preview goes while the house manager and the world still hold their objects, since
    // removing it also removes the house tied to it.
    RemoveMultiPreview();
    host_.ClearWindows();
    world_.Clear();
    if (world_.ChatManager) {
        world_.ChatManager->Channels.clear();
        world_.ChatManager->Touch();
    }
    host_.ClearMapMarkers();
    host_.ClearQuestMarks();
    host_.ClearHouse();
    host_.ClearPets();
    host_.ClearDelayedClick();
    // A new queue drops the uses still waiting, whose items went with the world.
    useItems_ = std::make_unique<UseItemQueue>(world_);

    if (messagesToken_) {
        host_.UnsubscribeMessages(world_, *messagesToken_);
        messagesToken_.reset();
    }

    // Size and maximized state are read before the border is put back, so the values stored are
    // those of the window as the player left it.
    Settings::Current->WindowSize = host_.ClientSize();
    Settings::Current->IsWindowMaximized = host_.IsWindowMaximized();
    host_.SetWindowBorderless(false);

    Scene::Unload();
}

// Hands out raw pointers to this scene's water and camera. StopBlowing has to take them back
// before the scene ends, and blowing_ records that there is something to take back.
void GameScene::StartBlowing() {
    if (world_.Weather) {
        world_.Weather->set_WindSource(&passes_.Water);
        world_.Weather->set_Camera(&Camera);
    }
    Sky().set_WindSource(&passes_.Water);
    blowing_ = true;
}

void GameScene::StopBlowing() {
    if (!blowing_)
        return;
    blowing_ = false;
    // Each pointer is cleared only if it is still this scene's. If another scene has meanwhile set
    // its own water or camera, that one stays in place.
    if (world_.Weather && world_.Weather->get_WindSource() == &passes_.Water)
        world_.Weather->set_WindSource(nullptr);
    if (world_.Weather && world_.Weather->get_Camera() == &Camera)
        world_.Weather->set_Camera(nullptr);
    if (Sky().get_WindSource() == &passes_.Water)
        Sky().set_WindSource(nullptr);
}

// Has three exits of growing reach: timers and host requests run in every call, a requested
// reconnect ends the scene, and the rest needs a player in the game.
void GameScene::Update() {
    Selected().TranslatedMousePosition = Camera.MouseToWorldPosition();
    Selected().MousePosition = Camera.Mouse;
    // The drawing reads the camera's bounds every frame.
    ViewportChanged = false;
    Scene::Update();

    const std::uint32_t now = FrameClock::Now;
    // The first clearing falls due 5000 ticks after construction, later ones 500 after the last.
    // The comparison is strict: a pass at 5516 sets the time to 6016, and the next one runs at
    // 6017 at the earliest. The time moves on even without a map.
    if (std::int64_t(ClearBlocksTime) < std::int64_t(now)) {
        if (world_.Map)
            world_.Map->ClearUnusedBlocks();
        ClearBlocksTime = std::int32_t(now + ClearBlocksInterval);
    }

    host_.SendPropertyRequests(world_);
    host_.UpdateViewRange(world_, Camera);
    host_.TickUpdates();

    // SocketOnDisconnected only raises this flag. Acting on it here keeps the scene from being
    // disposed inside the network callback that is still running on it.
    if (ReconnectRequested) {
        // The switch disposes this scene; nothing of it runs after the call.
        host_.SwitchToLoginScene(world_, true);
        return;
    }
    if (!world_.get_InGame())
        return;

    // PingTime starts at 0, so the first update in the game sends a ping without waiting; after
    // that more than 1000 ticks lie between two pings.
    if (PingTime < std::int64_t(now)) {
        NetClientExt::SendPing(world_.Net());
        PingTime = std::int64_t(now) + PingInterval;
    }

    world_.Update();
    if (animatedStatics_)
        animatedStatics_->Process(now, world_.Services().ArtFile());
    host_.UpdateBoats();
    if (world_.Player && world_.Player->Pathfinder)
        world_.Player->Pathfinder->ProcessAutoWalk();
    host_.UpdateDelayedClick();

    const Profile& profile = CurrentProfileOrDefaults();
    // The mouse is asked first on each pass, even when the arrow keys are disabled, and the arrows
    // count only when it did not move the character.
    if (!input_.MoveCharacterByMouseInput() && !profile.DisableArrowBtn) {
        // ArrowKeys holds up, left, down, right, while the call takes up, down, left, right, hence
        // the order 0, 2, 1, 3.
        const Direction direction = DirectionHelper::DirectionFromKeyboardArrows(ArrowKeys[0], ArrowKeys[2],
                                                                                 ArrowKeys[1], ArrowKeys[3]);
        // The player is fetched and checked again because the steps above may have changed the
        // world's state. An automatic walk under way is not disturbed by the arrows.
        PlayerMobile* player = world_.Player.get();
        if (world_.get_InGame() && player && !(player->Pathfinder && player->Pathfinder->AutoWalking) &&
            direction != Direction::None)
            player->Walk(std::uint8_t(direction), profile.AlwaysRun);
    }

    UpdateFollowing();

    if (world_.MacroManager)
        world_.MacroManager->Update();
    host_.UpdateAssistant();

    // Corpses are dropped from the queue before it is processed, so none is opened in the frame in
    // which targeting or hiding starts.
    UpdateCorpseQueue();
    useItems_->Update();

    // With the pointer over a window there is no world object under it; the preview and the held
    // button below then leave the world alone.
    if (!host_.IsMouseOverWorld())
        Selected().MouseOverObject = nullptr;

    UpdateMultiPreview();
    UpdateHeldButton(now);
}

bool GameScene::Draw(EldmoorBatcher2D& batcher, RenderTargets& renderTargets) {
    return draw_.Draw(batcher, renderTargets);
}

void GameScene::DrawUI(EldmoorBatcher2D& batcher) {
    draw_.DrawUI(batcher);
}

// Picks again before passing the event on, because the object found by the last drawing may no
// longer be the one under the pointer. The other button events do the same; wheel, dragging and
// keys pass straight through.
bool GameScene::OnMouseDown(int button) {
    draw_.PickAtPointer();
    return input_.OnMouseDown(button);
}

bool GameScene::OnMouseUp(int button) {
    draw_.PickAtPointer();
    return input_.OnMouseUp(button);
}

bool GameScene::OnMouseDoubleClick(int button) {
    draw_.PickAtPointer();
    return input_.OnMouseDoubleClick(button);
}

bool GameScene::OnMouseWheel(bool up) {
    return input_.OnMouseWheel(up);
}

bool GameScene::OnMouseDragging() {
    return input_.OnMouseDragging();
}

bool GameScene::OnKeyDown(const Platform::Event& event) {
    return input_.OnKeyDown(event);
}

void GameScene::OnKeyUp(const Platform::Event& event) {
    input_.OnKeyUp(event);
}

// Runs only between automatic walks. While a path is being walked nothing is recomputed, so a
// target that vanishes is noticed when that walk has ended.
void GameScene::UpdateFollowing() {
    PlayerMobile* player = world_.Player.get();
    if (!FollowingMode || !IsMobileSerial(FollowingTarget) || !player || !player->Pathfinder ||
        player->Pathfinder->AutoWalking)
        return;
    Entity* entity = world_.Get(FollowingTarget);
    Mobile* target = dynamic_cast<Mobile*>(entity);
    // The cast also gives null for an unknown serial or an entity that is not a mobile, so all
    // these cases stop the following just as a target out of view range does.
    if (!target || target->get_Distance() > world_.ViewRange) {
        StopFollowing();
        return;
    }
    // The gap of 3 keeps the player from walking at every step of the target: at distance 3 it
    // stands still, at 4 a new path is asked for.
    if (target->get_Distance() > 3)
        player->Pathfinder->WalkTo(target->X, target->Y, target->Z, 1);
}

void GameScene::UpdateCorpseQueue() {
    const std::int32_t options = CurrentProfileOrDefaults().CorpseOpenOptions;
    const bool targeting = world_.TargetManager && world_.TargetManager->IsTargeting;
    const bool hidden = world_.Player && world_.Player->get_IsHidden();
    // Option 1 clears while targeting, option 2 while hidden, and option 3 in either case. Other
    // values leave the queue as it is.
    if (((options == 1 || options == 3) && targeting) || ((options == 2 || options == 3) && hidden))
        useItems_->ClearCorpses();
}

// Keeps one ghost item on the tile under the pointer for as long as a multi is being placed, and
// moves the pieces of its house with it. When placing ends, or house customization is open, the
// target is empty and the ghost is removed.
void GameScene::UpdateMultiPreview() {
    const std::optional<IGameSceneHost::MultiTarget> target =
        world_.TargetManager && world_.TargetManager->IsPlacingMulti() && !world_.HouseCustomizationManager
            ? host_.GetMultiTarget()
            : std::nullopt;
    if (!target) {
        RemoveMultiPreview();
        return;
    }

    // Graphic and hue are taken once, at creation, and last until RemoveMultiPreview drops the
    // item. The 0 given here is also the key under which its house is looked up below.
    if (!MultiPreview) {
        MultiPreview = std::make_shared<Item>(world_, 0);
        MultiPreview->Graphic = target->Graphic;
        MultiPreview->Hue = target->Hue;
        MultiPreview->IsMulti = true;
    }

    auto* selected = dynamic_cast<GameObject*>(Selected().MouseOverObject);
    // With no object under the pointer the ghost stays where it was last put.
    if (!selected || !world_.Map)
        return;
    const std::int32_t x = selected->X;
    const std::int32_t y = selected->Y;
    std::int8_t groundZ = 0;
    std::int8_t staticZ = 0;
    world_.Map->GetMapZ(x, y, groundZ, staticZ);
    // The ghost stands on the ground's height, except over a wet static, where it takes the
    // static's own: with ground at -15 and water at -5 it is placed at -5.
    std::int32_t z = groundZ;
    if (auto* stat = dynamic_cast<Static*>(selected); stat && stat->get_ItemData().get_IsWet())
        z = stat->Z;

    // The target's offset moves the ghost away from the pointed tile: pointing at X 1000 with an
    // offset of 3 puts it at 997, and a piece with offset -2 then lands at 995.
    const std::int32_t px = x - target->OffsetX;
    const std::int32_t py = y - target->OffsetY;
    MultiPreview->X = std::uint16_t(px);
    MultiPreview->Y = std::uint16_t(py);
    MultiPreview->Z = std::int8_t(z - target->OffsetZ);
    MultiPreview->IsPositionChanged = true;
    MultiPreview->AddToTile(MultiPreview->X, MultiPreview->Y);
    MultiPreview->CheckGraphicChange();

    if (!world_.HouseManager)
        return;
    if (House* house = world_.HouseManager->TryGetHouse(0)) {
        for (const std::unique_ptr<Multi>& piece : house->Components) {
            piece->AllowedToDraw = true;
            // Never picked: a piece under the pointer would move the preview off the tile it names.
            piece->IsHousePreview = true;
            piece->X = std::uint16_t(MultiPreview->X + piece->MultiOffsetX);
            piece->Y = std::uint16_t(MultiPreview->Y + piece->MultiOffsetY);
            piece->Z = std::int8_t(MultiPreview->Z + piece->MultiOffsetZ);
            piece->IsPositionChanged = true;
            piece->AddToTile(piece->X, piece->Y);
        }
    }
}

// The house pieces are removed before the item they belong to. Calling it without a preview is
// harmless, which lets UpdateMultiPreview call it in every idle frame.
void GameScene::RemoveMultiPreview() {
    if (!MultiPreview)
        return;
    if (world_.HouseManager)
        world_.HouseManager->RemoveMultiTargetHouse();
    MultiPreview->Destroy();
    MultiPreview.reset();
}

void GameScene::UpdateHeldButton(std::uint32_t now) {
    if (!PendingPickUp || hold_.IsHeld)
        return;
    auto* selected = dynamic_cast<GameObject*>(Selected().MouseOverObject);
    if (world_.HouseCustomizationManager && host_.DesignerPlacing(world_) && now > DesignerTime) {
        // The last tile is remembered, so a button held still places once, and a new tile is
        // accepted only after more than 50 ticks.
        if (selected && (selected->X != DesignerLastX || selected->Y != DesignerLastY)) {
            host_.DesignerTargetWorld(world_, *selected);
            DesignerTime = now + DesignerInterval;
            DesignerLastX = selected->X;
            DesignerLastY = selected->Y;
        }
        return;
    }
    auto* item = dynamic_cast<Item*>(Selected().MouseOverObject);
    // The unsigned difference stays right when the clock wraps past its top. With HoldStart at
    // 2000 the item is tried from 3000 on, and if the host refuses the pick-up, the request stays
    // pending for the next update.
    if (now - HoldStart >= PickUpHoldTime && item && host_.PickUp(item->Serial)) {
        PendingPickUp = false;
        HoldStart = 0;
    }
}

std::optional<GameScene::JournalEntry> GameScene::JournalEntryFor(const GameSceneMessage& message,
                                                                  const Profile& profile) {
    // A parent with serial 0 or one out of range counts as no parent, so its message is credited
    // to the system.
    const bool validParent = message.Parent && IsValidSerial(message.Parent->Serial);
    switch (message.Type) {
    case 15:
        return std::nullopt;
    case 0:
    case 3:
        return JournalEntry{validParent ? message.Name : ResGeneral::get_System(), message.Hue};
    case 1:
    case 16:
        // An empty name, or "system" in whatever case, is replaced by the localized word.
        return JournalEntry{message.Name.empty() || EqualsSystem(message.Name) ? ResGeneral::get_System()
                                                                               : message.Name,
                            message.Hue};
    case 2:
        return JournalEntry{message.Name, message.Hue == 0 ? profile.EmoteHue : message.Hue};
    case 6:
        // Labels of mobiles stay out of the journal; those of other valid objects get the "you
        // see" text when they have no name.
        if (dynamic_cast<Mobile*>(message.Parent))
            return std::nullopt;
        if (validParent)
            return JournalEntry{message.Name.empty() ? ResGeneral::get_YouSee() : message.Name, message.Hue};
        return JournalEntry{u"", message.Hue};
    case 10:
        return JournalEntry{message.Name, message.Hue};
    // For these three channels the name is set into a localized pattern, and the profile's hue
    // replaces the message's own.
    case 13:
        return JournalEntry{Format::Composite(ResGeneral::get_Guild0(), message.Name),
                            profile.GuildMessageHue};
    case 14:
        return JournalEntry{Format::Composite(ResGeneral::get_Alliance0(), message.Name),
                            profile.AllyMessageHue};
    case 255:
        return JournalEntry{Format::Composite(ResGeneral::get_Party0(), message.Name),
                            profile.PartyMessageHue};
    default:
        // An unknown type is logged but still reaches the journal, with name and hue unchanged.
        Log::Warn("Unhandled text type " + std::to_string(message.Type) + "  -  text: '" +
                  Utf::ToUtf8(message.Text) + "'");
        return JournalEntry{message.Name, message.Hue};
    }
}

void GameScene::ChatOnMessageReceived(const GameSceneMessage& message) {
    // The entry is worked out before the text is tested, so an unknown type is logged even when
    // its text is empty.
    const std::optional<JournalEntry> entry = JournalEntryFor(message, CurrentProfileOrDefaults());
    if (!entry || message.Text.empty())
        return;
    const std::optional<std::uint32_t> serial =
        message.Parent ? std::optional<std::uint32_t>(message.Parent->Serial) : std::nullopt;
    host_.AddJournal(world_, message.Text, entry->Hue, entry->Name, serial, message.TextType,
                     message.IsUnicode, message.Type);
}

void GameScene::SocketOnDisconnected(int errorCode) {
    // The scene's own disconnect while it leaves is no lost connection.
    if (leaving_ || !IsLoaded() || IsDestroyed())
        return;
    if (Settings::Current->Reconnect) {
        ReconnectRequested = true;
        return;
    }
    const std::u16string text =
        Format::Composite(ResGeneral::get_ConnectionLost0(), VesmarNames::ConnectionError(errorCode));
    // The box may outlive the scene, so its callback captures the host and the world by reference
    // and not this scene.
    host_.ShowMessageBox(text, 200, 200,
                         [&host = host_, &world = world_] { host.SwitchToLoginScene(world, false); });
}

void GameScene::RequestQuitGame() {
    std::weak_ptr<bool> alive = alive_;
    // The answer may come after the scene is gone, so the callback tests the alive token before it
    // touches a member. It also does nothing if the scene is already leaving.
    host_.ShowQuestion(ResGeneral::get_QuitPrompt(), [this, alive](bool yes) {
        const std::shared_ptr<bool> live = alive.lock();
        if (!yes || !live || !*live || leaving_)
            return;
        // Tests the single bit: flags of 0x6 contain 0x2 and take this path, 0x4 does not. The
        // connection stays open here, as the server's answer completes the quit.
        if ((std::uint32_t(world_.ClientFeatures.get_Flags()) & LogoutNotificationFlag) != 0) {
            DisconnectionRequested = true;
            NetClientExt::Send_LogoutNotification(world_.Net());
            return;
        }
        // Set before Disconnect, so that the callback this may raise shows no box and requests no
        // reconnect.
        leaving_ = true;
        world_.Net().Disconnect();
        host_.SwitchToLoginScene(world_, false);
    });
}

// Needs a loaded profile, not merely the defaults, and lasts only until the player's
// DeathScreenTimer is reached.
bool GameScene::DeathScreenDue() const {
    const PlayerMobile* player = world_.Player.get();
    return ProfileManager::Current && ProfileManager::Current->EnableDeathScreen && world_.get_InGame() &&
           player && player->get_IsDead() && FrameClock::Now < player->DeathScreenTimer;
}

bool GameScene::CheckDeathScreen(EldmoorBatcher2D& batcher) {
    if (!DeathScreenDue())
        return false;
    if (!deathText_)
        deathText_ = RenderedText::Create(ResGeneral::get_YouAreDead(), 0xFFFF, 3, false, FontStyle(8),
                                          TEXT_ALIGN_TYPE::Left, 0, 30, false);
    batcher.Begin();
    if (deathText_->get_HasContent()) {
        const Platform::Rectangle& view = Camera.Bounds;
        const std::int32_t x = view.x + view.width / 2 - deathText_->Width / 2;
        const std::int32_t y = (view.y + view.height) / 2;
        deathText_->Draw(batcher, x, y, 0, 0, 0, deathText_->Width, deathText_->Height, 0);
    }
    batcher.End();
    // Returns true even when the text has no content, so the world is not drawn while the screen
    // is due.
    return true;
}

// Does nothing unless following is on, so the message appears once. The path is emptied and
// AutoWalking cleared together, which ends the current walk at once.
void GameScene::StopFollowing() {
    if (!FollowingMode)
        return;
    FollowingMode = false;
    FollowingTarget = 0;
    if (world_.Player && world_.Player->Pathfinder) {
        world_.Player->Pathfinder->Path.clear();
        world_.Player->Pathfinder->PathSize = 0;
        world_.Player->Pathfinder->PointIndex = 0;
        world_.Player->Pathfinder->AutoWalking = false;
    }
    host_.ShowMessage(world_, world_.Player.get(), ResGeneral::get_StoppedFollowing(), u"", 0, 0, 3, 0);
}
