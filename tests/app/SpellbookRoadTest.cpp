// The road of the spellbook: the production program logs into the local test shard with a spellbook
// in hand; using it (as a double click does) makes the shard open it, and the real spellbook window
// shows the shard's spells. A double click on an index entry casts (the shard records the request),
// a spell dragged out of the book becomes a floating button whose double click casts too. With a
// skill button beside it, both are written to gumps.xml as the character leaves, come back at the
// next login and cast or use.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/SkillButtonGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/UseSpellButtonGump.h"
#include "login/LoginScene.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "ui/Mouse.h"
#include "ui/controls/HoveredLabel.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::HoveredLabel;
using Game::UI::Gumps::SpellbookGump;
using TestSupport::TestLoginShard;

constexpr std::int32_t SkillIndex = 0;

TestLoginShard::Options WithSpellbook() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    const TestLoginShard::Container book = TestLoginShard::SampleSpellbook();
    character.equipment.push_back(TestLoginShard::SpellbookOf(book));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.containers = {book};
    return options;
}

class SpellbookRoadTest : public AppTest::ShardRoadTest {
protected:
    SpellbookRoadTest() : ShardRoadTest("spellbook-road", WithSpellbook()) {}
    template <typename T>
    static std::shared_ptr<T> Open(std::optional<std::uint32_t> serial = std::nullopt) {
        const std::shared_ptr<UIManager> windows = Windows();
        auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    std::shared_ptr<SpellbookGump> Book() const { return Open<SpellbookGump>(book.serial); }
    // The contents box's control of the book that passes the test, on the spread shown.
    template <typename T>
    std::shared_ptr<T> OnPage(const std::function<bool(const T&)>& wanted) const {
        const auto window = Book();
        if (!window || !window->get_ContentsBox())
            return nullptr;
        const auto& box = window->get_ContentsBox();
        for (const auto& child : box->FindControls<T>())
            if ((child->Page == 0 || child->Page == box->ActivePage) && wanted(*child))
                return child;
        return nullptr;
    }
    // The screen point 6 pixels inside a control.
    static Platform::Point Inside(const Control& control) {
        return {control.get_ParentX() + control.X + 6, control.get_ParentY() + control.Y + 6};
    }
    static void DoubleClick(GameController& game) {
        for (int i = 0; i < 2; ++i) {
            Button(game, Platform::EventType::MouseButtonDown);
            Button(game, Platform::EventType::MouseButtonUp);
        }
    }
    // The cast requests (0xBF 0x1C) the shard has had, by spell.
    std::vector<int> Casts() const {
        std::vector<int> spells;
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() >= 9 && packet[3] == 0x00 && packet[4] == 0x1C)
                spells.push_back(packet[7] << 8 | packet[8]);
        return spells;
    }
    // The skill uses (0x12 kind 0x24, "<index> 0") the shard has had.
    std::size_t SkillUses() const {
        std::size_t uses = 0;
        for (const Bytes& packet : Received(0x12))
            if (packet.size() > 4 && packet[3] == 0x24)
                ++uses;
        return uses;
    }
    // Points at the control, then, once the window manager has it under the mouse, double clicks.
    void DoubleClickOn(const std::string& name, std::function<std::shared_ptr<Control>()> target) {
        road.Then("the pointer moves onto " + name, [this, target](GameController& game) {
            const auto control = target();
            if (!control)
                return false;
            // A second of game time: a press right after the last one would pair with it.
            clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
            const Platform::Point at = Inside(*control);
            PointAt(game, at.x, at.y);
            return true;
        });
        road.Then("a double click on " + name, [target](GameController& game) {
            const auto control = target();
            if (!control || Windows()->MouseOverControl.Get() != control)
                return false;
            DoubleClick(game);
            return true;
        });
    }

    const TestLoginShard::Container book = TestLoginShard::SampleSpellbook();
};

TEST_F(SpellbookRoadTest, TheBookOpensCastsAndItsButtonsComeBackAtTheNextLogin) {
    road.Then("the game scene with the book in hand", [this](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !world->FindItem(book.serial))
            return false;
        Mouse::Current().set_Device(mouse);
        return true;
    });
    road.Then("the book is used", [this](GameController& game) {
        GameActions::DoubleClick(*GameWorld(game), book.serial);
        return true;
    });
    road.Then("its window shows the shard's spells", [this](GameController&) {
        const auto window = Book();
        if (!window || window->get_LastPage() == 0)
            return false;
        const auto& spells = window->get_Spells();
        EXPECT_TRUE(spells[0] && spells[3] && spells[5]);
        EXPECT_EQ(window->get_Kind(), SpellBookType::Magery);
        // Four index spreads and the three spells on two spreads.
        EXPECT_EQ(window->get_LastPage(), 6);
        return true;
    });
    const auto entry = [this]() -> std::shared_ptr<Control> {
        return OnPage<HoveredLabel>([](const HoveredLabel& label) {
            const auto* number = std::any_cast<std::int32_t>(&label.Tag);
            return number && *number == 4;
        });
    };
    DoubleClickOn("the index entry of spell 4", entry);
    road.Then("the shard has the cast of spell 4 and the index stays", [this](GameController&) {
        if (Casts().empty())
            return false;
        EXPECT_EQ(Casts(), std::vector<int>{4});
        EXPECT_EQ(Book()->get_ContentsBox()->ActivePage, 1);
        return true;
    });

    road.Then("turned to the first spells, the pointer moves onto the icon of spell 1",
              [this](GameController& game) {
                  Book()->SetActivePage(5);
                  const auto icon = OnPage<SpellbookGump::HueGumpPic>(
                      [](const SpellbookGump::HueGumpPic& pic) { return pic.SpellId == 1; });
                  if (!icon)
                      return false;
                  clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
                  const Platform::Point at = Inside(*icon);
                  PointAt(game, at.x, at.y);
                  return true;
              });
    road.Then("the left button goes down on the icon", [](GameController& game) {
        const auto over = Windows()->MouseOverControl.Get();
        const auto* icon = dynamic_cast<const SpellbookGump::HueGumpPic*>(over.get());
        if (!icon || icon->SpellId != 1)
            return false;
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging off the icon makes a floating button of the spell", [this](GameController& game) {
        PointAt(game, int(mouse->inWindow.x) + 2, int(mouse->inWindow.y) + 2);
        const auto button = Open<UseSpellButtonGump>();
        return button && button->Spell.Id == 1;
    });
    road.Then("the button follows the pointer out of the book", [this](GameController& game) {
        PointAt(game, int(mouse->inWindow.x) - 60, int(mouse->inWindow.y) + 150);
        return Open<UseSpellButtonGump>()->Y > Book()->Y + Book()->Height;
    });
    road.Then("released, the button stays where it was dropped", [](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        const auto button = Open<UseSpellButtonGump>();
        EXPECT_EQ(FrontWindow(), button);
        return true;
    });
    DoubleClickOn("the floating button", [] { return Open<UseSpellButtonGump>(); });
    road.Then("the shard has the cast of spell 1", [this](GameController& game) {
        if (Casts().size() < 2)
            return false;
        EXPECT_EQ(Casts(), (std::vector<int>{4, 1}));
        // A skill button beside it, as the skills window makes one.
        auto skill = std::make_shared<SkillButtonGump>(*GameWorld(game));
        const Skill& first = *GameWorld(game)->Player->Skills.at(SkillIndex);
        skill->SkillIndex = first.Index;
        skill->SkillName = first.Name;
        skill->BuildGump();
        skill->set_OwnPlace({300, 40});
        Windows()->Add(skill);
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    NextRun();
    road.Then("the game scene again, with both buttons back", [this](GameController& game) {
        if (!GameWorld(game))
            return false;
        const auto spell = Open<UseSpellButtonGump>();
        const auto skill = Open<SkillButtonGump>();
        if (!spell || !skill)
            return false;
        EXPECT_EQ(spell->Spell.Id, 1);
        EXPECT_EQ(skill->SkillIndex, SkillIndex);
        EXPECT_EQ((Platform::Point{skill->X, skill->Y}), (Platform::Point{300, 40}));
        Mouse::Current().set_Device(mouse);
        return true;
    });
    DoubleClickOn("the restored spell button", [] { return Open<UseSpellButtonGump>(); });
    road.Then("the shard has the third cast", [this](GameController&) { return Casts().size() == 3; });
    DoubleClickOn("the restored skill button", []() -> std::shared_ptr<Control> {
        const auto skill = Open<SkillButtonGump>();
        return skill && !skill->get_Children().empty() ? skill->get_Children().front() : nullptr;
    });
    road.Then("the shard has the skill's use", [this](GameController&) { return SkillUses() == 1; });
    road.Then("the saved book was asked for again and opens",
              [this](GameController&) { return Book() != nullptr; });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_EQ(Casts(), (std::vector<int>{4, 1, 1}));
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
