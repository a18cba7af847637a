// The road of the windows a shard opens on the sample game folder: the production program logs into
// the local test shard and the shard opens, one after the other, a corpse holding hair and a coin,
// the paperdoll of a ghost in its death robe, the bank box (whose coin takes a click), a book, a spellbook
// with every magery spell, a dialog of its own with page buttons (the press of the next-page button shows the
// second page) and a pop-up menu. Every picture and text they name is in the folder: the log shows no missing
// picture and no control that removed itself, and no window shows a missing text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/WorldViewRoad.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/Gump.h"
#include "gumps/ModernBookGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/SpellbookGump.h"
#include "gumps/controls/ItemGump.h"
#include "render/RenderTargets.h"
#include "support/DeathTick.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/SampleWardrobe.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

namespace {

using Game::UI::Controls::Control;
using TestSupport::DeathTick;
using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;
using S = SampleGameFolder;

constexpr std::uint32_t SampleCorpse = 0x40003100;
constexpr std::uint32_t SampleCorpseHair = 0x40003101;
constexpr std::uint32_t SampleCorpseCoin = 0x40003102;
constexpr std::uint32_t SampleGhost = 0x00000B01;
constexpr std::uint32_t SampleGhostRobe = 0x40003110;
constexpr std::uint32_t SampleBank = 0x40003120;
constexpr std::uint32_t SampleBankCoin = 0x40003121;
constexpr std::uint32_t SampleBook = 0x40003130;
constexpr std::uint32_t SampleSpellbook = 0x40003140;
constexpr std::uint32_t SampleDialogSender = 0x00000B02;
constexpr std::uint32_t SampleDialogId = 0x0000D1A1;
constexpr std::uint16_t SampleCorpseGump = 9;
constexpr std::uint16_t SampleBankGump = 0x4A;

// A container window (0x24) of the version's form, with the container type.
Bytes SampleContainerOpening(std::uint32_t serial, std::uint16_t gump) {
    return PacketBuilder::Fixed(0x24).U32(serial).U16(gump).U16(0x7D).Build();
}

// The corpse of a man beside the character: his hair laid on its layer, a coin in it.
std::vector<Bytes> SampleCorpseWithHair() {
    return {DeathTick::Corpse(SampleCorpse, 400, S::StartX + 1, S::StartY + 1, 0),
            DeathTick::Contents(SampleCorpse, {{SampleCorpseHair, 8251}, {SampleCorpseCoin, S::GoldCoin}}),
            DeathTick::CorpseEquipment(SampleCorpse, {{11, SampleCorpseHair}}),
            SampleContainerOpening(SampleCorpse, SampleCorpseGump)};
}

// A ghost in its death robe west of the character, and its paperdoll.
std::vector<Bytes> SampleGhostsPaperdoll() {
    return {DeathTick::Mobile(SampleGhost, 0x192, S::StartX - 1, S::StartY, 0,
                              {{SampleGhostRobe, {TestSupport::SampleWardrobe::DeathRobe, 22}}}),
            PacketBuilder::Fixed(0x88).U32(SampleGhost).Ascii("SampleGhost of Brann", 60).U8(0).Build()};
}

// The bank box on the character's bank layer, opened with a coin in it.
std::vector<Bytes> SampleBankBox(std::uint32_t player) {
    return {TestLoginShard::Worn(SampleBank, 0x09AB, 29, player, 0),
            SampleContainerOpening(SampleBank, SampleBankGump),
            DeathTick::Contents(SampleBank, {{SampleBankCoin, S::GoldCoin}})};
}

// A book of four pages (0xD4), writable.
Bytes SampleBookOpening() {
    return PacketBuilder::Variable(0xD4)
        .U32(SampleBook)
        .U8(0)
        .U8(1)
        .U16(4)
        .U16(5)
        .Ascii("Notes", 5)
        .U16(5)
        .Ascii("Ardan", 5)
        .Build();
}

// A magery book in the character's hand holding all 64 spells (0xBF 0x1B), opened.
std::vector<Bytes> SampleFullSpellbook(std::uint32_t player) {
    return {TestLoginShard::Worn(SampleSpellbook, 0x0EFA, 1, player, 0),
            PacketBuilder::Variable(0xBF)
                .U16(0x1B)
                .U16(1)
                .U32(SampleSpellbook)
                .U16(0x0EFA)
                .U16(1)
                .U32(0xFFFFFFFF)
                .U32(0xFFFFFFFF)
                .Build(),
            PacketBuilder::Fixed(0x24).U32(SampleSpellbook).U16(0xFFFF).U16(0x7D).Build()};
}

// A shard's own dialog in the common buttons of server windows: its first page's next-page button
// (4005) shows the second page, whose back button (4014) returns; both pages carry reply buttons.
constexpr std::string_view SampleDialogLayout =
    "{ page 0 }{ resizepic 0 0 9200 320 200 }{ button 20 160 4017 4019 1 0 0 }"
    "{ page 1 }{ text 20 20 0 0 }{ button 20 60 4008 4010 1 0 1 }{ button 60 60 4011 4013 1 0 2 }"
    "{ button 100 60 4020 4022 1 0 3 }{ button 140 60 4026 4028 1 0 4 }{ button 180 60 4029 4031 1 0 5 }"
    "{ button 280 160 4005 4007 0 2 0 }"
    "{ page 2 }{ text 20 20 0 1 }{ button 20 60 4023 4025 1 0 6 }{ button 240 160 4014 4016 0 1 0 }";

// The character's pop-up menu (0xBF 0x14, the numbered form), with the entries shards give a player.
Bytes SamplePopupMenu(std::uint32_t player) {
    PacketBuilder packet = PacketBuilder::Variable(0xBF);
    packet.U16(0x14).U16(2).U32(player).U8(5);
    std::uint16_t index = 0;
    for (const std::uint32_t cliloc : {3006123u, 3006003u, 3006145u, 1077728u, 1154113u})
        packet.U32(cliloc).U16(++index).U16(0);
    return packet.Build();
}

// The controls of the type in the window's whole tree: a book keeps its icons in a box of its own.
template <typename T>
std::vector<std::shared_ptr<T>> InTree(const Control& root) {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<Control>& child : root.get_Children()) {
        if (child->get_IsDisposed())
            continue;
        if (std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(child))
            found.push_back(std::move(typed));
        for (std::shared_ptr<T>& nested : InTree<T>(*child))
            found.push_back(std::move(nested));
    }
    return found;
}

// The controls of the window's tree that show a text tooltip.
std::size_t TextTooltips(const Control& window) {
    const auto controls = InTree<Control>(window);
    return std::size_t(
        std::count_if(controls.begin(), controls.end(), [](const std::shared_ptr<Control>& control) {
            return std::holds_alternative<std::u16string>(control->Tooltip);
        }));
}

// Every picture a window names that the interface art does not hold, and every text it shows that
// the folder lacks, as "window: what".
struct SampleWindowLacks {
    std::vector<std::string> pictures;
    std::vector<std::string> texts;
};
SampleWindowLacks WhatTheSampleWindowsLack(const std::list<std::shared_ptr<Control>>& windows) {
    using namespace Game::UI::Controls;
    SampleWindowLacks lacks;
    const auto missingText = [](const std::u16string& text) {
        return text.find(u"missing") != std::u16string::npos;
    };
    for (const std::shared_ptr<Control>& window : windows) {
        if (window->get_IsDisposed())
            continue;
        const auto& shown = *window;
        const std::string name = typeid(shown).name();
        std::vector<std::uint32_t> named;
        for (const auto& pic : InTree<GumpPic>(*window))
            named.push_back(pic->get_Graphic());
        for (const auto& tiled : InTree<GumpPicTiled>(*window))
            named.push_back(tiled->get_Graphic());
        for (const auto& frame : InTree<ResizePic>(*window))
            named.push_back(frame->Graphic);
        for (const auto& button : InTree<Button>(*window))
            if (button->get_ButtonGraphicNormal() != 0)
                named.push_back(button->get_ButtonGraphicNormal());
        for (const std::uint32_t art : named)
            if (!InterfaceArt::Exists(art))
                lacks.pictures.push_back(name + ": " + std::to_string(art));
        for (const auto& label : InTree<Label>(*window))
            if (missingText(label->get_Text()))
                lacks.texts.push_back(name + ": " + Utf::ToUtf8(label->get_Text()));
        for (const auto& control : InTree<Control>(*window))
            if (const auto* tooltip = std::get_if<std::u16string>(&control->Tooltip);
                tooltip && missingText(*tooltip))
                lacks.texts.push_back(name + ": " + Utf::ToUtf8(*tooltip));
    }
    for (auto* list : {&lacks.pictures, &lacks.texts}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return lacks;
}

class SampleWindowsRoadTest : public AppTest::WorldViewRoadTest {
protected:
    SampleWindowsRoadTest()
        : WorldViewRoadTest("sample-windows-road", Account(TestLoginShard::Dressed("Ardan", false))) {}
    template <typename T>
    static std::shared_ptr<T> Open(std::optional<std::uint32_t> serial = std::nullopt) {
        const std::shared_ptr<UIManager> windows = Windows();
        auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::shared_ptr<Game::UI::Gumps::Gump> Dialog() {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps())
            if (auto gump = std::dynamic_pointer_cast<Game::UI::Gumps::Gump>(window);
                gump && !gump->get_IsDisposed() && gump->ServerSerial == SampleDialogId)
                return gump;
        return nullptr;
    }
    // The dialog's page button that leads to the page, shown on the page the dialog is at.
    static std::shared_ptr<Game::UI::Controls::Button> PageButton(Game::UI::Gumps::Gump& dialog,
                                                                  std::int32_t page) {
        for (const auto& button : dialog.FindControls<Game::UI::Controls::Button>())
            if (button->ButtonAction == Game::UI::Controls::Button::SwitchPage && button->ToPage == page &&
                (button->Page == 0 || button->Page == dialog.ActivePage))
                return button;
        return nullptr;
    }
    // The pixel of the interface drawn a few pixels inside the window's left edge, half way down: the
    // rim of a container's panel; 0 when the window lies off the target.
    static std::uint32_t RimPixel(GameController& game, const Control& window) {
        const std::vector<std::uint32_t> pixel = TargetPixels(
            game.get_RenderTargets().InterfaceTarget(), {window.X + 3, window.Y + window.Height / 2, 1, 1});
        return pixel.empty() ? 0 : pixel[0];
    }
    // The sample container panels' rim: (18, 11, 5) of 31.
    static bool ContainerRim(std::uint32_t pixel) {
        const auto near = [pixel](int shift, int level) {
            return std::abs(int((pixel >> shift) & 0xFF) - level * 255 / 31) < 24;
        };
        return near(0, 18) && near(8, 11) && near(16, 5);
    }
    // The windows' lacks, gathered at each window's step.
    void Gather() {
        const SampleWindowLacks now = WhatTheSampleWindowsLack(Windows()->get_Gumps());
        lacks.pictures.insert(lacks.pictures.end(), now.pictures.begin(), now.pictures.end());
        lacks.texts.insert(lacks.texts.end(), now.texts.begin(), now.texts.end());
    }
    SampleWindowLacks lacks;
};

TEST_F(SampleWindowsRoadTest, TheShardsWindowsOnTheSampleFolderLackNoPictureNoControlAndNoText) {
    TestSupport::LogCapture log;
    std::uint32_t player = 0;
    int frames = 0;
    const auto settled = [&frames] { return ++frames >= 20 ? (frames = 0, true) : false; };
    road.Then("in the world", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !settled())
            return false;
        player = world->Player->Serial;
        return true;
    });
    road.Then("the shard opens a corpse holding hair and a coin", [&](GameController&) {
        shard.SendToGame(Connection(), SampleCorpseWithHair());
        return true;
    });
    std::uint32_t corpseRim = 0, bankRim = 0;
    road.Then("the corpse's window shows its picture and its eye", [&](GameController& game) {
        const auto window = Open<Game::UI::Gumps::ContainerGump>(SampleCorpse);
        if (!window || !settled())
            return false;
        EXPECT_EQ(window->Graphic, SampleCorpseGump);
        corpseRim = RimPixel(game, *window);
        Gather();
        return true;
    });
    road.Then("the shard opens the paperdoll of a ghost in its robe", [&](GameController&) {
        shard.SendToGame(Connection(), SampleGhostsPaperdoll());
        return true;
    });
    road.Then("the ghost's paperdoll is drawn", [&](GameController&) {
        const auto paperdoll = Open<Game::UI::Gumps::PaperDollGump>(SampleGhost);
        if (!paperdoll || !settled())
            return false;
        Gather();
        return true;
    });
    road.Then("the shard opens the bank box", [&](GameController&) {
        shard.SendToGame(Connection(), SampleBankBox(player));
        return true;
    });
    road.Then("the bank box shows its picture", [&](GameController& game) {
        const auto window = Open<Game::UI::Gumps::ContainerGump>(SampleBank);
        if (!window || !settled())
            return false;
        EXPECT_EQ(window->Graphic, SampleBankGump);
        bankRim = RimPixel(game, *window);
        Gather();
        return true;
    });
    // The bank's coin under the pointer, as the window manager finds it.
    const auto bankCoin = []() -> std::shared_ptr<Game::UI::Controls::ItemGump> {
        const auto window = Open<Game::UI::Gumps::ContainerGump>(SampleBank);
        if (window)
            for (const auto& picture : window->FindControls<Game::UI::Controls::ItemGump>())
                if (picture->LocalSerial == SampleBankCoin)
                    return picture;
        return nullptr;
    };
    road.Then("a click on the bank's coin", [&](GameController& game) {
        const auto coin = bankCoin();
        // A second of game time: the click must not pair with an earlier press.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        return coin && ClickOn(game, *coin);
    });
    road.Then("the shard is asked about the coin", [&](GameController&) {
        const std::vector<std::uint32_t> asked = SerialsIn(0x09);
        return std::find(asked.begin(), asked.end(), SampleBankCoin) != asked.end();
    });
    road.Then("the shard opens a book", [&](GameController&) {
        shard.SendToGame(Connection(), SampleBookOpening());
        return true;
    });
    road.Then("the book is drawn", [&](GameController&) {
        if (!Open<ModernBookGump>() || !settled())
            return false;
        Gather();
        return true;
    });
    road.Then("the shard opens a full spellbook", [&](GameController&) {
        shard.SendToGame(Connection(), SampleFullSpellbook(player));
        return true;
    });
    std::size_t spellTooltips = 0;
    road.Then("the spellbook shows its spells", [&](GameController&) {
        const auto book = Open<Game::UI::Gumps::SpellbookGump>(SampleSpellbook);
        if (!book || book->get_LastPage() == 0 || !settled())
            return false;
        spellTooltips = TextTooltips(*book);
        Gather();
        return true;
    });
    road.Then("the spellbook's last spread", [&](GameController&) {
        const auto book = Open<Game::UI::Gumps::SpellbookGump>(SampleSpellbook);
        if (frames == 0)
            book->ChangePage(book->get_LastPage());
        if (!settled())
            return false;
        Gather();
        return true;
    });
    road.Then("the shard opens its dialog", [&](GameController&) {
        shard.SendToGame(Connection(),
                         TestLoginShard::ServerGump(SampleDialogSender, SampleDialogId, SampleDialogLayout,
                                                    {u"The first page", u"The second page"}));
        return true;
    });
    std::int32_t firstPage = 0, turnedPage = 0;
    // Where the page's text and its first reply button are drawn: the first page's text and button
    // there, then the second page's.
    Platform::Rectangle pageArea{};
    std::vector<std::uint32_t> firstPageDrawn, turnedPageDrawn;
    road.Then("the dialog is at its first page", [&](GameController& game) {
        const auto dialog = Dialog();
        if (!dialog || !settled())
            return false;
        firstPage = dialog->ActivePage;
        for (const auto& button : dialog->FindControls<Game::UI::Controls::Button>())
            if (button->get_ButtonGraphicNormal() == 4008)
                pageArea = {dialog->X + 20, dialog->Y + 20, 120, button->Y + button->Height - 20};
        firstPageDrawn = TargetPixels(game.get_RenderTargets().InterfaceTarget(), pageArea);
        Gather();
        return true;
    });
    road.Then("a press on the next-page button", [&](GameController& game) {
        // A second of game time: a press as soon as the dialog opens would pair with an earlier one.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto dialog = Dialog();
        const auto next = PageButton(*dialog, 2);
        EXPECT_NE(next, nullptr);
        return next && ClickOn(game, *next);
    });
    road.Then("the dialog is drawn after the press", [&](GameController& game) {
        const auto dialog = Dialog();
        if (!dialog || !settled())
            return false;
        turnedPage = dialog->ActivePage;
        turnedPageDrawn = TargetPixels(game.get_RenderTargets().InterfaceTarget(), pageArea);
        Gather();
        return true;
    });
    road.Then("the shard opens the character's pop-up menu", [&](GameController&) {
        shard.SendToGame(Connection(), SamplePopupMenu(player));
        return true;
    });
    std::size_t windows = 0;
    road.Then("the pop-up menu shows its entries", [&](GameController&) {
        if (!Open<PopupMenuGump>() || !settled())
            return false;
        Gather();
        windows = Windows()->get_Gumps().size();
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(log.Contains("Running game...")) << "the program's log is the one read";
    EXPECT_GE(windows, 7u) << "the windows were open";
    EXPECT_TRUE(ContainerRim(corpseRim)) << std::hex << corpseRim << ": the corpse's window is drawn";
    EXPECT_TRUE(ContainerRim(bankRim)) << std::hex << bankRim << ": the bank box is drawn";
    EXPECT_GE(spellTooltips, 64u) << "the sweep reads every spell icon's tooltip";
    EXPECT_EQ(firstPage, 1);
    EXPECT_EQ(turnedPage, 2) << "the next-page button turned the dialog";
    // The turn shows the second page's text and reply button where the first page's were.
    ASSERT_GT(pageArea.width * pageArea.height, 40 * 40) << "the first page's reply button was found";
    ASSERT_EQ(firstPageDrawn.size(), turnedPageDrawn.size());
    ASSERT_EQ(firstPageDrawn.size(), std::size_t(pageArea.width * pageArea.height));
    std::size_t turned = 0;
    for (std::size_t i = 0; i < firstPageDrawn.size(); ++i)
        turned += firstPageDrawn[i] != turnedPageDrawn[i];
    EXPECT_GT(turned, firstPageDrawn.size() / 10) << "the second page is drawn in place of the first";
    for (const TestSupport::LogCapture::Line& line : log.Lines()) {
        EXPECT_EQ(line.text.find("removed itself"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Texture not found"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("missing"), std::string::npos) << line.text;
    }
    std::sort(lacks.pictures.begin(), lacks.pictures.end());
    lacks.pictures.erase(std::unique(lacks.pictures.begin(), lacks.pictures.end()), lacks.pictures.end());
    for (const std::string& picture : lacks.pictures)
        ADD_FAILURE() << "no art for " << picture;
    std::sort(lacks.texts.begin(), lacks.texts.end());
    lacks.texts.erase(std::unique(lacks.texts.begin(), lacks.texts.end()), lacks.texts.end());
    for (const std::string& text : lacks.texts)
        ADD_FAILURE() << "no text for " << text;
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
