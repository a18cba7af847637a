// ClientUpdates: the update watcher's wiring in the running client.
#include "app/ClientUpdates.h"

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "login/LoginScene.h"
#include "login/LoginUpdateReceiver.h"
#include "login/VesmarSetup.h"
#include "login/VesmarUpdateGump.h"
#include "login/VesmarUpdates.h"
#include "ui/IVesmarToasts.h"
#include "ui/UIManager.h"
#include "VesmarBuildInfo.h"

// Fills a host with the calls through which the watcher reaches the set-up, the login session, the
// toasts and the game loop. It then joins the watcher to its window and to the login receiver.
// Session, game, scene and world are looked up when a call runs, not during this set-up. The
// context and the caller receive the same watcher.
std::shared_ptr<VesmarUpdates> ClientUpdates::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::shared_ptr<IVesmarToasts> toasts = kit.product->SharedToasts();
    VesmarInstall::ToolRunner* runner = kit.runner;
    VesmarUpdates::Host host;
    host.Managed = [] { return VesmarSetup::get_Managed(); };
    // Both are fixed before the game loop starts: the check task may read them.
    host.Root = [] { return VesmarSetup::get_Root(); };
    host.App = [] { return VesmarSetup::App; };
    host.WebAddress = VESMAR_WEB_URL;
    host.Session = [] { return LoginScene::RememberedSession; };
    host.Toast = [toasts](World& world, std::u16string_view text) {
        if (toasts)
            toasts->Show(world, text, std::u16string(u"update"), 0, 0);
    };
    host.Restart = [&context] {
        // The relaunch is requested before the loop is told to end, so the request is already in
        // place when the game exits.
        VesmarSetup::RelaunchOnExit();
        if (GameController* game = context.Game())
            game->Exit();
    };
    host.Runner = runner;
    auto watcher = std::make_shared<VesmarUpdates>(std::move(host));
    // The window holds the watcher; the watcher reaches the window only through this call.
    std::weak_ptr<VesmarUpdates> weak = watcher;
    // This call is stored in the watcher itself. Capturing a shared pointer would make the watcher
    // own itself, and it would never be freed.
    watcher->set_ShowWindow([windows, weak](World& world) {
        Game::UI::Gumps::VesmarUpdateGump::Show(world, windows.lock(), weak.lock());
    });
    context.set_Watcher(watcher);
    context.set_Updates(std::make_unique<LoginUpdateReceiver>([&context] { return context.CurrentScene(); }, watcher,
                                                              [&context] { return context.CurrentWorld(); }));
    return watcher;
}
