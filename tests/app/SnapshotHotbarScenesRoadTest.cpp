// The road: the production program at its login screen with the snapshot harness on opens the hotbar
// scenes, the hotbar menu, the game files window and the spellbook with their sample data, through the
// features' and the packets' own entry points, and leaves the character's hotbars unsaved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Client.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "app/SnapshotRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarMenu.h"
#include "features/hotbar/VesmarHotbarNames.h"
#include "features/hotbar/VesmarHotbarSlotControl.h"
#include "features/widgets/VesmarShopButton.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "gumps/SpellbookGump.h"
#include "login/VesmarGameFilesGump.h"
#include "packets/PacketHandlers.h"
#include "render/RenderedText.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::TestLoginShard;
using Game::UI::Gumps::SpellbookGump;
using Game::UI::Gumps::VesmarGameFilesGump;

// Walks through a row of staged snapshot scenes in one client run and checks the live windows
// behind the pictures. The scene list goes into an environment variable before Client::Run, and
// the steps follow the same order, one for each scene. Scenes follow one another without a signal,
// so the helpers return null unless a window has the shape or page of the awaited scene, and the
// step returns false and is tried again. The character's saved bars are noted in the first step
// and compared again in the bar menu step, after several staged bars have come and gone.
class SnapshotHotbarScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotHotbarScenesRoadTest()
        : SnapshotRoadTest("snapshot-hotbar-scenes-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // The cast is by reference, so product services of another type end in std::bad_cast and not
    // in a null pointer.
    static VesmarHotbar& Hotbars(GameController& game) {
        return *dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices())
                    .Features()
                    .Hotbar;
    }
    // Null covers both a missing window manager and a missing window. Without a serial the search
    // goes by type alone.
    template <typename T>
    static std::shared_ptr<T> Open(std::optional<std::uint32_t> serial = std::nullopt) {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<T>(serial) : nullptr;
    }
    // The shown bar when it has this shape.
    static std::shared_ptr<VesmarHotbarGump> Bar(std::int32_t count, std::int32_t lines) {
        const auto window = Open<VesmarHotbarGump>();
        // Count and lines together tell the scenes apart: 12 slots on 3 lines, then 12 on 1; 20 on
        // 2, then 20 on 1. The shape 12 on 1 comes up twice, so those steps also look at Vertical
        // or at the menu's window.
        return window && window->Bar->Count == count && window->Bar->Lines == lines ? window : nullptr;
    }
    static std::shared_ptr<VesmarHotbarMenu> Menu(std::int32_t page) {
        const auto menu = Open<VesmarHotbarMenu>();
        return menu && menu->Page == page ? menu : nullptr;
    }
    // Finds a button by its exact caption among the menu's direct children; buttons without a text
    // are passed over.
    static std::shared_ptr<VesmarShopButton> Button(const VesmarHotbarMenu& menu, const std::u16string& caption) {
        for (const auto& child : menu.get_Children())
            if (auto button = std::dynamic_pointer_cast<VesmarShopButton>(child);
                button && button->NormalText && button->NormalText->get_Text() == caption)
                return button;
        return nullptr;
    }
    // Entries can be null, so the size of the list would not show how many slots really have a
    // control.
    static std::int32_t SlotControls(const VesmarHotbarGump& window) {
        std::int32_t count = 0;
        for (const auto& slot : window.SlotControls)
            count += slot != nullptr;
        return count;
    }
    // The book when it shows the page.
    static std::shared_ptr<SpellbookGump> Book(std::int32_t page) {
        const auto book = Open<SpellbookGump>(VesmarSnapshot::SampleBook);
        return book && book->get_ContentsBox() && book->get_ContentsBox()->ActivePage == page ? book : nullptr;
    }
    // The profile's hotbar text as it was before the first hotbar scene; a later step compares
    // against it.
    std::string profileBars;
};

TEST_F(SnapshotHotbarScenesRoadTest, TheHotbarMenuGameFilesAndSpellbookScenesShowTheirSampleData) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS",
             "livro-magias-indice,hotbar,hotbar-3-linhas,hotbar-travada-vertical,hotbar-20,hotbar-menu-espaco,"
             "hotbar-menu-barra,gamefiles,livro-magias-indice-2",
             1);
    road.Then("the book at 60,40 with all 64 spells, inside the player", [this](GameController& game) {
        // The book's first index page is open in the first scene and page 2 in the last, so the
        // page number keeps the two apart.
        const auto book = Book(1);
        World* world = game.Context().CurrentWorld();
        if (!book || !world || !world->Player)
            return false;
        EXPECT_EQ(book->X, 60);
        EXPECT_EQ(book->Y, 40);
        for (std::size_t i = 0; i < SpellbookGump::MaxSpells; ++i)
            EXPECT_TRUE(book->get_Spells()[i]) << i;
        const Item* item = world->FindItem(VesmarSnapshot::SampleBook);
        EXPECT_TRUE(item && item->Container == world->Player->Serial && item->Graphic == 3834);
        // Spell items take the serials after the book's own: the 64th is SampleBook + 64, lies in
        // the book and has an Amount of 64.
        const Item* last = world->FindItem(VesmarSnapshot::SampleBook + 64);
        EXPECT_TRUE(last && last->Container == VesmarSnapshot::SampleBook && last->Amount == 64 &&
                    last->Graphic == 8044);
        const Profile* profile = ProfileManager::Current.get();
        EXPECT_TRUE(profile);
        // Has to be read now, while no staged bar has been shown yet.
        profileBars = profile ? profile->VesmarHotbarBars : "";
        return true;
    });
    road.Then("ten slots on one line at 40,40, their states staged", [](GameController&) {
        const auto window = Bar(10, 1);
        // The count text of slot 5 is waited for as well, because it is read further down without
        // another test.
        if (!window || SlotControls(*window) != 10 || !window->SlotControls[5]->get_CountText())
            return false;
        EXPECT_EQ(window->X, 40);
        EXPECT_EQ(window->Y, 40);
        const auto& slots = window->SlotControls;
        EXPECT_EQ(slots[1]->get_State().Block, 1);
        EXPECT_EQ(slots[2]->get_State().Block, 2);
        // Slot 0 is the plain one: its whole state must equal a default SlotState, which shows
        // that the staged blocks on slots 1 and 2 did not spill over.
        EXPECT_EQ(slots[0]->get_State(), VesmarHotbar::SlotState{});
        EXPECT_EQ(slots[5]->get_CountText()->get_Text(), u"47");
        EXPECT_TRUE(slots[6]->get_State().Missing);
        EXPECT_EQ(window->Bar->Slots[7].Macro, std::optional<std::u16string>(u"Treinar magia"));
        EXPECT_EQ(window->Bar->Slots[8].Id, 204);
        EXPECT_EQ(window->Bar->Slots[5].Key, (HotbarKey{0x4000003E, HotbarKey::Shift | HotbarKey::Alt}));
        // Key texts appear on some slots only: 0 and 9 have one, 2 has none.
        EXPECT_TRUE(slots[0]->get_KeyText() && slots[9]->get_KeyText() && !slots[2]->get_KeyText());
        return true;
    });
    road.Then("twelve slots on three lines", [](GameController&) {
        const auto window = Bar(12, 3);
        return window && SlotControls(*window) == 12 && !window->Bar->Vertical;
    });
    road.Then("locked and standing up", [](GameController&) {
        const auto window = Bar(12, 1);
        // Not vertical yet means the scene is not there yet, so this is a wait and not a failed
        // expectation.
        if (!window || !window->Bar->Vertical)
            return false;
        // The lock must reach the window too, which may then not be dragged, and a standing bar
        // has to be taller than it is wide.
        EXPECT_TRUE(window->Bar->Locked);
        EXPECT_FALSE(window->CanMove);
        EXPECT_GT(window->Height, window->Width);
        return true;
    });
    road.Then("twenty slots on two lines", [](GameController&) {
        const auto window = Bar(20, 2);
        return window && SlotControls(*window) == 20;
    });
    road.Then("the first slot's menu on the locked bar, answering the last target", [](GameController&) {
        const auto menu = Menu(VesmarHotbarMenu::SlotPage);
        const auto window = Bar(12, 1);
        // The menu must belong to the bar now open; a menu left from another bar would not match
        // and the step would wait on.
        if (!menu || !window || menu->Window != window)
            return false;
        // The index names the slot the menu is for: 0 is the first slot here, and the bar's own
        // menu below has -1.
        EXPECT_EQ(menu->Index, 0);
        EXPECT_EQ(window->Bar->Slots[0].Target, HotbarTarget::Last);
        EXPECT_EQ(menu->X, 60);
        EXPECT_EQ(menu->Y, 110);
        // Captions come from the same name table as the product's, so the lookup does not depend
        // on wording. Of the two choices the slot's present target is active and the other is not.
        const auto last = Button(*menu, VesmarHotbarNames::Target(HotbarTarget::Last));
        const auto cursor = Button(*menu, VesmarHotbarNames::Target(HotbarTarget::Cursor));
        EXPECT_TRUE(last && last->Active);
        EXPECT_TRUE(cursor && !cursor->Active);
        return true;
    });
    road.Then("the bar menu over twenty slots, the staged bar never saved", [this](GameController& game) {
        const auto menu = Menu(VesmarHotbarMenu::BarPage);
        const auto window = Bar(20, 1);
        if (!menu || !window || menu->Window != window)
            return false;
        EXPECT_EQ(menu->Index, -1);
        // A later save of the model leaves the character's bars as they were.
        Hotbars(game).Save();
        const Profile* profile = ProfileManager::Current.get();
        EXPECT_TRUE(profile && profile->VesmarHotbarBars == profileBars);
        return true;
    });
    road.Then("the game files window, the menu closed with its bar", [](GameController&) {
        const auto files = Open<VesmarGameFilesGump>();
        // The window can exist before its content does, so both are awaited.
        if (!files || !files->get_Content())
            return false;
        EXPECT_FALSE(Open<VesmarHotbarMenu>()) << "the menu outlived its bar";
        EXPECT_FALSE(Open<VesmarHotbarGump>());
        return true;
    });
    road.Then("the book on its second index spread", [](GameController&) { return Book(2) != nullptr; });
    // The path is copied into the step. Waiting for the file keeps the road going until the last
    // scene's picture has been written, not merely its window opened.
    road.Then("the last picture saved", [path = folder / "out" / "livro-magias-indice-2.png"](GameController&) {
        return std::filesystem::exists(path);
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // The eight earlier pictures; the ninth was already awaited by the last step.
    for (const char* image : {"livro-magias-indice.png", "hotbar.png", "hotbar-3-linhas.png",
                              "hotbar-travada-vertical.png", "hotbar-20.png", "hotbar-menu-espaco.png",
                              "hotbar-menu-barra.png", "gamefiles.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

} // namespace
