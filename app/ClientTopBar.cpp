// ClientTopBar: the top bar's wiring in the running client.
#include "app/ClientTopBar.h"

#include <chrono>

#include "VesmarBuildInfo.h"
#include "app/ClientAssistantWindows.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "base/data/EOFileManager.h"
#include "core/PlatformHelper.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/house/VesmarHousePacket.h"
#include "features/news/VesmarNewsGump.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/World.h"
#include "gumps/ITopBarParts.h"
#include "gumps/TopBarGump.h"
#include "login/VesmarUpdates.h"
#include "ui/UIManager.h"

namespace {

using Game::UI::Gumps::TopBarGump;

// The product's windows, the assistant's, house, store and badges as the run has them.
class Parts : public Game::UI::Gumps::ITopBarParts {
public:
    // Holds the manager, the features and the watcher weakly, so an open bar does not keep them
    // alive through these parts. Queries lock the features on each call and answer 0, false or an
    // empty text once they are gone. The watcher is the one the context had when the bar was
    // opened. The context is a plain reference and must outlive this object.
    Parts(std::weak_ptr<UIManager> windows, std::weak_ptr<VesmarFeatures> features,
          std::weak_ptr<VesmarUpdates> updates, GameContext& context)
        : windows_(std::move(windows)), features_(std::move(features)), updates_(std::move(updates)),
          context_(context) {}

    // Runs the action behind one button number. A number without a case does nothing, and neither
    // does a button whose feature is absent (10, 12, 16) or whose watcher is gone (11). A new
    // button therefore needs its own case here before it has any effect.
    void Press(std::int32_t kind, ::World& world) override {
        const std::shared_ptr<VesmarFeatures> features = features_.lock();
        switch (kind) {
        case 4:
            // The button closes the open window, wherever it lies.
            if (const std::shared_ptr<UIManager> manager = windows_.lock()) {
                // A window that is found but already disposed counts as closed, so the press goes
                // on to open a new one instead of disposing the old one again.
                if (const auto open = manager->GetGump<VesmarCommsGump>(); open && !open->get_IsDisposed()) {
                    open->Dispose();
                    // Leaves the switch. Without it, control would reach the opening call below
                    // and the window just closed would be asked to open again.
                    break;
                }
            }
            GameActions::Windows().OpenComms(world);
            break;
        case 10:
            if (features && features->News)
                VesmarNewsGump::Toggle(
                    windows_.lock(), world,
                    {features->News, [](std::string_view address) { PlatformHelper::LaunchBrowser(address); },
                     VESMAR_WEB_URL});
            break;
        case 11:
            if (const std::shared_ptr<VesmarUpdates> updates = updates_.lock())
                updates->CheckNow(world);
            break;
        case 13:
            ClientAssistantWindows::Toggle(context_, windows_.lock(), world);
            break;
        case 12:
            if (features && features->Hotbar)
                features->Hotbar->Toggle(world);
            break;
        case 15:
            GameActions::Windows().TogglePetBar(world);
            break;
        case 16:
            if (features && features->ToggleStore)
                features->ToggleStore(world);
            break;
        default:
            break;
        }
    }
    std::int32_t HouseVersion() const override {
        const auto features = features_.lock();
        return features ? features->House.get_Version() : 0;
    }
    bool InsideHouse() const override {
        const auto features = features_.lock();
        return features && features->House.get_Inside();
    }
    std::u16string HouseTooltip() const override {
        const auto features = features_.lock();
        return features ? features->House.get_Tooltip() : std::u16string();
    }
    void PressHouse(::World& world) override {
        if (const auto features = features_.lock())
            VesmarHousePacket::SendPressed(features->House, world.Net(), world.Now());
    }
    bool StoreEnabled() const override {
        const auto features = features_.lock();
        return features && features->Store->get_Enabled();
    }
    void RefreshNews() override {
        // The ten minutes are only a limit handed over: the news object decides whether it
        // refreshes.
        if (const auto features = features_.lock(); features && features->News)
            features->News->RefreshIfOlder(std::chrono::minutes(10));
    }
    bool NewsUnread() override {
        const auto features = features_.lock();
        return features && features->News && features->News->get_Unread();
    }
    bool MailUnread() const override {
        const auto features = features_.lock();
        // Either source is enough: an unread count of 0 with a "mail" badge of 1 gives true, and
        // so does a count of 2 with no badge.
        return features && (features->Mailbox.get_Unread() > 0 || features->Badges.Get(u"mail") > 0);
    }
    bool OtherBadges() const override {
        const auto features = features_.lock();
        return features && features->Badges.get_Other();
    }

private:
    std::weak_ptr<UIManager> windows_;
    std::weak_ptr<VesmarFeatures> features_;
    std::weak_ptr<VesmarUpdates> updates_;
    GameContext& context_;
};

} // namespace

// Needs both a window manager and a current world, and creates nothing without them. The hook in
// Install looks for an open bar before it calls this.
void ClientTopBar::Open(GameContext& context, const std::shared_ptr<UIManager>& windows,
                        const std::shared_ptr<VesmarFeatures>& features) {
    World* world = context.CurrentWorld();
    if (!windows || !world)
        return;
    const EOFileManager* files = context.Files();
    // The message table may be null when no game files are present. The last argument is a call
    // rather than a value, so the game and the manager are looked up anew whenever the size is
    // asked for. It captures the manager weakly because it lives on after this method returns.
    TopBarGump::Create(
        *world, *windows, std::make_shared<Parts>(windows, features, context.Watcher(), context),
        files ? files->get_Clilocs() : nullptr, [&context, weak = std::weak_ptr<UIManager>(windows)] {
            GameController* game = context.Game();
            const std::shared_ptr<UIManager> manager = weak.lock();
            // Without a manager the size comes from an empty rectangle, and without a game the
            // scale is 1.
            const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
            const float scale = game ? game->get_DpiScale() : 1.0f;
            // The cast cuts off the fraction: a client 1001 wide at a scale of 1.5 gives 1501.5
            // and so 1501.
            return Platform::Point{std::int32_t(float(client.width) * scale),
                                   std::int32_t(float(client.height) * scale)};
        });
}

void ClientTopBar::Close(const std::shared_ptr<UIManager>& windows) {
    // A null manager is treated like a manager without a bar. The hook in Install relies on this,
    // as it passes on the result of its lock unchecked.
    if (const auto bar = windows ? windows->GetGump<TopBarGump>() : nullptr)
        bar->Dispose();
}

void ClientTopBar::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    GameWindowsLookup::Hooks& hooks = *kit.hooks;
    std::weak_ptr<UIManager> windows = kit.windows;
    std::weak_ptr<VesmarFeatures> features = kit.features;
    // The hook outlives this call, so it takes copies of the weak pointers and not references to
    // the locals. The context is held by reference and has to outlive the hook.
    hooks.SetTopBarOpen = [&context, windows, features](bool open) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        // Closing comes first because it accepts a null manager. Opening requires a manager
        // without a bar, so switching the bar on twice leaves the first one in place.
        if (!open)
            Close(manager);
        else if (manager && !manager->GetGump<TopBarGump>())
            Open(context, manager, features.lock());
    };
}
