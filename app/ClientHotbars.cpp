// ClientHotbars: the hotbar model of the run and its hooks.
#include "app/ClientHotbars.h"

#include "app/ClientObjectPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/WiringKit.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/hotbar/VesmarHotbar.h"
#include "game/Macro.h"
#include "gumps/MacroButtonGump.h"
#include "ui/UIManager.h"

void ClientHotbars::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    VesmarFeatures& features = *kit.features;
    const std::shared_ptr<UIManager>& windows = kit.windows;
    ClientObjectPacketServices& objects = *kit.objects;
    VesmarHotbar::Host host;
    host.CurrentProfile = [] { return ProfileManager::Current; };
    host.ProfileFolder = [] { return ProfileManager::CharacterFolder; };
    host.WriteProfile = [](const Profile& profile, const std::filesystem::path& folder) {
        ProfileManager::SaveOrThrow(profile, folder, "profile.json");
    };
    host.Windows = [weak = std::weak_ptr<UIManager>(windows)] { return weak.lock().get(); };
    host.ClientBounds = [&context] {
        GameController* game = context.Game();
        return game ? game->get_ClientBounds() : Platform::Rectangle{};
    };
    host.Now = [] { return FrameClock::Now; };
    // A floating macro button with a macro gives its macro by name.
    host.MacroButtonAction = [](Game::UI::Controls::Control& dropped) -> std::optional<HotbarSlot> {
        const auto* button = dynamic_cast<const MacroButtonGump*>(&dropped);
        if (!button || !button->TheMacro)
            return std::nullopt;
        return HotbarSlot::MacroSlot(button->TheMacro->Name);
    };
    auto hotbar = std::make_shared<VesmarHotbar>(std::move(host));
    features.Hotbar = hotbar;
    windows->set_DragEnd(
        [weak = std::weak_ptr<VesmarHotbar>(hotbar)](UIManager::Control& window, Platform::Point at) {
            if (const std::shared_ptr<VesmarHotbar> live = weak.lock())
                live->OnDragEnd(window, at);
        });
    objects.HotbarTarget = [weak = std::weak_ptr<VesmarHotbar>(hotbar)](World& world) {
        if (const std::shared_ptr<VesmarHotbar> live = weak.lock())
            live->OnServerTarget(world);
    };
}
