// RegistryOptionsPages: what the settings window's Counters, Containers, Experimental and Info bar
// pages, and the macro page's editor, reach in the running program: the container windows and
// their scale, the player's paperdoll, containers.txt, the product's own assets, infobar.xml, the
// info bar window and the assistant's saved scripts and routines.
#include "app/ClientAssistant.h"
#include "app/EldmoorOnline.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/RegistryOptionsWindows.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/sounds/SoundsLoader.h"
#include "core/Log.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/World.h"
#include "game/managers/ContainerManager.h"
#include "game/managers/InfoBarManager.h"
#include "gumps/ContainerGump.h"
#include "gumps/InfoBarGump.h"
#include "render/Art.h"
#include "render/Gump.h"
#include "render/Sound.h"
#include "ui/UIManager.h"

using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::InfoBarGump;
using Game::UI::Gumps::OptionsGump;

namespace {

// Art, gump images, sounds with the loaded ones forgotten, then the strings.
void ReloadOurAssets(EldmoorOnline& game) {
    // Each part is tested on its own, so a missing one is skipped and the rest still reload.
    if (game.Art)
        game.Art->Reload();
    if (game.GumpArt)
        game.GumpArt->Reload();
    if (game.FileManager)
        if (SoundsLoader* sounds = game.FileManager->get_Sounds())
            sounds->LoadOurs();
    // The sounds are cleared after the loader has run, so that one asked for afterwards is made
    // from the newly loaded data and not from the old.
    if (game.Sounds)
        game.Sounds->ClearSounds();
    if (game.FileManager)
        if (ClilocLoader* clilocs = game.FileManager->get_Clilocs())
            clilocs->Reload();
}

// Both directions accept the state they find: hiding with no bar open does nothing, and showing
// with one open refreshes that bar instead of adding a second.
void ShowInfoBar(UIManager& windows, World& world, bool shown) {
    const auto open = windows.GetGump<InfoBarGump>();
    // A bar that is disposed but still found counts as closed, so showing then makes a new one.
    const bool isOpen = open && !open->get_IsDisposed();
    if (!shown) {
        if (isOpen)
            open->Dispose();
        return;
    }
    if (isOpen) {
        // The items are rebuilt before the bar is brought into view, so it comes up with the
        // current entries.
        open->ResetItems();
        windows.ShowInView(*open);
        return;
    }
    auto bar = InfoBarGump::Create(world);
    bar->X = 300;
    bar->Y = 300;
    windows.Add(bar, true);
}

} // namespace

void RegistryOptionsWindows::AddPageServices(OptionsGump::Services& services, GameContext& context, World& world,
                                             std::weak_ptr<UIManager> windows) {
    // The manager is held weakly here, so a call after the interface is gone changes nothing.
    services.RescaleContainers = [windows](float scale) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        if (!manager)
            return;
        // The new scale is stored first. The open containers are then only marked stale, and when
        // they refresh they must find the new value already in place.
        manager->ContainerScale = scale;
        for (const auto& window : manager->get_Gumps())
            if (auto* container = dynamic_cast<ContainerGump*>(window.get()); container && !container->get_IsDisposed())
                container->ContentsStale = true;
    };
    // The world is captured by reference, here and in the services below, so the services must not
    // be called once that world is gone.
    services.RebuildPlayerPaperDoll = [&context, &world] {
        if (world.Player)
            context.GameWindows().RebuildPaperDoll(world.Player->Serial);
    };
    services.RebuildContainersFile = [&world] {
        if (world.ContainerManager)
            world.ContainerManager->BuildContainerFile(true);
    };
    services.ReloadOurAssets = [&context] {
        if (GameController* game = context.Game())
            ReloadOurAssets(game->Container());
    };
    services.SaveInfoBar = [&world] {
        if (!world.InfoBarManager)
            return;
        // A failed write is logged and goes no further, so the settings window carries on. Only
        // WriteError is caught; another exception still reaches the caller.
        try {
            world.InfoBarManager->Save();
        } catch (const ProfileListFile::WriteError& error) {
            Log::Error(std::string("Info bar: ") + error.what());
        }
    };
    // This is fetched once, when the services are made, unlike the actions around it that look up
    // their target when called. Without an assistant the field keeps its default.
    if (const std::shared_ptr<ClientAssistant>& assistant = context.SharedAssistant())
        services.MacroAssistant = assistant->MacroChoices();
    services.ShowInfoBar = [windows, &world](bool shown) {
        if (const std::shared_ptr<UIManager> manager = windows.lock())
            ShowInfoBar(*manager, world, shown);
    };
}
