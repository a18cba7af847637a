// CreateCharProfessionGump: the second step of character creation: the professions (or a
// category's members) in two columns, and Back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/clilocs/ProfessionLoader.h"
#include "gumps/Gump.h"

class ProfessionInfo;

namespace Game::UI::Gumps {

class CharCreationGump;
class ProfessionInfoGump;

class CreateCharProfessionGump : public Gump {
public:
    static constexpr std::int32_t BackButton = 0;

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CreateCharProfessionGump> Create(::World& world, CharCreationGump& wizard,
                                                            std::shared_ptr<ProfessionInfo> category);

    // The entries a list shows: a category's members when it is a key of the table, else the top
    // list; professions only with a description index from -1 to 3.
    static std::vector<std::shared_ptr<ProfessionInfo>>
    Entries(const std::vector<ProfessionLoader::Entry>& table,
            const std::shared_ptr<ProfessionInfo>& category);
    // The place of entry i of n: two columns, the rows centred in the panel.
    static Platform::Point EntryPosition(std::int32_t i, std::int32_t n);

    void SelectProfession(const std::shared_ptr<ProfessionInfo>& profession);
    void OnButtonClick(std::int32_t id) override;

    std::shared_ptr<ProfessionInfo> Category;
    std::vector<std::shared_ptr<ProfessionInfoGump>> Items;

private:
    CreateCharProfessionGump(::World& world, CharCreationGump& wizard,
                             std::shared_ptr<ProfessionInfo> category);
    void Build();
    const std::vector<ProfessionLoader::Entry>& Table() const;

    CharCreationGump& wizard_;
};

} // namespace Game::UI::Gumps
