// VesmarSnapshot: window scenes with sample data: the journal, the party, prompts and the top bar's
// states, opened through the game's own windows.
#include <stdexcept>

#include "config/FrameClock.h"
#include "features/VesmarFeatures.h"
#include "features/boss/VesmarBossGump.h"
#include "features/pets/VesmarPetBar.h"
#include "features/pets/VesmarPetBarGump.h"
#include "features/party/VesmarPartyGump.h"
#include "game/IGameWindows.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalManager.h"
#include "game/managers/PartyManager.h"
#include "gumps/HealthBarGump.h"
#include "gumps/JournalGump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using GumpPtr = std::shared_ptr<Game::UI::Gumps::Gump>;

// Prepares the journal, party, boss, pet and health bar scenes. Each one writes sample data into
// the world or the features, opens the window through the client's own services, and then asks the
// window manager for the result. The data goes in before the window opens, except where a scene
// shows a later change. State shared between scenes, such as the party, the bosses and the pets,
// is cleared first so that one picture does not leak into the next.
void Fake(VesmarSnapshotScenes& scenes, World& world) {
    scenes.InGame(world);
}

} // namespace

// Built once and shared; JournalSnapshot adds the lines to the world's journal in this order.
const std::vector<VesmarSnapshot::JournalLine>& VesmarSnapshot::SampleJournal() {
    static const std::vector<JournalLine> lines{
        {u"Bem-vindo à minha loja, viajante! Tenho as melhores espadas da costa.", 946, u"Mercador Osvaldo", 2, 0},
        {u"Você aplica as ataduras e se sente melhor.", 946, u"Sistema", 1, 1},
        {u"uma pilha de 250 moedas de ouro", 946, u"you see", 2, 6},
        {u"Reunião no salão da guilda ao anoitecer.", 68, u"[Guilda] Beatriz", 3, 13},
        {u"Macro: Treinar magia iniciada.", 53, u"", 0, 0},
        {u"O alvo não pode ser visto.", 946, u"Sistema", 1, 1},
    };
    return lines;
}

GumpPtr VesmarSnapshot::JournalSnapshot(VesmarSnapshotScenes& scenes, World& world, std::int32_t width,
                                        bool folded) {
    Fake(scenes, world);
    if (!world.JournalManager)
        throw std::runtime_error("no journal");
    for (const JournalLine& line : SampleJournal())
        world.JournalManager->Add(line.Text, line.Hue, line.Name, std::nullopt, line.Kind, true, line.Type);
    scenes.Game().OpenJournal(40, 40);
    const std::shared_ptr<JournalGump> journal = scenes.WindowManager().GetGump<JournalGump>();
    if (!journal)
        throw std::runtime_error("the journal did not open");
    // The place is set again on the window that was found, whatever position it has by then.
    journal->X = 40, journal->Y = 40;
    // A width of 0 or less keeps the journal's own size. The new size is set before Build so that
    // the layout uses it, and folding comes after.
    if (width > 0) {
        journal->Width = width;
        journal->Height = 260;
        journal->Build();
    }
    journal->set_IsMinimized(folded);
    return journal;
}

GumpPtr VesmarSnapshot::PartySnapshot(VesmarSnapshotScenes& scenes, World& world, bool playerLeads) {
    Fake(scenes, world);
    if (!world.PartyManager)
        throw std::runtime_error("no party");
    world.Player->Name = u"Snapshot";
    PartyManager& party = *world.PartyManager;
    // The old party is cleared before slot 0 is given to the player.
    party.Clear();
    party.Members[0].emplace(world, world.Player->Serial);
    static const char16_t* const names[] = {u"Beatriz da Torre", u"Joaquim Ferreiro", u"Lia"};
    // Mobile 512 + i goes into slot i + 1, so i = 1 puts Joaquim Ferreiro, serial 513, into slot
    // 2. The name is written both to the mobile and to the party member.
    for (std::uint32_t i = 0; i < 3; ++i) {
        Mobile& mobile = world.GetOrCreateMobile(512 + i);
        mobile.Name = names[i];
        party.Members[i + 1].emplace(world, 512 + i);
        party.Members[i + 1]->Name = names[i];
    }
    // When the player does not lead, the leader is serial 512, the first of the three added
    // members.
    party.Leader = playerLeads ? world.Player->Serial : 512;
    scenes.Game().OpenParty(world);
    return scenes.WindowManager().GetGump<VesmarPartyGump>();
}

// The caller's setup fills the boss data after the clear and before the bars are shown. It
// receives the current frame time, so its times can be set relative to now.
GumpPtr VesmarSnapshot::BossGump(VesmarSnapshotScenes& scenes, World& world,
                                 const std::function<void(std::uint32_t)>& setup) {
    VesmarFeatures& features = scenes.Feature();
    features.Boss.Clear();
    setup(static_cast<std::uint32_t>(FrameClock::Now));
    if (!features.ShowBossBars)
        throw std::runtime_error("no boss bars");
    features.ShowBossBars(world);
    return scenes.WindowManager().GetGump<VesmarBossGump>();
}

GumpPtr VesmarSnapshot::PetBarSnapshot(VesmarSnapshotScenes& scenes, World& world, bool withPets, bool compact,
                                       bool folded) {
    // The top bar is optional here: without an opener the scene goes on with the pet bar alone.
    if (scenes.OpenTopBar)
        scenes.OpenTopBar(world);
    VesmarFeatures& features = scenes.Feature();
    // With withPets off, this clear is what makes the bar's list empty.
    features.Pets.Clear();
    if (withPets) {
        using Row = VesmarPetsPacket::Row;
        features.Pets.Set({
            Row{0x40000001, 12, 80, 3, 2, 0, 100, u"Trovão"},
            Row{0x40000002, 7, 35, 0, 1, 0, 64, u"Sombra da Noite Eterna"},
            Row{0x40000003, 3, 10, 1, 0, VesmarPetsPacket::FlagDowned, 0, u"Biscoito"},
            Row{0x40000004, 20, 100, 5, 3, 0, 22, u"Rainha"},
            Row{0x40000005, 1, 0, 0, 0, VesmarPetsPacket::FlagGhost, 0, u"Fumaça"},
        });
    }
    if (!features.PetBar)
        throw std::runtime_error("no pet bar");
    features.PetBar->ShowOnly(world, true, 60, 60, compact, folded);
    return scenes.WindowManager().GetGump<VesmarPetBarGump>();
}

GumpPtr VesmarSnapshot::HealthBarsSnapshot(VesmarSnapshotScenes& scenes, World& world) {
    Fake(scenes, world);
    PlayerMobile& player = *world.Player;
    player.Name = u"Snapshot";
    player.Graphic = 400;
    player.Hits = 38, player.HitsMax = 60, player.Mana = 22, player.ManaMax = 40;
    player.Stamina = 50, player.StaminaMax = 50, player.Notoriety = 1;
    struct Sample {
        std::uint32_t serial;
        std::uint8_t notoriety;
        std::uint16_t hits, hitsMax;
        const char16_t* name;
    };
    static const Sample samples[] = {
        {0xF30001, 1, 25, 40, u"Beatriz"},       {0xF30002, 4, 9, 40, u"Ladrão Envenenado"},
        {0xF30003, 3, 18, 30, u"Guarda Amarelo"}, {0xF30004, 6, 30, 30, u"Lorde Sombrio"},
        {0xF30005, 2, 20, 50, u"Lia"},           {0xF30006, 5, 40, 40, u"Criminoso Sumido"},
    };
    // These values are common to all the sample mobiles; the poisoned, yellow and party cases are
    // set on single ones afterwards.
    for (const Sample& sample : samples) {
        Mobile& mobile = world.GetOrCreateMobile(sample.serial);
        mobile.Name = sample.name;
        mobile.Graphic = 400;
        mobile.Notoriety = sample.notoriety;
        mobile.Hits = sample.hits, mobile.HitsMax = sample.hitsMax;
        mobile.Stamina = 25, mobile.StaminaMax = 30, mobile.Mana = 12, mobile.ManaMax = 30;
    }
    Mobile& poisoned = world.GetOrCreateMobile(0xF30002);
    // Poison is recorded in two places, the mobile's own field and its flag bits, and both are
    // set.
    poisoned.PoisonedFlag = true;
    poisoned.Flags |= Mobile::PoisonedOrFlyingFlag;
    world.GetOrCreateMobile(0xF30003).Flags |= Mobile::YellowBarFlag;
    // Lia, 0xF30005, becomes a party member before her bar is opened.
    if (world.PartyManager)
        world.PartyManager->Members[0].emplace(world, 0xF30005);

    IGameWindows& windows = scenes.Game();
    const std::uint32_t bars[] = {player.Serial, 0xF30001, 0xF30002, 0xF30003, 0xF30004, 0xF30005};
    // The bars form a grid of three columns and two rows: k = 4 lands at x = 660 + 150 = 810, y =
    // 20 + 80 = 100.
    for (std::int32_t k = 0; k < 6; ++k)
        windows.OpenHealthBar(bars[k], 660 + (k % 3) * 150, 20 + (k / 3) * 80);
    // The seventh bar gets a third row. Its mobile must exist when the bar opens and is removed
    // only afterwards, so the picture shows a bar whose mobile has gone.
    windows.OpenHealthBar(0xF30006, 660, 180);
    world.RemoveMobile(0xF30006, true);
    UIManager& manager = scenes.WindowManager();
    // This bar is updated by hand so that it takes in the removal before the picture.
    if (const auto gone = manager.GetGump<Game::UI::Gumps::HealthBarGump>(0xF30006))
        gone->Update();
    // Only the player's bar is returned; the others are left to the window manager.
    return manager.GetGump<Game::UI::Gumps::HealthBarGump>(player.Serial);
}
