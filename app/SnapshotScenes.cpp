// SnapshotScenes: the scenes open their windows through the client's own entry points.
#include "app/SnapshotScenes.h"

#include <stdexcept>

#include "app/ClientTopBar.h"
#include "app/ClientAssistant.h"
#include "app/ClientAssistantWindows.h"
#include "VesmarBuildInfo.h"
#include "app/GameContext.h"
#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/notify/VesmarToasts.h"
#include "core/PlatformHelper.h"
#include "config/ProfileManager.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/craft/VesmarCraftMarkGump.h"
#include "features/news/VesmarNewsGump.h"
#include "features/skills/VesmarSkillsGump.h"
#include "features/quests/VesmarQuestGump.h"
#include "gumps/TopBarGump.h"
#include "login/VesmarUpdateGump.h"
#include "login/LoginScene.h"
#include "app/GameController.h"
#include "gumps/SpellbookGump.h"
#include "login/VesmarGameFilesGump.h"
#include "login/VesmarSetup.h"
#include "packets/PacketWindow.h"
#include "packets/WorldObjectPackets.h"

#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "packets/ServerGumpPackets.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "app/RegistryCommsWindows.h"
#include "app/RegistryStoreWindows.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/store/VesmarStoreGump.h"
#include "ui/UIManager.h"

namespace {

// The store and communication windows open with the services their own wiring gives them.
void StoreAndComms(VesmarSnapshotScenes& scenes, GameContext& context, std::weak_ptr<VesmarFeatures> features,
                   std::weak_ptr<UIManager> windows) {
    // The features and the window manager are captured weakly, so the table of scene callbacks
    // doesn't keep them alive. Each call locks the features again and gives null once they are
    // gone. The context is held by reference and has to outlive the table.
    scenes.OpenStore = [&context, features, windows](World& world, std::int32_t tab) {
        const std::shared_ptr<VesmarFeatures> shared = features.lock();
        return shared ? VesmarStoreGump::ShowOffline(
                            world, RegistryStoreWindows::Services(context, *shared, windows), tab)
                      : nullptr;
    };
    scenes.OpenComms = [features, windows](World& world, std::int32_t tab) {
        const std::shared_ptr<VesmarFeatures> shared = features.lock();
        return shared ? VesmarCommsGump::Open(world, tab, RegistryCommsWindows::Services(*shared, windows))
                      : nullptr;
    };
    // Read at each call, so the scenes get the settings that are current then. The pointer owns
    // nothing.
    scenes.ProgramSettings = [] { return Settings::Current.get(); };
}

// The assistant's controller and windows as the top bar and the strip reach them.
void AssistantScenes(VesmarSnapshotScenes& scenes, GameContext& context, std::weak_ptr<UIManager> windows) {
    // The assistant is looked up at call time because the context may have none; the scene then
    // gets null instead of a reference to nothing.
    scenes.Assistant = [&context]() -> VesmarAssistant* {
        ClientAssistant* assistant = context.Assistant();
        return assistant ? &assistant->Get() : nullptr;
    };
    // The services come back empty when they can't be put together, and then no window is opened.
    scenes.OpenAssistant = [&context, windows](World& world) -> std::shared_ptr<VesmarAssistantGump> {
        const auto services = ClientAssistantWindows::Services(context, windows);
        return services ? VesmarAssistantGump::Open(world, *services) : nullptr;
    };
    scenes.AssistantWindows = [&context]() -> std::shared_ptr<VesmarAssistantWindowContext> {
        ClientAssistant* assistant = context.Assistant();
        return assistant ? assistant->WindowContext() : nullptr;
    };
}

// The spellbook and its spells arrive as the container packets bring them; the game files window
// acts on the client's own game folder, as the login window's opens it.
void BooksAndGameFiles(VesmarSnapshotScenes& scenes, GameContext& context, std::weak_ptr<UIManager> windows) {
    // Three fixed zeros go in before the container, so a scene chooses only the serial, graphic,
    // amount and container of an item.
    scenes.PutInContainer = [&context](World& world, std::uint32_t serial, std::uint16_t graphic,
                                       std::uint16_t amount, std::uint32_t container) {
        context.Handlers().WorldObjects().AddItemToContainer(world, serial, graphic, amount, 0, 0, 0, container);
    };
    // Adding the record gives this callback no window, so the book is found afterwards by its
    // serial through the window manager.
    scenes.OpenSpellbook = [&context, windows](World&, std::uint32_t serial, std::int32_t x,
                                                std::int32_t y) -> VesmarSnapshotScenes::GumpPtr {
        IWindowRegistry& registry = context.Handlers().Windows();
        // A book already open under this serial is closed first, so the new record doesn't meet
        // the old one.
        registry.Close(WindowKind::Spellbook, serial);
        auto book = std::make_shared<PacketWindow>(WindowKind::Spellbook, serial);
        // The place is written before Add, since a window built from the record during that call
        // can read only what is already there.
        book->X = x;
        book->Y = y;
        registry.Add(book);
        // The manager is locked last. Without it the result is null, though the record has already
        // been added to the registry.
        const std::shared_ptr<UIManager> manager = windows.lock();
        return manager ? manager->GetGump<Game::UI::Gumps::SpellbookGump>(serial) : nullptr;
    };
    scenes.MakeGameFiles = [&context](World& world) -> VesmarSnapshotScenes::GumpPtr {
        Game::UI::Gumps::VesmarGameFilesGump::Host files;
        files.Root = VesmarSetup::get_Root();
        files.Managed = VesmarSetup::get_Managed();
        // The game is looked up when the window asks to exit, not when it is made; with no game in
        // the context the request does nothing.
        files.Exit = [&context] {
            if (GameController* game = context.Game())
                game->Exit();
        };
        return Game::UI::Gumps::VesmarGameFilesGump::Create(world, std::move(files));
    };
}

// Packets the scenes hand to the handler table, framed by the connection's length table.
void ServerPackets(VesmarSnapshotScenes& scenes, GameContext& context) {
    // The table of lengths decides where the handler starts reading. A fixed-length packet has
    // only its id byte in front, so reading starts at index 1. A variable one carries two length
    // bytes after the id, so it starts at index 3. The whole packet is passed on in both cases.
    scenes.ServerPacket = [&context](World& world, std::span<const std::uint8_t> packet) {
        const std::shared_ptr<const PacketsTable> table = context.Connection().PacketsTable();
        // This check has to come before packet[0] is read and the table is used. An empty packet
        // and a missing table end in the same exception.
        if (packet.empty() || !table)
            throw std::runtime_error("no packet length table");
        const bool variable = table->GetPacketLength(packet[0]) == PacketsTable::Variable;
        context.Handlers().AnalyzePacket(world, packet, variable ? 3 : 1);
    };
}

} // namespace

// Fills a table of callbacks and opens nothing itself: windows, features and scenes are looked up
// when a scene calls. Every callback that captures the context does so by reference, so the
// context must live longer than the returned table.
std::shared_ptr<VesmarSnapshotScenes> SnapshotScenes::Create(GameContext& context,
                                                             std::weak_ptr<VesmarFeatures> features,
                                                             std::weak_ptr<UIManager> windows) {
    auto scenes = std::make_shared<VesmarSnapshotScenes>();
    scenes->CreateGump = [&context](World& world, std::uint32_t sender, std::uint32_t id, std::int32_t x,
                                    std::int32_t y, const std::u16string& layout,
                                    const std::vector<std::u16string>& texts) {
        return context.Handlers().ServerGumps().CreateGump(world, sender, id, x, y, layout, texts);
    };
    // The lock lasts only for this expression. The plain pointer stays valid only while another
    // owner keeps the manager, so use it at once and don't store it; the same goes for Features
    // below.
    scenes->Windows = [windows] { return windows.lock().get(); };
    scenes->Features = [features] { return features.lock().get(); };
    // The callback below holds the shared pointer, so these toasts live as long as it does. The
    // clock is a function, so the frame time is read at each use and not fixed here.
    auto toasts = std::make_shared<VesmarToasts>(windows, [] { return FrameClock::Now; });
    scenes->Toasts = [toasts] { return toasts.get(); };
    scenes->OpenTopBar = [&context, features, windows](World&) -> VesmarSnapshotScenes::GumpPtr {
        const std::shared_ptr<UIManager> manager = windows.lock();
        // Closing comes before opening, so the bar returned below is the one opened by this call
        // and not one left from an earlier scene.
        ClientTopBar::Close(manager);
        ClientTopBar::Open(context, manager, features.lock());
        return manager ? manager->GetGump<Game::UI::Gumps::TopBarGump>() : nullptr;
    };
    scenes->GameWindows = [&context] { return &context.GameWindows(); };
    // Does nothing unless both the features and their news part exist, since the window is handed
    // that part.
    scenes->ToggleNews = [features, windows](World& world) {
        if (const std::shared_ptr<VesmarFeatures> shared = features.lock(); shared && shared->News)
            VesmarNewsGump::Toggle(windows.lock(), world,
                                   {shared->News, [](std::string_view address) { PlatformHelper::LaunchBrowser(address); },
                                    VESMAR_WEB_URL});
    };
    scenes->Updates = [&context] { return context.Watcher().get(); };
    scenes->ShowUpdate = [&context, windows](World& world) {
        Game::UI::Gumps::VesmarUpdateGump::Show(world, windows.lock(), context.Watcher());
    };
    // Null when the current scene is of another type, and also when there is no scene.
    scenes->Login = [&context] { return dynamic_cast<LoginScene*>(context.CurrentScene()); };
    // These helpers only assign callbacks, each to its own fields, and read none back, so their
    // order is free.
    StoreAndComms(*scenes, context, features, windows);
    AssistantScenes(*scenes, context, windows);
    BooksAndGameFiles(*scenes, context, windows);

    ServerPackets(*scenes, context);
    // The local lock covers the pointer to the quest part only during this call; afterwards it is
    // valid as long as other owners keep the features. The craft window below gets its part in the
    // same way.
    scenes->ShowQuest = [features, windows](World& world, const VesmarQuestPacket::Window& window)
        -> VesmarSnapshotScenes::GumpPtr {
        const std::shared_ptr<VesmarFeatures> shared = features.lock();
        if (!shared)
            return nullptr;
        return VesmarQuestGump::Show(world, window, {&shared->Quest, {}, windows});
    };
    scenes->ShowCraft = [features, windows](World& world, const VesmarCraftPacket::Book& book)
        -> VesmarSnapshotScenes::GumpPtr {
        const std::shared_ptr<VesmarFeatures> shared = features.lock();
        if (!shared)
            return nullptr;
        return VesmarCraftGump::Show(world, book, {&shared->Craft, {}, windows});
    };
    scenes->ShowCraftMark = [windows](World& world, const VesmarCraftPacket::MarkQuestion& question)
        -> VesmarSnapshotScenes::GumpPtr { return VesmarCraftMarkGump::Show(world, question, windows.lock()); };
    scenes->CurrentProfile = [] { return ProfileManager::Current.get(); };
    // Unlike the quest and craft windows, this one is made even when the features are gone; its
    // skills pointer is then null.
    scenes->MakeSkills = [features, windows](World& world) -> VesmarSnapshotScenes::GumpPtr {
        const std::shared_ptr<VesmarFeatures> shared = features.lock();
        VesmarSkillsGump::Services services;
        services.Skills = shared ? &shared->Skills : nullptr;
        services.Manager = windows;
        return VesmarSkillsGump::Create(world, std::move(services));
    };
    return scenes;
}
