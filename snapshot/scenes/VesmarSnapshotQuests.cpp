// VesmarSnapshot: the quest and craft scenes: the sample windows through the packets' own windows.
#include <stdexcept>

#include "config/Profile.h"
#include "core/Utf.h"
#include "features/craft/VesmarCraftGump.h"
#include "snapshot/scenes/VesmarCraftMock.h"

#include "features/VesmarFeatures.h"
#include "gumps/Gump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarQuestMock.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"

// Opens the quest and craft windows on sample data picked by a key. Both functions ready the
// world, look the key up in a mock, forget the window's last position and call the show callback
// on the scenes object. An unknown key or an unset callback throws. CraftSnapshot goes further: it
// sets the favorites and then steers the open window to a group, search or recipe through Preview.
std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::QuestSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                      std::string_view key) {
    scenes.InGame(world);
    const std::optional<VesmarQuestPacket::Window> window = VesmarQuestMock::For(key);
    if (!window)
        throw std::runtime_error("no sample quest window " + std::string(key));
    if (!scenes.ShowQuest)
        throw std::runtime_error("no quest window");
    scenes.Feature().Quest.set_LastPosition(std::nullopt);
    return scenes.ShowQuest(world, *window);
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::CraftSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                      std::string_view key) {
    scenes.InGame(world);
    const std::optional<VesmarCraftPacket::Book> book = VesmarCraftMock::For(key);
    if (!book)
        throw std::runtime_error("no sample craft book " + std::string(key));
    if (!scenes.ShowCraft)
        throw std::runtime_error("no crafting window");
    scenes.Feature().Craft.set_LastPosition(std::nullopt);
    // Replaces the stored favorites with one recipe of the sample book before the window opens, so
    // earlier choices do not show. Without a profile the step is skipped.
    if (Profile* profile = scenes.CurrentProfile ? scenes.CurrentProfile() : nullptr)
        profile->VesmarCraftFavorites = Utf::ToUtf8(VesmarCraft::Key(book->Name, 7030, u"Escudo de metal"));
    const auto window = std::dynamic_pointer_cast<VesmarCraftGump>(scenes.ShowCraft(world, *book));
    if (!window)
        throw std::runtime_error("the crafting window did not open");
    struct View {
        std::int32_t group;
        const char16_t* search;
        bool makeable;
        const char16_t* recipe;
        bool popup;
    };
    // Keys without a branch of their own, plain "craft" among them, take the last view. For
    // "craft-busca" the view is group 0, the search text with its accent, makeable on and no
    // recipe.
    const View view = key == "craft-bloqueado"   ? View{2, nullptr, false, u"Peitoral de placas", false}
                      : key == "craft-busca"     ? View{0, u"espáda", true, nullptr, false}
                      : key == "craft-materiais" ? View{4, nullptr, false, u"Espada longa", true}
                      : key == "craft-progresso" ? View{4, nullptr, false, u"Adaga", false}
                      : key == "craft-marca"     ? View{4, nullptr, false, u"Espada larga", false}
                                                 : View{0, nullptr, false, u"Escudo de metal", false};
    // Preview takes pointers, with null for no search or no recipe; these locals own the strings
    // and outlive the call.
    const std::optional<std::u16string> search = view.search ? std::optional<std::u16string>(view.search) : std::nullopt;
    const std::optional<std::u16string> recipe = view.recipe ? std::optional<std::u16string>(view.recipe) : std::nullopt;
    window->Preview(view.group, search ? &*search : nullptr, view.makeable, recipe ? &*recipe : nullptr, view.popup);
    return window;
}
