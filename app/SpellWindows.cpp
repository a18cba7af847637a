// SpellWindows: the spellbook window and the spell and skill buttons of the running client.
#include "app/SpellWindows.h"

#include "features/widgets/VesmarBookLabel.h"
#include "gumps/GumpType.h"
#include "gumps/SkillButtonGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/UseSpellButtonGump.h"
#include "ui/GumpKinds.h"

using Game::UI::Gumps::SpellbookGump;

// Makes the book with a fresh set of labels. The sound player is moved into the window, as this
// copy isn't needed again.
std::shared_ptr<SpellbookGump> SpellWindows::OpenBook(World& world, std::uint32_t serial, Platform::Point at,
                                                      SoundPlayer sounds) {
    auto book = std::make_shared<SpellbookGump>(world, std::make_shared<VesmarBookLabel::Labels>(), std::move(sounds));
    book->LocalSerial = serial;
    book->set_OwnPlace(at);
    // Building comes last because the contents depend on the serial, which must already name the
    // item.
    book->BuildGump();
    return book;
}

// Registers one creator for each kind. Every Kind is moved into the registry, so each needs a
// variable of its own.
void SpellWindows::RegisterKinds(GumpKinds& kinds, SoundPlayer sounds) {
    GumpKinds::Kind book;
    // The player is captured by copy and copied again for each book, because this creator can run
    // many times. Unlike OpenBook, it sets no serial or place and doesn't build the contents.
    book.Create = [sounds](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        return std::make_shared<SpellbookGump>(world, std::make_shared<VesmarBookLabel::Labels>(), sounds);
    };
    kinds.Register(static_cast<std::int32_t>(GumpType::Spellbook), std::move(book));

    GumpKinds::Kind spell;
    spell.Groupable = true;
    spell.Create = [](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        return std::make_shared<UseSpellButtonGump>(world);
    };
    kinds.Register(static_cast<std::int32_t>(GumpType::UseSpellButton), std::move(spell));

    GumpKinds::Kind skill;
    skill.Groupable = true;
    skill.Create = [](World& world) -> std::shared_ptr<Game::UI::Controls::Control> {
        return std::make_shared<SkillButtonGump>(world);
    };
    kinds.Register(static_cast<std::int32_t>(GumpType::SkillButton), std::move(skill));
}
