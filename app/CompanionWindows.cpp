// CompanionWindows: wiring the pet bar, the party windows and the boss overlay.
#include "app/CompanionWindows.h"

#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/TrackedWindows.h"
#include "app/WiringKit.h"
#include "gumps/TopBarGump.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/party/VesmarPartyInviteGump.h"
#include "features/pets/VesmarPetBar.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "gumps/SystemChatControl.h"
#include "scenes/GameScene.h"
#include "ui/UIManager.h"
#include "ui/WindowFactories.h"
#include "ui/controls/StbTextBox.h"

namespace {

// Gives an empty rectangle while there is no game, so callers receive a value in either case.
Platform::Rectangle ClientBounds(GameContext& context) {
    GameController* game = context.Game();
    return game ? game->get_ClientBounds() : Platform::Rectangle{};
}

VesmarPetBar::Host PetBarHost(GameContext& context, const std::weak_ptr<UIManager>& windows) {
    VesmarPetBar::Host host;
    // The profile and its folder are read on each call and not stored, so after a change of
    // profile the pet bar works with the current pair.
    host.CurrentProfile = [] { return ProfileManager::Current; };
    host.ProfileFolder = [] { return ProfileManager::CharacterFolder; };
    host.WriteProfile = [](const Profile& profile, const std::filesystem::path& folder) {
        ProfileManager::SaveOrThrow(profile, folder, "profile.json");
    };
    host.Windows = [windows] { return windows.lock().get(); };
    host.ClientBounds = [&context] { return ClientBounds(context); };
    host.Now = [] { return FrameClock::Now; };
    return host;
}

VesmarBossGump::Services BossServices(GameContext& context, VesmarBossState& state) {
    VesmarBossGump::Services services;
    // A bare pointer: whoever calls this must keep the owner of the state alive for as long as the
    // services are used. Install does so through Keep.
    services.State = &state;
    services.Now = [] { return FrameClock::Now; };
    services.GameView = [&context]() -> std::optional<Platform::Rectangle> {
        GameScene* scene = context.CurrentGameScene();
        // Without a scene the answer is "no view" and not an empty rectangle, so the overlay can
        // tell the two apart.
        if (!scene)
            return std::nullopt;
        return scene->Camera.Bounds;
    };
    services.ClientArea = [&context] { return ClientBounds(context); };
    return services;
}

} // namespace

void CompanionWindows::AddFactories(WindowFactories& factories, GameContext& context) {
    factories.Set(WindowKind::PartyInvite,
                  [&context](IWindowRegistry::Window&) -> std::shared_ptr<Game::UI::Controls::Control> {
                      World* world = context.CurrentWorld();
                      // An inviter of 0 means that no invitation is pending. The factory then
                      // returns null, so a record without a pending invitation yields no window.
                      if (!world || !world->PartyManager || world->PartyManager->Inviter == 0)
                          return nullptr;
                      return VesmarPartyInviteGump::Create(*world, world->PartyManager->Inviter,
                                                                     ClientBounds(context));
                  });
}

void CompanionWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    const std::shared_ptr<WindowRegistry>& registry = kit.registry;
    const std::weak_ptr<UIManager> windows = kit.windows;
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    // The pet bar has to exist before the toggle hook below is made. The hook takes a weak pointer
    // from it, and one taken earlier would be empty, leaving the toggle without effect.
    features->PetBar = std::make_shared<VesmarPetBar>(features->Pets, PetBarHost(context, windows));
    // The features own the bar and the hook only borrows it. Once the bar is gone, the toggle does
    // nothing.
    hooks.TogglePetBar = [bar = std::weak_ptr<VesmarPetBar>(features->PetBar)](World& world) {
        if (const std::shared_ptr<VesmarPetBar> live = bar.lock())
            live->Toggle(world);
    };
    hooks.OpenParty = [&context, weakRegistry = std::weak_ptr<WindowRegistry>(registry), windows](World& world) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        if (!manager)
            return;
        VesmarPartyGump::Services services;
        services.SetChatText = [](const std::u16string& text) {
            // The chat line is looked up when text is set, not when the party window opens, so the
            // text goes to the line that is current at that moment. Without a line the text is
            // dropped.
            if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine())
                chat->get_TextBox()->SetText(text);
        };
        // The window opens even when the registry is gone; in that case it is just not tracked. A
        // null result is not tracked either.
        const auto opened = VesmarPartyGump::Open(world, *manager, services, ClientBounds(context));
        // The party's changes reach the window through its record.
        if (const std::shared_ptr<WindowRegistry> open = weakRegistry.lock(); opened && open)
            TrackedWindows::Track(*open, WindowKind::Party, opened);
    };
    // The state lives in the features; the overlay reads it while it is open.
    features->ShowBossBars = [&context, windows, weak = std::weak_ptr<VesmarFeatures>(features)](World& world) {
        // This call is stored in the features, so it holds them weakly. A shared pointer here
        // would form a cycle and the features would never be freed.
        const std::shared_ptr<UIManager> manager = windows.lock();
        const std::shared_ptr<VesmarFeatures> live = weak.lock();
        if (!manager || !live)
            return;
        VesmarBossGump::Services services = BossServices(context, live->Boss);
        // The services carry a bare pointer to the boss state inside the features. This shared
        // pointer keeps that state valid for as long as a copy of the services exists.
        services.Keep = live;
        // The frames start under the top bar while it is open.
        services.TopBar = [windows]() -> std::optional<Platform::Rectangle> {
            // Asked anew on each call, because the bar can open, move or close while the overlay
            // is up. The manager is held weakly here too.
            const std::shared_ptr<UIManager> open = windows.lock();
            const auto bar = open ? open->GetGump<Game::UI::Gumps::TopBarGump>() : nullptr;
            // A disposed bar may still be found by the lookup, so it is treated as no bar and its
            // old place is not used.
            if (!bar || bar->get_IsDisposed())
                return std::nullopt;
            return Platform::Rectangle{bar->X, bar->Y, bar->Width, bar->Height};
        };
        VesmarBossGump::Ensure(world, *manager, services);
    };
}
