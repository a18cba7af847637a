// VesmarSnapshotScenes: what the scene builders reach of the running client (its server window
// builder, window manager, features and the fake world), and the scene table's rows in their order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "features/craft/VesmarCraftPacket.h"
#include "features/quests/VesmarQuestPacket.h"
#include "snapshot/VesmarSnapshotSettings.h"
#include "snapshot/scenes/SnapshotPrivateFolder.h"

class IGameWindows;
class LoginScene;
class Profile;
class IVesmarToasts;
class UIManager;
class VesmarUpdates;
class VesmarServerKit;
class VesmarCommsGump;
class Profile;
class VesmarAssistant;
class VesmarAssistantGump;
struct VesmarAssistantWindowContext;
class Settings;
class VesmarStoreGump;
class World;
struct VesmarFeatures;
namespace Game::UI::Gumps {
class Gump;
}

struct VesmarSnapshotScenes {
    using Gump = Game::UI::Gumps::Gump;
    using GumpPtr = std::shared_ptr<Gump>;
    // The server window builder: sender, window id, position, layout and texts.
    using ServerWindow = std::function<GumpPtr(World&, std::uint32_t, std::uint32_t, std::int32_t, std::int32_t,
                                               const std::u16string&, const std::vector<std::u16string>&)>;

    ServerWindow CreateGump;
    std::function<UIManager*()> Windows;
    std::function<VesmarFeatures*()> Features;
    std::function<IVesmarToasts*()> Toasts;
    // Sets up the sample profile and the player (the harness's fake world).
    std::function<void(World&)> FakeInGame;
    // Opens the top bar the way the game scene does and returns it.
    std::function<GumpPtr(World&)> OpenTopBar;
    // The game actions' windows: the journal, the party, questions and the other standard windows.
    std::function<IGameWindows*()> GameWindows;
    // The news window opened or closed as the top bar does, the update watcher and its window.
    std::function<void(World&)> ToggleNews;
    std::function<VesmarUpdates*()> Updates;
    std::function<void(World&)> ShowUpdate;
    // The login scene when it is the current one.
    std::function<LoginScene*()> Login;
    // The store window opened on a tab without asking the shard.
    std::function<std::shared_ptr<VesmarStoreGump>(World&, std::int32_t)> OpenStore;
    // The communication window opened (or switched) on a tab; the program settings voice reads.
    std::function<std::shared_ptr<VesmarCommsGump>(World&, std::int32_t)> OpenComms;
    std::function<Settings*()> ProgramSettings;
    // The assistant's controller, its window opened with the window's services, and what its small
    // windows reach.
    std::function<VesmarAssistant*()> Assistant;
    std::function<std::shared_ptr<VesmarAssistantGump>(World&)> OpenAssistant;
    std::function<std::shared_ptr<VesmarAssistantWindowContext>()> AssistantWindows;

    // A whole packet handed to the client's packet handlers as if the server had sent it.
    std::function<void(World&, std::span<const std::uint8_t>)> ServerPacket;

    ~VesmarSnapshotScenes();
    // The run's own folder for the assistant scenes' script stores, made at its first use.
    SnapshotPrivateFolder& PrivateFolder();
    // The run ends: the controller goes back to the player's store and the folder is removed.
    void EndRun();
    std::shared_ptr<VesmarAssistantWindowContext> AssistantContext() const {
        return AssistantWindows ? AssistantWindows() : nullptr;
    }
    // The quest window shown as the quest packet shows it.
    std::function<GumpPtr(World&, const VesmarQuestPacket::Window&)> ShowQuest;
    // The crafting window and the maker's mark question, as the craft packet shows them.
    std::function<GumpPtr(World&, const VesmarCraftPacket::Book&)> ShowCraft;
    std::function<GumpPtr(World&, const VesmarCraftPacket::MarkQuestion&)> ShowCraftMark;
    // A new product skills window, not yet added.
    std::function<GumpPtr(World&)> MakeSkills;
    // An item put into a container or a mobile as the container packets put it; a book's spellbook
    // window opened at a place as the container packet opens it; a new game files window over the
    // client's game folder, not yet added.
    std::function<void(World&, std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount,
                       std::uint32_t container)>
        PutInContainer;
    std::function<GumpPtr(World&, std::uint32_t book, std::int32_t x, std::int32_t y)> OpenSpellbook;
    std::function<GumpPtr(World&)> MakeGameFiles;
    // The current profile; none before one is loaded.
    std::function<Profile*()> CurrentProfile;

    // The restyling of the server windows; none before the features have one.
    VesmarServerKit* ServerKit() const;
    // These throw when the client has none, so that the driver reports the scene.
    UIManager& WindowManager() const;
    IGameWindows& Game() const;
    VesmarFeatures& Feature() const;
    // The sample profile and the player; throws without them.
    void InGame(World& world) const;

    using Builder = std::function<GumpPtr(VesmarSnapshotScenes&, World&)>;
    using AddRow = std::function<void(const char*, Builder)>;
    // The communication and voice rows, the store's rows and its top-bar row, each group in its order.
    static void CommsRows(const AddRow& add);
    static void StoreRows(const AddRow& add);
    static void StoreTopBarRow(const AddRow& add);
    // The assistant's rows, in their order.
    static void AssistantRows(const AddRow& add);
    // The feed's arrival; the empty party and the invitation; the replies.
    static void NewsArrivalRow(const AddRow& add);
    static void PartyMoreRows(const AddRow& add);
    static void RepliesRow(const AddRow& add);
    // The settings window's scrolled list and macro editor; its debug and zoom pages; the status window.
    static void OptionsRows(const AddRow& add);
    static void OptionsPageRows(const AddRow& add);
    static void StatusRow(const AddRow& add);
    // The hotbars with the game files window; the spellbook.
    static void HotbarRows(const AddRow& add);
    static void SpellbookRows(const AddRow& add);
    // The world map and mini map scenes.
    static void MapRows(const AddRow& add);
    // The vendor window.
    static void VendorRows(const AddRow& add);
    // The paperdolls and the folded windows together.
    static void PaperdollRows(const AddRow& add);

    // The scene rows in the table's order and the layout file builder, over these services.
    static void Install(VesmarSnapshotSettings& settings, const std::shared_ptr<VesmarSnapshotScenes>& scenes);

private:
    std::unique_ptr<SnapshotPrivateFolder> privateFolder_;
};
