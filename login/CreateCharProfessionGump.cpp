// CreateCharProfessionGump: the second step of character creation: the professions (or a
// category's members) in two columns, and Back.
#include "login/CreateCharProfessionGump.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "gumps/VesmarCreation.h"
#include "login/CharCreationGump.h"
#include "login/LoginScene.h"
#include "login/ProfessionInfoGump.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

// Lays out one list of professions for the wizard and turns a click into the wizard's next move.
// Create runs the constructor and then Build, which filters the loaded table through Entries,
// places an item for each result and adds Back. An item's click comes back through
// SelectProfession, which opens a category or hands the choice to the wizard. The wizard is held
// by reference, so it must outlive this window.
std::shared_ptr<CreateCharProfessionGump>
CreateCharProfessionGump::Create(::World& world, CharCreationGump& wizard,
                                 std::shared_ptr<ProfessionInfo> category) {
    std::shared_ptr<CreateCharProfessionGump> self(
        new CreateCharProfessionGump(world, wizard, std::move(category)));
    self->Build();
    return self;
}

CreateCharProfessionGump::CreateCharProfessionGump(::World& world, CharCreationGump& wizard,
                                                   std::shared_ptr<ProfessionInfo> category)
    : Gump(world), Category(std::move(category)), wizard_(wizard) {}

// Returns a reference, so the fallback is a static empty list that stays valid after the call.
// Without a file manager or profession data the window is built with no items and Back still
// works.
const std::vector<ProfessionLoader::Entry>& CreateCharProfessionGump::Table() const {
    static const std::vector<ProfessionLoader::Entry> none;
    const EOFileManager* files = World.Services().FileManager();
    const ProfessionLoader* professions = files ? files->get_Professions() : nullptr;
    return professions ? professions->get_Professions() : none;
}

std::vector<std::shared_ptr<ProfessionInfo>>
CreateCharProfessionGump::Entries(const std::vector<ProfessionLoader::Entry>& table,
                                  const std::shared_ptr<ProfessionInfo>& category) {
    std::vector<std::shared_ptr<ProfessionInfo>> candidates;
    bool inCategory = false;
    // Keys are compared as shared pointers, so the category must be the very object held in the
    // table, not an equal copy. A category with an empty member list still counts as found and
    // shows nothing; a null or unknown one falls back to the keys of the table.
    for (const auto& [entry, members] : table)
        if (category && entry == category && members) {
            candidates = *members;
            inCategory = true;
            break;
        }
    if (!inCategory)
        for (const auto& entry : table)
            candidates.push_back(entry.first);
    std::vector<std::shared_ptr<ProfessionInfo>> shown;
    for (const auto& info : candidates) {
        if (!info)
            continue;
        // The index range is tested for professions alone; a category passes whatever its index. A
        // profession with -1 or 3 stays, one with -2 or 4 is dropped.
        if (info->Type == ProfessionLoaderType::Profession &&
            (info->DescriptionIndex < -1 || info->DescriptionIndex > 3))
            continue;
        shown.push_back(info);
    }
    return shown;
}

Platform::Point CreateCharProfessionGump::EntryPosition(std::int32_t i, std::int32_t n) {
    // Half of what the rows leave of 348 becomes the top margin. With n = 5 there are 3 rows: (348
    // - 210) / 2 = 69, so the first row is at y 161, and entry 3 lands at x 330, y 231. From nine
    // entries on the margin turns negative and the first row starts above 92.
    return {120 + (i % 2) * 210, 92 + (348 - ((n + 1) / 2) * 70) / 2 + (i / 2) * 70};
}

void CreateCharProfessionGump::Build() {
    CharCreationGump::SetUpStep(*this);
    auto panel = std::make_shared<Controls::VesmarPanel>(85, 92, 470, 312);
    panel->AcceptsMouse = false;
    Add(panel);
    Add(VesmarCreation::Title(
        wizard_.Text(3000326, u"Choose a Trade for Your Character", u"Escolha uma profissão")));
    const ClilocLoader* clilocs = wizard_.get_Scene().Clilocs();

    const std::vector<std::shared_ptr<ProfessionInfo>> entries = Entries(Table(), Category);
    // The count is taken after filtering, because EntryPosition needs the final total to centre
    // even the first item.
    const std::int32_t n = std::int32_t(entries.size());
    for (std::int32_t i = 0; i < n; ++i) {
        auto item = ProfessionInfoGump::Create(
            entries[std::size_t(i)], clilocs,
            [this](const std::shared_ptr<ProfessionInfo>& chosen) { SelectProfession(chosen); });
        item->set_OwnPlace(EntryPosition(i, n));
        Add(item);
        Items.push_back(item);
    }
    auto back =
        std::make_shared<Controls::VesmarButton>(BackButton, Vesmar::Text(u"Back", u"Voltar"), false, false);
    back->X = 85;
    back->Y = VesmarCreation::ButtonsY;
    Add(back);
}

void CreateCharProfessionGump::SelectProfession(const std::shared_ptr<ProfessionInfo>& profession) {
    if (!profession)
        return;
    // A category opens its own list only if the table has members for it. Otherwise the loop falls
    // through and the category itself is passed to SetProfession like a plain profession.
    if (profession->Type == ProfessionLoaderType::Category)
        for (const auto& [entry, members] : Table())
            if (entry == profession && members) {
                wizard_.ShowProfessions(profession);
                return;
            }
    wizard_.SetProfession(profession);
}

void CreateCharProfessionGump::OnButtonClick(std::int32_t id) {
    if (id != BackButton)
        return;
    // Inside a top-level category Back returns to the full list; a null category makes
    // ShowProfessions list the table's keys again. From there, or from a category not marked
    // TopLevel, it leaves this step.
    if (Category && Category->TopLevel)
        wizard_.ShowProfessions(nullptr);
    else
        wizard_.StepBack();
}

} // namespace Game::UI::Gumps
