// ClientGameSceneHost: the game scene's calls that reach the program's parts.
#include "app/ClientGameSceneHost.h"

#include "app/ClientAssistant.h"
#include "app/ClientTopBar.h"
#include "app/EldmoorOnline.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/RegistryDialogWindows.h"
#include "app/RegistryLayoutWindows.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/JournalManager.h"
#include "game/managers/MessageManager.h"
#include "gumps/MessageBoxGump.h"
#include "gumps/SystemChatControl.h"
#include "gumps/WorldViewportGump.h"
#include "login/LoginScene.h"
#include "login/VesmarUpdates.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "ui/Mouse.h"
#include "gumps/WorldMapGump.h"
#include "ui/GumpLayoutFile.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"

// Carries the game scene's requests to the window manager, the world's managers, the run's
// features, the assistant and the controller. Each call looks its target up again through the
// context or the features pointer, and where that target is optional and absent it does nothing or
// returns a plain value. Instance methods mostly work on the windows of their own game, while the
// static chat line lookup has no game and uses the process's current ones.
std::shared_ptr<UIManager> ClientGameSceneHost::Windows() {
    // The windows of this scene's own game: the process's current ones are the last game's made, and
    // go with it while this game plays on.
    if (GameController* game = context_.Game())
        return std::dynamic_pointer_cast<UIManager>(game->Services().windows);
    // Reached only without a controller. A game whose windows slot is empty or holds another kind
    // of manager gives null above and does not fall back to this.
    return CurrentWindows();
}

std::shared_ptr<UIManager> ClientGameSceneHost::CurrentWindows() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

void ClientGameSceneHost::SendPropertyRequests(World& world) {
    context_.Handlers().SendReraVedodaRequests(world);
}

void ClientGameSceneHost::ClearMapMarkers() {
    if (features_)
        features_->MapMarkers.Clear();
}

void ClientGameSceneHost::ClearMembers() {
    if (features_)
        features_->Members.Clear();
}

void ClientGameSceneHost::ClearHouse() {
    if (features_)
        features_->House.Clear();
}

void ClientGameSceneHost::UpdateAssistant() {
    // Get() makes the controller on its first call, so the first frame creates it if nothing
    // earlier has.
    if (ClientAssistant* assistant = context_.Assistant())
        assistant->Get().Update(context_.CurrentWorld());
}

bool ClientGameSceneHost::AssistantHandleKey(std::int32_t key, bool ctrl, bool alt, bool shift) {
    ClientAssistant* assistant = context_.Assistant();
    return assistant && assistant->Get().HandleKey(key, ctrl, alt, shift);
}

void ClientGameSceneHost::DrawSpeakerIcons(EldmoorBatcher2D& batcher) {
    GameScene* scene = context_.CurrentGameScene();
    // Zeroed before the early return, so a pass that draws nothing reports 0 and not the count of
    // the pass before.
    speakerIconsDrawn_ = 0;
    if (!features_ || !features_->Voice || !scene)
        return;
    VesmarSpeakerIcon::View view;
    view.Camera = &scene->Camera;
    // The view only borrows the camera and the profile and is built anew for each pass, so a
    // changed profile is picked up on the next one. The profile pointer is null while none is
    // current.
    view.Profile = ProfileManager::Current.get();
    speakerIconsDrawn_ =
        VesmarSpeakerIcon::DrawOverheads(batcher, scene->get_World(), *features_->Voice, view, 0);
}

void ClientGameSceneHost::DrawQuestMarks(EldmoorBatcher2D& batcher) {
    GameScene* scene = context_.CurrentGameScene();
    // Reset ahead of the checks for the same reason as the speaking icons' count.
    questMarksDrawn_ = 0;
    if (!features_ || !scene)
        return;
    VesmarSpeakerIcon::View view;
    view.Camera = &scene->Camera;
    view.Profile = ProfileManager::Current.get();
    questMarksDrawn_ = features_->QuestMarks.DrawOverheads(batcher, scene->get_World(), view, 0);
}

void ClientGameSceneHost::ClearQuestMarks() {
    if (features_)
        features_->QuestMarks.Replace({});
}

bool ClientGameSceneHost::VoiceSwallowsKey(std::int32_t key) {
    // False without voice, so the key stays free for whoever is asked next.
    return features_ && features_->Voice && features_->Voice->SwallowsKey(key);
}

void ClientGameSceneHost::ClearWindows() {
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->Clear();
}

void ClientGameSceneHost::SetContainerScale(float scale) {
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->ContainerScale = scale;
}

bool ClientGameSceneHost::IsMouseOverWorld() {
    const std::shared_ptr<UIManager> windows = Windows();
    return windows && windows->get_IsMouseOverWorld();
}

void ClientGameSceneHost::ClosePopupOutsideMouse() {
    const std::shared_ptr<UIManager> windows = Windows();
    const std::shared_ptr<UIManager::Control> popup = windows ? windows->get_PopupMenu() : nullptr;
    if (!popup)
        return;
    const Platform::Point at = context_.MouseInput().Position;
    // Widened to 64 bits so that adding the width or height to the popup's corner below cannot
    // overflow.
    const std::int64_t x = at.x;
    const std::int64_t y = at.y;
    // The left and top edges are inside, the right and bottom ones outside. A popup at X 100 with
    // width 50 covers 100 to 149, so a mouse at 150 closes it. Showing a null popup is how it is
    // closed.
    if (!(popup->X <= x && x < std::int64_t(popup->X) + popup->Width && popup->Y <= y &&
          y < std::int64_t(popup->Y) + popup->Height))
        windows->ShowGamePopup(nullptr);
}

bool ClientGameSceneHost::IsDraggingWindow() {
    const std::shared_ptr<UIManager> windows = Windows();
    return windows && windows->get_IsDragging();
}

std::shared_ptr<SystemChatControl> ClientGameSceneHost::CurrentChatLine() {
    const std::shared_ptr<UIManager> windows = CurrentWindows();
    auto chat = windows ? std::dynamic_pointer_cast<SystemChatControl>(windows->ChatLine.Get()) : nullptr;
    // A disposed chat line counts as none, so callers need to test only for null.
    return chat && !chat->get_IsDisposed() ? chat : nullptr;
}

void ClientGameSceneHost::AddWorldViewport(World& world, GameScene& scene) {
    const std::shared_ptr<UIManager> windows = Windows();
    if (!windows)
        return;
    WorldViewportGump::Host host;
    // The callbacks capture the context itself and not this host, so they do not depend on the
    // host's lifetime, but the context must outlive the window. The controller is looked up at
    // each call, with a scale of 1 or a version of 0 when there is none.
    host.DpiScale = [&context = context_] {
        GameController* game = context.Game();
        return game ? game->get_DpiScale() : 1.0f;
    };
    host.ClientVersion = [&context = context_] {
        GameController* game = context.Game();
        return game ? game->Container().Version : 0u;
    };
    windows->Add(WorldViewportGump::Create(world, scene, History, std::move(host)), false);
}

IGameSceneHost::ChatLineState ClientGameSceneHost::ChatLine() {
    const std::shared_ptr<UIManager> windows = Windows();
    const std::shared_ptr<UIManager::Control> focus = windows ? windows->get_KeyboardFocusControl() : nullptr;
    ChatLineState state;
    // With no focused control the keys belong to the world, so this starts out true even when no
    // chat line exists. Callers have to read Exists as well before they take it for a focused chat
    // line.
    state.Focused = !focus;
    const std::shared_ptr<SystemChatControl> chat = CurrentChatLine();
    if (!chat)
        return state;
    state.Exists = true;
    // Focus on the chat's own text box counts too. Any other focused control, such as a text box
    // in another window, leaves this false.
    state.Focused = state.Focused || focus == chat->get_TextBox();
    state.Mode = std::int32_t(chat->get_Mode());
    state.Active = chat->get_IsActive();
    state.Composing = chat->get_IsComposing();
    state.HasText = !chat->get_TextBox()->get_Text().empty();
    return state;
}

void ClientGameSceneHost::FocusChatLine() {
    // Whatever held the focus loses it first, and this happens even when there is no chat line to
    // take it over.
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->set_KeyboardFocusControl(nullptr);
    if (const std::shared_ptr<SystemChatControl> chat = CurrentChatLine())
        chat->SetFocus();
}

void ClientGameSceneHost::SetChatLineActive(bool active) {
    if (const std::shared_ptr<SystemChatControl> chat = CurrentChatLine())
        chat->set_IsActive(active);
}

VesmarSky& ClientGameSceneHost::Sky() {
    return context_.Sky();
}

bool ClientGameSceneHost::DesignerPlacing(World& world) {
    // Holding the button paints components only; erasing and picking take a press each.
    const HouseCustomizationManager* designer = world.HouseCustomizationManager.get();
    // All three must hold: with a component chosen and both modes off the answer is true, while
    // turning on either mode makes it false although the component is still chosen. A world
    // without a designer gives false.
    return designer && designer->SelectedGraphic != 0 && !designer->EraseMode && !designer->PickMode;
}

void ClientGameSceneHost::DesignerTargetWorld(World& world, GameObject& object) {
    if (HouseCustomizationManager* designer = world.HouseCustomizationManager.get())
        designer->OnTargetWorld(&object);
}

int ClientGameSceneHost::SubscribeMessages(World& world,
                                           std::function<void(const GameSceneMessage&)> handler) {
    // 0 stands for "not subscribed" when the world has no message manager.
    if (!world.MessageManager)
        return 0;
    // The subscription owns the handler from here on, so whatever the handler captured must stay
    // valid until the returned token is given to UnsubscribeMessages on the same world.
    return world.MessageManager->add_MessageReceived(
        [handler = std::move(handler)](Entity* parent, const MessageEventArgs& e) {
            // The type and text kind enums are narrowed to bytes for the scene's message;
            // ShowMessage casts the type back the other way.
            handler(GameSceneMessage{parent, e.Text, e.Name, e.Hue, std::uint8_t(e.Type), e.Font,
                                     std::uint8_t(e.TextKind), e.IsUnicode});
        });
}

void ClientGameSceneHost::UnsubscribeMessages(World& world, int token) {
    if (world.MessageManager)
        world.MessageManager->remove_MessageReceived(token);
}

void ClientGameSceneHost::ShowMessage(World& world, Entity* parent, const std::u16string& text,
                                      const std::u16string& name, std::uint16_t hue, std::uint8_t type,
                                      std::uint8_t font, std::uint8_t textType) {
    if (world.MessageManager)
        world.MessageManager->HandleMessage(parent, text, name, hue, MessageType(type), font, textType, false,
                                            u"");
}

void ClientGameSceneHost::AddJournal(World& world, const std::u16string& text, std::uint16_t hue,
                                     const std::u16string& name, std::optional<std::uint32_t> serial,
                                     std::uint8_t textType, bool unicode, std::uint8_t type) {
    if (world.JournalManager)
        world.JournalManager->Add(text, hue, name, serial, textType, unicode, type);
}

void ClientGameSceneHost::SwitchToLoginScene(World&, bool reconnecting) {
    GameController* game = context_.Game();
    std::unique_ptr<Scene> scene = game ? game->Services().scenes->CreateLoginScene() : nullptr;
    // Taken before the move below, which leaves the local pointer empty. It is null when the slot
    // made some other kind of scene; that scene is still set, but the reconnecting flag is then
    // not applied.
    LoginScene* login = dynamic_cast<LoginScene*>(scene.get());
    // A scene exists only if there was a game, so this one check also covers the use of the
    // controller below.
    if (!scene)
        return;
    game->SetScene(std::move(scene));
    // Right after it is set, so that its next frame logs in again at once.
    if (login && reconnecting)
        login->Reconnecting = true;
}

void ClientGameSceneHost::CreateTopBar() {
    ClientTopBar::Open(context_, Windows(), features_);
}

void ClientGameSceneHost::StartNews() {
    if (features_ && features_->News)
        features_->News->Start();
}

void ClientGameSceneHost::StartUpdates() {
    if (const std::shared_ptr<VesmarUpdates>& updates = context_.Watcher())
        updates->Start();
}

void ClientGameSceneHost::TickUpdates() {
    GameScene* scene = context_.CurrentGameScene();
    // Ticking needs the current scene for its world, while StartUpdates does not; a frame without
    // a scene skips the tick.
    if (const std::shared_ptr<VesmarUpdates>& updates = context_.Watcher(); updates && scene)
        updates->Tick(scene->get_World());
}

void ClientGameSceneHost::SaveWorldMapSettings() {
    if (const std::shared_ptr<UIManager> windows = Windows())
        if (const std::shared_ptr<WorldMapGump> map = windows->GetGump<WorldMapGump>())
            map->SaveSettings();
}

void ClientGameSceneHost::ShowMessageBox(const std::u16string& text, std::int32_t width, std::int32_t height,
                                         std::function<void()> confirmed) {
    const std::shared_ptr<UIManager> windows = Windows();
    World* world = context_.CurrentWorld();
    // Without windows or a world no box opens and the confirmation never runs, so a caller must
    // not count on being called back.
    if (!windows || !world)
        return;
    windows->Add(Game::UI::Gumps::MessageBoxGump::Create(
        *world, width, height, text, [confirmed = std::move(confirmed)](bool ok) {
            // The box reports its answer as a flag and only OK goes on. The function is tested
            // too, because calling an empty std::function throws.
            if (ok && confirmed)
                confirmed();
        }));
}

void ClientGameSceneHost::ShowQuestion(const std::u16string& text, std::function<void(bool yes)> answered) {
    // With no window manager the question is not opened here and the answer callback is dropped
    // uncalled.
    if (const std::shared_ptr<UIManager> windows = Windows())
        RegistryDialogWindows::OpenQuestion(context_, *windows, text, std::move(answered));
}

void ClientGameSceneHost::ResetSkyAndGround() {
    Sky().Reset();
}

void ClientGameSceneHost::SaveWindows(const std::filesystem::path&) {
    const std::shared_ptr<UIManager> windows = Windows();
    World* world = context_.CurrentWorld();
    // Saving needs the current world as well as the windows, so it has to run before either is
    // gone; afterwards nothing is written.
    if (windows && world)
        RegistryLayoutWindows::Save(*world, *windows);
}
