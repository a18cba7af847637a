// VesmarSnapshot: the feed's arrival, the empty party and the invitation, and the replies pressed through the
// quest and craft windows.
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Log.h"
#include "features/VesmarFeatures.h"
#include "features/news/VesmarNewsGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/party/VesmarPartyInviteGump.h"
#include "game/IGameWindows.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "gumps/Gump.h"
#include "login/VesmarNews.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarCraftMock.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using Scenes = VesmarSnapshotScenes;
using GumpPtr = Scenes::GumpPtr;

constexpr std::uint32_t Inviter = 512;

// The news window toggled the way the top bar toggles it.
GumpPtr NewsWindow(Scenes& scenes, World& world) {
    if (!scenes.ToggleNews)
        throw std::runtime_error("no news");
    scenes.ToggleNews(world);
    return scenes.WindowManager().GetGump<VesmarNewsGump>();
}

PartyManager& Party(Scenes& scenes, World& world) {
    scenes.InGame(world);
    if (!world.PartyManager)
        throw std::runtime_error("no party");
    return *world.PartyManager;
}

} // namespace

void VesmarSnapshotScenes::NewsArrivalRow(const AddRow& add) {
    // The window opens on what is known now; the fetch's entries rebuild it when they come.
    add("news-chega", [](Scenes& s, World& w) {
        GumpPtr window = NewsWindow(s, w);
        if (const std::shared_ptr<VesmarNews> news = s.Feature().News)
            news->Start();
        return window;
    });
}

void VesmarSnapshotScenes::PartyMoreRows(const AddRow& add) {
    add("grupo-vazio", [](Scenes& s, World& w) -> GumpPtr {
        Party(s, w).Clear();
        s.Game().OpenParty(w);
        return s.WindowManager().GetGump<VesmarPartyGump>();
    });
    add("grupo-convite", [](Scenes& s, World& w) -> GumpPtr {
        PartyManager& party = Party(s, w);
        w.GetOrCreateMobile(Inviter).Name = u"Lady Beatriz da Torre, Guardiã do Farol";
        party.Inviter = Inviter;
        // As the party's invitation message opens it.
        w.Services().OpenPartyInvite(Inviter);
        return s.WindowManager().GetGump<VesmarPartyInviteGump>();
    });
}

void VesmarSnapshotScenes::RepliesRow(const AddRow& add) {
    add("respostas", VesmarSnapshot::Replies);
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::Replies(VesmarSnapshotScenes& scenes, World& world) {
    std::int32_t sent = 0;
    const auto press = [&sent](const GumpPtr& window, std::int32_t button) {
        if (!window)
            throw std::runtime_error("no window to reply through");
        window->OnButtonClick(button);
        ++sent;
        window->Dispose();
    };
    static constexpr std::pair<const char*, std::int32_t> quests[] = {
        {"missao-oferta", 0},  {"missao-oferta", 2}, {"missao-oferta", 4}, {"missao-andamento", 0},
        {"missao-entrega", 5}, {"missao-escolha", 11}, {"diario", 0},      {"diario", 1},
        {"diario-vazio", 0},
    };
    for (const auto& [key, button] : quests)
        press(QuestSnapshot(scenes, world, key), button);
    for (const std::int32_t button : {0, 2, 4, 5, 6, 21})
        press(CraftSnapshot(scenes, world, "craft"), button);
    if (const GumpPtr marked = CraftSnapshot(scenes, world, "craft-marca"))
        marked->Dispose();
    if (!scenes.ShowCraftMark)
        throw std::runtime_error("no maker's mark window");
    press(scenes.ShowCraftMark(world, VesmarCraftMock::Mark()), 1);
    Log::Info("Snapshot: respostas: " + std::to_string(sent) + " replies sent through the buttons");

    // A news window that replaced itself when the feed came stays open after its own scene; the
    // toggle would close it, so it goes first and the toggle opens the window afresh.
    UIManager& windows = scenes.WindowManager();
    while (const std::shared_ptr<VesmarNewsGump> open = windows.GetGump<VesmarNewsGump>())
        open->Dispose();
    return NewsWindow(scenes, world);
}
