// CraftWindows: wiring the crafting windows.
#include "app/CraftWindows.h"

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/WiringKit.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/craft/VesmarCraftMarkGump.h"
#include "ui/UIManager.h"

// Joins the craft state in the features to the receiver that turns craft packets into windows. The
// state gets its host first, then the receiver is filled call by call and handed to the packet
// services. The window manager is held weakly throughout, so a packet that comes after it is gone
// finds none.
void CraftWindows::Install(const WiringKit& kit) {
    GameContext& context = kit.context;
    ClientProductPacketServices& product = *kit.product;
    const std::shared_ptr<VesmarFeatures>& features = kit.features;
    std::weak_ptr<UIManager> windows = kit.windows;
    VesmarCraft::Host host;
    host.CurrentProfile = [] { return ProfileManager::Current; };
    host.ProfileFolder = [] { return ProfileManager::CharacterFolder; };
    host.WriteProfile = [](const Profile& profile, const std::filesystem::path& folder) {
        ProfileManager::SaveOrThrow(profile, folder, "profile.json");
    };
    // The skill table is looked up on each call, and null is a possible answer while the game
    // files are absent.
    host.Skills = [&context]() -> const SkillsLoader* {
        const EOFileManager* files = context.Files();
        return files ? files->get_Skills() : nullptr;
    };
    features->Craft.set_Host(std::move(host));

    VesmarCraftGump::Services services;
    services.Craft = &features->Craft;
    services.Manager = windows;
    VesmarCraftPacket::Receiver receiver;
    receiver.Tables = [&context] {
        const EOFileManager* files = context.Files();
        // The item names hang off the message table, so they need a check of their own. Without
        // files, or with files but no table, both pointers are null.
        const ClilocLoader* clilocs = files ? files->get_Clilocs() : nullptr;
        return VesmarCraftPacket::Texts{clilocs, clilocs ? clilocs->get_ItemNames() : nullptr};
    };
    // The windows keep the features' craft state they point at alive.
    receiver.ShowBook = [services, features](World& world, const VesmarCraftPacket::Book& book) {
        VesmarCraftGump::Show(world, book, services);
    };
    receiver.ShowMark = [windows](World& world, const VesmarCraftPacket::MarkQuestion& question) {
        VesmarCraftMarkGump::Show(world, question, windows.lock());
    };
    // The result tells the caller whether a crafting window took the progress. It is false without
    // a manager or an open window, and no window is opened for it.
    receiver.Start = [windows](const VesmarCraftPacket::Progress& progress) {
        const std::shared_ptr<UIManager> manager = windows.lock();
        const std::shared_ptr<VesmarCraftGump> open = manager ? VesmarCraftGump::Open(*manager) : nullptr;
        if (open)
            open->Start(progress);
        return open != nullptr;
    };
    // Comes last because the receiver is moved away here; a call assigned to the local afterwards
    // would not reach the packet services.
    product.set_Craft(std::move(receiver));
}
