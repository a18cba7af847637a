// The local shard's answers under `make run`, in both languages: the test-shard program started as
// tools/run-client starts it, the production client logged into it, and each button of the top bar
// and the paperdoll that asks the shard pressed with the mouse. Each opens its window filled with the
// shard's content in the client's language and drawn: the shard's menu (from the top bar and from
// the paperdoll's help), the quest journal that a card of the menu and the paperdoll's quests button
// bring, the commands its last card brings, the guild, the profile and the virtues, and the
// communication window's messages and online players. Every text of the shard's own windows stands
// out from its panel by at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/DrawnContrast.h"
#include "app/ShardProgramRoad.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsMailRows.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/quests/VesmarQuestGump.h"
#include "features/serverkit/VesmarServerCard.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "gumps/Gump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/ProfileGump.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "render/RenderedText.h"
#include "support/ControlTree.h"
#include "support/TestPaths.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::PaperDollGump;
using TestSupport::TestLoginShard;

class ShardAnswersRoadTest : public AppTest::ShardProgramRoadTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    ShardAnswersRoadTest() : ShardProgramRoadTest("shard-answers-road") {}

    void SetUp() override {
        ShardProgramRoadTest::SetUp();
        Settings::Current->Language = GetParam();
        Vesmar::ApplyLanguage(Settings::Current->Language);
    }

    static bool Portuguese() { return std::string(GetParam()) == "PTB"; }
    static std::u16string Say(std::u16string_view english, std::u16string_view portuguese) {
        return std::u16string(Portuguese() ? portuguese : english);
    }

    // In the world with the neighbour and the player's status, which the shard sends last but the
    // world packets.
    static bool Entered(GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(TestLoginShard::SampleMobile().serial) &&
               world->Player->HitsMax > 0;
    }
    template <typename T>
    static std::shared_ptr<T> Open() {
        for (const auto& window : Windows()->get_Gumps())
            if (auto typed = std::dynamic_pointer_cast<T>(window); typed && !typed->get_IsDisposed())
                return typed;
        return nullptr;
    }
    // The shard's server window of that id.
    static std::shared_ptr<Game::UI::Gumps::Gump> ServerWindow(std::uint32_t id) {
        for (const auto& window : Windows()->get_Gumps())
            if (auto gump = std::dynamic_pointer_cast<Game::UI::Gumps::Gump>(window);
                gump && !gump->get_IsDisposed() && gump->ServerSerial == id &&
                !std::dynamic_pointer_cast<Game::UI::Gumps::PaperDollGump>(window))
                return gump;
        return nullptr;
    }
    static std::vector<std::u16string> HtmlTexts(const Control& window) {
        std::vector<std::u16string> texts;
        for (const auto& html : window.FindControls<Game::UI::Controls::HtmlControl>())
            texts.push_back(html->get_Text());
        return texts;
    }
    static std::vector<std::u16string> LabelTexts(const Control& window) {
        std::vector<std::u16string> texts;
        for (const auto& label : window.FindControls<Game::UI::Controls::Label>())
            if (!label->get_IsDisposed() && label->IsVisible)
                texts.push_back(label->get_Text());
        return texts;
    }
    static bool Holds(const std::vector<std::u16string>& texts, std::u16string_view part) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::u16string& text) {
            return text.find(part) != std::u16string::npos;
        });
    }
    // How many colours the last drawn frame shows over the control: a text drawn over a panel shows
    // several, an empty or undrawn place one.
    static std::size_t Colours(GameController& game, const Control& control) {
        Platform::RenderTarget2D& target = *game.get_RenderTargets().InterfaceTarget();
        const int x = std::max(0, control.get_ParentX() + control.X),
                  y = std::max(0, control.get_ParentY() + control.Y);
        const int width = std::min(control.Width, target.Width() - x),
                  height = std::min(control.Height, target.Height() - y);
        if (width <= 0 || height <= 0)
            return 0;
        std::vector<std::uint32_t> pixels(std::size_t(width * height));
        target.GetData({x, y, width, height}, std::span(pixels));
        return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
    }
    // The HTML text of the window holding the part is drawn, once the window has been on screen for
    // a few frames.
    bool HtmlDrawn(GameController& game, const Control& window, std::u16string_view part) {
        if (++frames_ < 5)
            return false;
        frames_ = 0;
        for (const auto& html : window.FindControls<Game::UI::Controls::HtmlControl>())
            if (html->get_Text().find(part) != std::u16string::npos) {
                if (Colours(game, *html) < 3)
                    return false;
                Readable(game, window);
                return true;
            }
        return false;
    }
    // Every text of the window stands out from what it is drawn on, by at least 4.5:1.
    void Readable(GameController& game, const Control& window) {
        Platform::RenderTarget2D& target = *game.get_RenderTargets().InterfaceTarget();
        for (const auto& html : window.FindControls<Game::UI::Controls::HtmlControl>()) {
            const int x = std::max(0, html->get_ParentX() + html->X),
                      y = std::max(0, html->get_ParentY() + html->Y);
            const int width = std::min(html->Width, target.Width() - x),
                      height = std::min(html->Height, target.Height() - y);
            if (width <= 0 || height <= 0 || html->get_Text().empty())
                continue;
            std::vector<std::uint32_t> pixels(std::size_t(width * height));
            target.GetData({x, y, width, height}, std::span(pixels));
            const std::optional<double> contrast = AppTest::TextContrast(pixels);
            if (!contrast || *contrast < 4.5)
                dim.push_back(std::string(GetParam()) + " window " + std::to_string(window.ServerSerial) +
                              ", text at (" + std::to_string(html->X) + ", " + std::to_string(html->Y) +
                              "): contrast " + (contrast ? std::to_string(*contrast) : "none"));
        }
    }
    // The texts that failed the contrast check.
    std::vector<std::string> dim;
    // Closes the answered window so that the next press finds its button uncovered.
    static bool Close(const std::shared_ptr<Control>& window) {
        if (window)
            window->Dispose();
        return true;
    }
    // The paperdoll's button of that id.
    static std::shared_ptr<Game::UI::Controls::VesmarBarButton> PaperdollButton(std::int32_t id) {
        const auto paperdoll = Open<PaperDollGump>();
        if (!paperdoll)
            return nullptr;
        for (const auto& button : paperdoll->FindControls<Game::UI::Controls::VesmarBarButton>())
            if (button->ButtonId == id && !button->get_IsDisposed())
                return button;
        return nullptr;
    }
    // Presses the top bar's button of the kind, through "More" when the bar had no room for it.
    bool PressTopBar(GameController& game, std::int32_t kind) {
        if (const auto button = TopBarButton(kind))
            return ClickOn(game, *button);
        if (const auto bar = Windows()->GetGump<Game::UI::Gumps::TopBarGump>(); bar && bar->get_More())
            ClickOn(game, *bar->get_More());
        return false;
    }
    // Presses the button and waits for the window it opens, once.
    void PressThenSee(std::string name, std::function<bool(GameController&)> press,
                      std::function<bool(GameController&)> opened) {
        road.Then(name + ": a second of game time", [this](GameController&) {
            // A press as soon as the last one would pair with it.
            clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
            return true;
        });
        road.Then(name, std::move(press));
        road.Then(name + ": its window shows the shard's answer", opened);
    }
    // The shard's quest journal: the list's rows name both quests, the tracked one is shown beside
    // them with its story, drawn; then it closes.
    bool JournalShown(GameController& game) {
        const auto quests = Open<VesmarQuestGump>();
        if (!quests || quests->get_Window().Mode != VesmarQuestPacket::Journal ||
            !quests->get_JournalList() || quests->get_Window().Quests.size() != 2 || ++frames_ < 5)
            return false;
        frames_ = 0;
        // The list's rows name both quests; the tracked one is shown beside them with its story.
        std::vector<std::u16string> rows, all;
        for (const auto& label :
             TestSupport::AllControls<Game::UI::Controls::Label>(*quests->get_JournalList()))
            rows.push_back(label->get_Text());
        for (const auto& label : TestSupport::AllControls<Game::UI::Controls::Label>(*quests))
            all.push_back(label->get_Text());
        EXPECT_TRUE(Holds(rows, Say(u"Wolves", u"Lobos")));
        EXPECT_TRUE(Holds(rows, Say(u"A candle", u"Uma vela")));
        EXPECT_TRUE(Holds(all, Say(u"Wolves came down from the hills", u"Lobos desceram das colinas")));
        EXPECT_GE(Colours(game, *quests->get_JournalList()), 3u) << "the journal's rows are drawn";
        return Close(quests);
    }

    int frames_ = 0;
};

TEST_P(ShardAnswersRoadTest, EveryTopBarAndPaperdollButtonThatAsksTheShardOpensItsWindowFilled) {
    // The paperdoll comes as the answer to the client's own use of the character as it enters.
    road.Then("in the world with what the login brings, the paperdoll too",
              [](GameController& game) { return Entered(game) && Open<PaperDollGump>(); });

    // The top bar's menu: the shard's menu window, its title and help text drawn.
    PressThenSee(
        "the top bar's menu button", [this](GameController& game) { return PressTopBar(game, 5); },
        [this](GameController& game) {
            const auto menu = ServerWindow(TestLoginShard::MenuGumpId);
            if (!menu)
                return false;
            const std::vector<std::u16string> texts = HtmlTexts(*menu);
            EXPECT_TRUE(Holds(texts, Say(u"Vesmar Menu", u"Menu Vesmar")));
            EXPECT_TRUE(Holds(texts, Say(u"Welcome to Vesmar", u"Bem-vindo a Vesmar")));
            return HtmlDrawn(game, *menu, Say(u"Welcome to Vesmar", u"Bem-vindo a Vesmar"));
        });

    // Its first card answers with the quest journal.
    PressThenSee(
        "the menu's quest card",
        [this](GameController& game) {
            const auto menu = ServerWindow(TestLoginShard::MenuGumpId);
            if (!menu)
                return false;
            const auto cards = menu->FindControls<VesmarServerCard>();
            if (cards.size() != 3 || !cards.front()->get_IsPaired())
                return false;
            // On its caption: the text passes the press to the card. The card takes the press in one
            // frame and the release in the next.
            const auto caption = menu->FindControls<Game::UI::Controls::HtmlControl>().at(2);
            if (Windows()->MouseOverControl.Get() != cards.front()) {
                PointAt(game, caption->get_ParentX() + caption->X + caption->Width / 2,
                        caption->get_ParentY() + caption->Y + caption->Height / 2);
                return false;
            }
            Button(game, Platform::EventType::MouseButtonDown);
            return true;
        },
        [](GameController& game) {
            // The press answers the shard and closes the menu.
            Button(game, Platform::EventType::MouseButtonUp);
            return !ServerWindow(TestLoginShard::MenuGumpId);
        });
    road.Then("the menu's quest card: the journal",
              [this](GameController& game) { return JournalShown(game); });

    PressThenSee(
        "the top bar's paperdoll button", [this](GameController& game) { return PressTopBar(game, 1); },
        [](GameController&) { return Open<PaperDollGump>() != nullptr; });
    PressThenSee(
        "the paperdoll's help button",
        [this](GameController& game) {
            Close(ServerWindow(TestLoginShard::MenuGumpId));
            const auto button = PaperdollButton(0);
            return button && button->Caption && button->Caption->get_Text() == Say(u"Help", u"Ajuda") &&
                   ClickOn(game, *button);
        },
        [this](GameController& game) {
            const auto menu = ServerWindow(TestLoginShard::MenuGumpId);
            return menu && HtmlDrawn(game, *menu, Say(u"Quest journal", u"Diário de missões"));
        });
    // Its last card answers with the shard's commands.
    PressThenSee(
        "the menu's commands card",
        [this](GameController& game) {
            const auto menu = ServerWindow(TestLoginShard::MenuGumpId);
            if (!menu)
                return false;
            const auto cards = menu->FindControls<VesmarServerCard>();
            if (cards.size() != 3)
                return false;
            if (Windows()->MouseOverControl.Get() != cards.back()) {
                PointAt(game, cards.back()->get_ParentX() + cards.back()->X + 10,
                        cards.back()->get_ParentY() + cards.back()->Y + cards.back()->Height / 2);
                return false;
            }
            Button(game, Platform::EventType::MouseButtonDown);
            return true;
        },
        [this](GameController& game) {
            Button(game, Platform::EventType::MouseButtonUp);
            const auto commands = ServerWindow(TestLoginShard::CommandsGumpId);
            return commands && HtmlDrawn(game, *commands, Say(u"Shard commands", u"Comandos do shard")) &&
                   Close(commands);
        });
    PressThenSee(
        "the paperdoll's quests button",
        [this](GameController& game) {
            const auto button = PaperdollButton(4);
            return button && button->Caption && button->Caption->get_Text() == Say(u"Quests", u"Missões") &&
                   ClickOn(game, *button);
        },
        [this](GameController& game) { return JournalShown(game); });
    PressThenSee(
        "the paperdoll's guild button",
        [this](GameController& game) {
            const auto button = PaperdollButton(6);
            return button && button->Caption && button->Caption->get_Text() == Say(u"Guild", u"Guilda") &&
                   ClickOn(game, *button);
        },
        [this](GameController& game) {
            const auto guild = ServerWindow(TestLoginShard::GuildGumpId);
            if (!guild)
                return false;
            EXPECT_TRUE(Holds(HtmlTexts(*guild), Say(u"Wardens of the Tide", u"Guardiões da Maré")));
            return HtmlDrawn(game, *guild, Say(u"Leader: Bera", u"Líder: Bera")) && Close(guild);
        });
    PressThenSee(
        "the paperdoll's profile button",
        [this](GameController& game) {
            const auto button = PaperdollButton(PaperDollGump::ProfileButton);
            return button && ClickOn(game, *button);
        },
        [this](GameController& game) {
            const auto profile = Open<ProfileGump>();
            if (!profile || !profile->get_Body() || ++frames_ < 5)
                return false;
            frames_ = 0;
            EXPECT_EQ(profile->get_Body()->get_Text(),
                      Say(u"Arrived in Vesmar with the tide.", u"Chegou a Vesmar com a maré."));
            // A plain text: its colour over the field's.
            EXPECT_GE(Colours(game, *profile->get_Body()), 2u) << "the profile's text is drawn";
            return Close(profile);
        });
    PressThenSee(
        "the paperdoll's virtues button",
        [this](GameController& game) {
            const auto button = PaperdollButton(PaperDollGump::VirtuesButton);
            return button && ClickOn(game, *button);
        },
        [this](GameController& game) {
            const auto virtues = ServerWindow(TestLoginShard::VirtuesGumpId);
            return virtues && HtmlDrawn(game, *virtues, Say(u"Humility", u"Humildade")) && Close(virtues) &&
                   Close(Open<PaperDollGump>());
        });

    // The communication window's Messages and Online tabs: the shard's mail and players, not the
    // loading text.
    PressThenSee(
        "the top bar's communication button", [this](GameController& game) { return PressTopBar(game, 4); },
        [](GameController&) { return Open<VesmarCommsGump>() != nullptr; });
    const auto tab = [this](VesmarCommsGump::TabIndex index) {
        return [this, index](GameController& game) {
            const auto comms = Open<VesmarCommsGump>();
            return comms && ClickOn(game, *comms->get_Tabs()[index]);
        };
    };
    PressThenSee("the Messages tab", tab(VesmarCommsGump::Messages), [this](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        const auto& view = comms->get_MailView();
        const auto rows = view.Mail->FindControls<VesmarCommsMessageRow>();
        if (rows.size() != 2 || view.MailEmpty->IsVisible || ++frames_ < 5)
            return false;
        frames_ = 0;
        EXPECT_TRUE(Holds({rows[0]->Sender->get_Text(), rows[1]->Sender->get_Text()}, u"Brann"));
        EXPECT_GE(Colours(game, *rows[0]), 3u) << "the first message is drawn";
        return true;
    });
    PressThenSee("the Online tab", tab(VesmarCommsGump::Online), [this](GameController& game) {
        const auto comms = Open<VesmarCommsGump>();
        const auto& view = comms->get_MailView();
        const auto rows = view.Players->FindControls<VesmarCommsOnlineRow>();
        if (rows.size() != 3 || view.OnlineEmpty->IsVisible || ++frames_ < 5)
            return false;
        frames_ = 0;
        EXPECT_EQ(rows[1]->Name->get_Text(), u"Bera");
        EXPECT_GE(Colours(game, *rows[0]), 3u) << "the first player is drawn";
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(dim.empty()) << ::testing::PrintToString(dim);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShardAnswersRoadTest, ::testing::Values("PTB", "ENU"));

} // namespace
