// VesmarSnapshotScenes: the scene table: each name and the builder that opens its windows with
// sample data, in the order a run without a list shoots them.
#include "login/VesmarNews.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

#include <cstdlib>
#include <stdexcept>

#include "base/text/ResGeneral.h"
#include "base/text/VesmarNames.h"
#include "features/VesmarFeatures.h"
#include "game/IGameWindows.h"
#include "gumps/QuestionGump.h"
#include "gumps/TopBarGump.h"
#include "login/LoadingGump.h"
#include "features/boss/VesmarBossState.h"
#include "features/news/VesmarNewsGump.h"
#include "login/VesmarUpdateGump.h"
#include "login/VesmarUpdates.h"
#include "features/notify/VesmarToastGump.h"
#include "gumps/Gump.h"
#include "game/World.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarCraftMock.h"
#include "ui/IVesmarToasts.h"
#include "ui/UIManager.h"

namespace {

using Scenes = VesmarSnapshotScenes;
using GumpPtr = Scenes::GumpPtr;
using Builder = VesmarSnapshotSettings::Builder;

// Fills the scene table: Install pairs names with builders, and its add helper wraps a builder so
// that it runs on the shared kit and its window is brought to the front. Builders reach the window
// manager, the game windows and the features through callbacks stored in the kit, and most
// accessors throw when one is unset or returns null. Install also sets the hooks for a pending
// fetch, a layout given by path and the clean-up after a scene. Builders work on shared feature
// and world state, so what one sets can still be there for the next.
GumpPtr TopBar(Scenes& scenes, World& world) {
    if (!scenes.OpenTopBar)
        throw std::runtime_error("no top bar");
    return scenes.OpenTopBar(world);
}

// The six sample toasts, a long quest step last.
GumpPtr SampleToasts(Scenes& scenes, World& world) {
    IVesmarToasts* toasts = scenes.Toasts ? scenes.Toasts() : nullptr;
    if (!toasts)
        throw std::runtime_error("no toasts");
    static const std::u16string texts[] = {
        u"O servidor reinicia em 5 minutos. Guarde seus itens.",
        u"Chegou uma carta de Dona Benta.",
        u"Missão concluída: Entrega ao Farol.",
        u"Seu barco está afundando!",
        u"Você não pode fazer isso agora.",
        u"Próximo passo: leve as três caixas de peixe salgado ao faroleiro na ponta norte da ilha, "
        u"fale com ele antes do anoitecer e volte bem depressa ao porto para receber a recompensa prometida...",
    };
    // The count must match the array above, whose last entry is two adjacent literals joined into
    // one text. The index also picks the style, 0 to 5, so reordering the texts changes which
    // style each one gets.
    for (std::int32_t i = 0; i < 6; ++i)
        toasts->Show(world, texts[i], std::nullopt, 60, VesmarToastGump::StyleOf(i));
    return scenes.WindowManager().GetGump<VesmarToastGump>();
}

// The question opened the way the game asks it, with an answer that does nothing.
GumpPtr Question(Scenes& scenes, const std::u16string& text) {
    scenes.Game().OpenQuestion(text, [](bool) {});
    return scenes.WindowManager().GetGump<QuestionGump>();
}

// Builds the box directly and adds it to the window manager itself, where the other builders let a
// callback or the game open the window.
GumpPtr ConnectionClosed(Scenes& scenes, World& world) {
    std::u16string text = ResGeneral::get_ConnectionLost0();
    // The placeholder is three characters long, hence the 3. A translation without it is shown
    // unchanged.
    if (const size_t at = text.find(u"{0}"); at != std::u16string::npos)
        text.replace(at, 3, VesmarNames::ConnectionError(0));
    const auto box = Game::UI::Gumps::LoadingGump::Create(world, text, Game::UI::Gumps::LoadingGump::OK, nullptr);
    box->IsModal = true;
    scenes.WindowManager().Add(box);
    return box;
}

using Bar = VesmarBossPacket::Bar;
using Channel = VesmarBossPacket::Channel;

// The boss scenes' setups fill the state through its own entry points.
std::function<void(std::uint32_t)> Fight(Scenes& scenes) {
    // The returned function holds scenes by reference, so it must not outlive the kit. It does
    // nothing until BossGump gets it as the setup.
    return [&scenes](std::uint32_t now) {
        VesmarBossState& boss = scenes.Feature().Boss;
        // The bar and the channel carry the same leading number, 257, and take the same clock
        // value from the caller.
        boss.SetBar(Bar{257, 62, 2, {75, 50, 25}, u"Gorvath, o Devorador de Marés"}, now);
        boss.SetChannel(Channel{257, 40, 14, u"Chamado das Profundezas"}, now);
    };
}

// Expects no news window to be open: the toggle would close one, and the lookup after it would
// then have nothing to return.
GumpPtr News(Scenes& scenes, World& world) {
    if (!scenes.ToggleNews)
        throw std::runtime_error("no news");
    scenes.ToggleNews(world);
    return scenes.WindowManager().GetGump<VesmarNewsGump>();
}

// Turns an unset callback and a null watcher into one exception, so the update rows can use the
// reference directly.
VesmarUpdates& Watcher(Scenes& scenes) {
    VesmarUpdates* updates = scenes.Updates ? scenes.Updates() : nullptr;
    if (!updates)
        throw std::runtime_error("no update watcher");
    return *updates;
}

} // namespace

// The result is never null: a missing callback and a callback that returns null end in the same
// exception. Code that has to go on without a window manager reads Windows itself, as InFront
// does.
UIManager& VesmarSnapshotScenes::WindowManager() const {
    UIManager* windows = Windows ? Windows() : nullptr;
    if (!windows)
        throw std::runtime_error("no window manager");
    return *windows;
}

IGameWindows& VesmarSnapshotScenes::Game() const {
    IGameWindows* game = GameWindows ? GameWindows() : nullptr;
    if (!game)
        throw std::runtime_error("no game windows");
    return *game;
}

VesmarFeatures& VesmarSnapshotScenes::Feature() const {
    VesmarFeatures* features = Features ? Features() : nullptr;
    if (!features)
        throw std::runtime_error("no features");
    return *features;
}

// Call this before touching world.Player. The player is checked after FakeInGame has run, so a
// return from here means that it is set.
void VesmarSnapshotScenes::InGame(World& world) const {
    if (!FakeInGame)
        throw std::runtime_error("no fake world");
    FakeInGame(world);
    if (!world.Player)
        throw std::runtime_error("no player");
}

// Unlike Feature, this answers null when the features or the kit are absent, so the caller has to
// check. The features keep ownership of the object.
VesmarServerKit* VesmarSnapshotScenes::ServerKit() const {
    VesmarFeatures* features = Features ? Features() : nullptr;
    return features ? features->ServerKit.get() : nullptr;
}

namespace {

constexpr std::int32_t OrdinaryLayer = 1;
constexpr std::int32_t BottomLayer = 2;

// Windows that earlier scenes left open stay for the run; the scene's own window goes in front of them.
// A window of the bottom layer (the world map when it is not kept on top) would stay behind them all,
// so for its picture it stands with the ordinary windows.
GumpPtr InFront(Scenes& scenes, GumpPtr window) {
    // Reads the callback directly because a missing manager is no error here: the window is
    // returned as it came. The same goes for a null window, which a builder returns when its
    // lookup finds nothing, and for one already disposed.
    UIManager* windows = scenes.Windows ? scenes.Windows() : nullptr;
    if (!windows || !window || window->get_IsDisposed())
        return window;
    // The layer is changed before the window is raised, so that raising it works among the
    // ordinary windows.
    if (window->Layer == BottomLayer)
        window->Layer = OrdinaryLayer;
    windows->MakeTopMostGump(window.get());
    return window;
}

} // namespace

void VesmarSnapshotScenes::Install(VesmarSnapshotSettings& settings, const std::shared_ptr<VesmarSnapshotScenes>& kit) {
    using S = VesmarSnapshot;
    // The stored functions each hold a copy of the kit pointer, which keeps the kit alive as long
    // as the settings do. The settings are held by reference, so add itself must not be kept
    // beyond them.
    const auto add = [&settings, kit](const char* name, std::function<GumpPtr(Scenes&, World&)> build) {
        settings.Scenes.Set(name, [kit, build = std::move(build)](World& world) {
            return InFront(*kit, build(*kit, world));
        });
    };
    add("news", News);
    NewsArrivalRow(add);
    // Goes under the same name as the arrival scene, whose builder starts the fetch. It answers
    // true while the fetch runs and false when there are no features or no news, so nothing waits
    // for a fetch that cannot come.
    settings.Pending.Set("news-chega", [kit] {
        VesmarFeatures* features = kit->Features ? kit->Features() : nullptr;
        return features && features->News && features->News->get_Running();
    });
    add("conexao-fechada", ConnectionClosed);
    add("update", [](Scenes& s, World& w) -> GumpPtr {
        // The check can end in the update window or only in a toast, so the window is looked for
        // first and the toast second. With neither open the row returns null.
        Watcher(s).CheckNow(w);
        if (auto window = s.WindowManager().GetGump<Game::UI::Gumps::VesmarUpdateGump>())
            return window;
        return s.WindowManager().GetGump<VesmarToastGump>();
    });
    add("update-em-dia", [](Scenes& s, World& w) -> GumpPtr {
        // The view is set by hand before the window opens, so the picture does not depend on a
        // real check.
        Watcher(s).SetView(VesmarUpdates::UpToDate, nullptr, nullptr, false);
        if (!s.ShowUpdate)
            throw std::runtime_error("no update window");
        s.ShowUpdate(w);
        return s.WindowManager().GetGump<Game::UI::Gumps::VesmarUpdateGump>();
    });
    add("grupo", [](Scenes& s, World& w) { return S::PartySnapshot(s, w, true); });
    add("grupo-membro", [](Scenes& s, World& w) { return S::PartySnapshot(s, w, false); });
    PartyMoreRows(add);
    add("registro", [](Scenes& s, World& w) { return S::JournalSnapshot(s, w, 0, false); });
    add("registro-estreito", [](Scenes& s, World& w) { return S::JournalSnapshot(s, w, 1, false); });
    add("registro-recolhido", [](Scenes& s, World& w) { return S::JournalSnapshot(s, w, 0, true); });
    // Each lambda copies the pointer, not the loop variable; the literals last for the whole run,
    // so the key is still valid when the scene is built later. The key doubles as the scene's name
    // and as the one the quest mock looks up.
    for (const char* key : {"missao-oferta", "missao-andamento", "missao-entrega", "missao-escolha", "diario",
                            "diario-vazio"})
        add(key, [key](Scenes& s, World& w) { return S::QuestSnapshot(s, w, key); });
    RepliesRow(add);
    for (const char* key : {"craft", "craft-bloqueado", "craft-busca", "craft-progresso", "craft-materiais"})
        add(key, [key](Scenes& s, World& w) { return S::CraftSnapshot(s, w, key); });
    // The crafting window is opened first and its result dropped: the maker's mark window is the
    // one returned, and so the one brought to the front.
    add("craft-marca", [](Scenes& s, World& w) -> GumpPtr {
        S::CraftSnapshot(s, w, "craft-marca");
        if (!s.ShowCraftMark)
            throw std::runtime_error("no maker's mark window");
        return s.ShowCraftMark(w, VesmarCraftMock::Mark());
    });
    add("pericias", [](Scenes& s, World& w) { return S::SkillsSnapshot(s, w, false); });
    add("pericias-fim", [](Scenes& s, World& w) { return S::SkillsSnapshot(s, w, true); });
    add("rastreador", [](Scenes& s, World& w) { return S::TrackerSnapshot(s, w, false); });
    add("rastreador-recolhido", [](Scenes& s, World& w) { return S::TrackerSnapshot(s, w, true); });
    CommsRows(add);
    add("boss-luta", [](Scenes& s, World& w) { return S::BossGump(s, w, Fight(s)); });
    // Two bars at once. The first channel on 257 is started and then ended, while the one on 258
    // is left running, so the picture holds both outcomes. EndChannel has to follow the SetChannel
    // with the same number.
    add("boss-dois", [](Scenes& s, World& w) {
        return S::BossGump(s, w, [&s](std::uint32_t now) {
            VesmarBossState& boss = s.Feature().Boss;
            boss.SetBar(Bar{257, 35, 3, {66, 33}, u"Ursa Velha"}, now);
            boss.SetChannel(Channel{257, 30, 10, u"Rugido"}, now);
            boss.EndChannel(257, 2, now);
            boss.SetBar(Bar{258, 100, 1, {}, u"Filhote da Ursa"}, now);
            boss.SetChannel(Channel{258, 60, 5, u"Investida"}, now);
        });
    });
    // The top bar is opened first and stays open; the boss window is returned, so it is the one
    // raised.
    add("boss-com-barra", [](Scenes& s, World& w) {
        TopBar(s, w);
        return S::BossGump(s, w, Fight(s));
    });
    // A stress case for the layout: sixteen marks where the ordinary fight has three, and long
    // names for both the bar and the channel.
    add("boss-nome-longo", [](Scenes& s, World& w) {
        return S::BossGump(s, w, [&s](std::uint32_t now) {
            VesmarBossState& boss = s.Feature().Boss;
            boss.SetBar(Bar{259, 8, 5, {90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 10},
                            u"Azaroth, Senhor Ancestral das Cinzas Eternas e Guardião do Último Portão"},
                        now);
            boss.SetChannel(Channel{259, 100, 80, u"Tempestade de Cinzas Ardentes do Fim dos Tempos"}, now);
        });
    });
    OptionsRows(add);
    HotbarRows(add);
    MapRows(add);
    SpellbookRows(add);

    add("server-kit", [](Scenes& s, World& w) { return S::FakeServerGump(s, w, true); });
    add("server-kit-off", [](Scenes& s, World& w) { return S::FakeServerGump(s, w, false); });
    add("server-kit-toggles-abas", [](Scenes& s, World& w) { return S::FakeTogglesAndWideTabs(s, w, true); });
    add("server-kit-toggles-abas-off", [](Scenes& s, World& w) { return S::FakeTogglesAndWideTabs(s, w, false); });
    add("server-kit-cards", [](Scenes& s, World& w) { return S::FakeCardRows(s, w, true, false); });
    add("server-kit-cards-hover", [](Scenes& s, World& w) { return S::FakeCardRows(s, w, true, true); });
    add("server-kit-cards-off", [](Scenes& s, World& w) { return S::FakeCardRows(s, w, false, false); });
    // The fold bars stand at a fixed place here, while the side-by-side scene works out their
    // position from the tracker's width.
    add("server-kit-recolhe", [](Scenes& s, World& w) { return S::FakeFoldBars(s, w, true, 120, 80); });
    add("server-kit-recolhe-off", [](Scenes& s, World& w) { return S::FakeFoldBars(s, w, false, 120, 80); });
    // Passes no path, whereas the LayoutFile hook below runs the same function with one given by
    // the caller.
    add("server-layout", [](Scenes& s, World& w) { return S::LayoutFromFile(s, w, std::nullopt); });

    // The five creation rows differ only in the step number, 0 to 4, and the refused case is the
    // last of them.
    add("criacao-aparencia", [](Scenes& s, World& w) { return S::CreationStep(s, w, 0); });
    add("criacao-profissao", [](Scenes& s, World& w) { return S::CreationStep(s, w, 1); });
    add("criacao-pericias", [](Scenes& s, World& w) { return S::CreationStep(s, w, 2); });
    add("criacao-nome", [](Scenes& s, World& w) { return S::CreationStep(s, w, 3); });
    add("criacao-recusada", [](Scenes& s, World& w) { return S::CreationStep(s, w, 4); });
    add("pergunta-nome", [](Scenes& s, World& w) {
        return S::AskWindow(s, w, u"Que nome você quer dar ao seu animal?", 0, u"Trovão", 30);
    });
    add("pergunta-placa", [](Scenes& s, World& w) { return S::AskWindow(s, w, u"", 501302, u"Casa da Colina", 40); });
    add("pergunta-longa", [](Scenes& s, World& w) {
        return S::AskWindow(s, w,
                            u"Quanto ouro você quer retirar do banco da guilda hoje? Escreva a quantia só com números, "
                            u"sem pontos.",
                            0, u"", 255);
    });
    AssistantRows(add);
    VendorRows(add);

    add("pets", [](Scenes& s, World& w) { return S::PetBarSnapshot(s, w, true, false, false); });
    add("pets-vazio", [](Scenes& s, World& w) { return S::PetBarSnapshot(s, w, false, false, false); });
    add("pets-compacto", [](Scenes& s, World& w) { return S::PetBarSnapshot(s, w, true, true, false); });
    add("pets-minimizado", [](Scenes& s, World& w) { return S::PetBarSnapshot(s, w, true, false, true); });
    OptionsPageRows(add);
    StoreRows(add);

    StoreTopBarRow(add);
    add("barra-topo", TopBar);
    StatusRow(add);
    // The question needs only its text, so the world goes unused.
    add("pergunta-sair", [](Scenes& s, World&) { return Question(s, ResGeneral::get_QuitPrompt()); });
    add("pergunta-crime", [](Scenes& s, World&) { return Question(s, ResGeneral::get_ThisMayFlagYouCriminal()); });
    PaperdollRows(add);
    add("barra-vida", S::HealthBarsSnapshot);
    add("notificacoes", SampleToasts);
    // The badges are set before the bar opens. Without features the bar still opens, only without
    // them; nothing here removes the badges again.
    add("barra-topo-selos", [](Scenes& s, World& w) {
        if (VesmarFeatures* features = s.Features ? s.Features() : nullptr) {
            features->Badges.Set(u"mail", 3);
            features->Badges.Set(u"eventos", 1);
        }
        return TopBar(s, w);
    });
    add("barra-topo-casa", [](Scenes& s, World& w) {
        s.Feature().House.Enter(0x40001234, 1, u"Casa da Colina Verde");
        GumpPtr bar = TopBar(s, w);
        // Folding is chosen from outside: only the exact value "1" switches the page. The tests
        // run left to right, so a null bar or an unset variable stops the condition before a
        // string is made from the pointer. The page number is assigned before OnPageChanged, which
        // is told of a change already made.
        if (const char* folded = std::getenv("VESMAR_SNAPSHOT_FOLDED"); bar && folded && std::string(folded) == "1") {
            bar->ActivePage = 2;
            bar->OnPageChanged();
        }
        return bar;
    });
    add("barra-topo-mais", [](Scenes& s, World& w) {
        GumpPtr bar = TopBar(s, w);
        // OpenMore belongs to the concrete bar type; if the cast fails, the bar is returned as it
        // opened.
        if (auto top = std::dynamic_pointer_cast<Game::UI::Gumps::TopBarGump>(bar))
            top->OpenMore();
        return bar;
    });

    // A layout file is not a named scene and bypasses add, so it has to call InFront itself to be
    // raised like the others.
    settings.LayoutFile = [kit](World& world, const std::string& path) {
        return InFront(*kit, S::LayoutFromFile(*kit, world, path));
    };
    // A toast lives for seconds of the clock, and the scenes pass faster than that: one scene's
    // toast would cover the pictures of the scenes after it, more of them the faster they run.
    settings.SceneClosed = [kit] {
        // Tolerates a missing manager or toast window, since this runs after scenes that may have
        // shown no toast at all.
        UIManager* windows = kit->Windows ? kit->Windows() : nullptr;
        if (const auto toasts = windows ? windows->GetGump<VesmarToastGump>() : nullptr)
            toasts->Dispose();
    };
}
