// The shard's text prompt: which layouts become the ask window (the gump id, one entry, the limit,
// the question's sources and their order), the plain text of its question, and the window: its
// limit and counter, its answers by Enter, Escape, right click and Cancel, a sender of 0 and a
// second prompt with the same id.
#include "features/serverkit/VesmarAsk.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/serverkit/VesmarAskGump.h"
#include "features/widgets/VesmarShopField.h"
#include "support/TestWorld.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Prompt = VesmarAsk::Prompt;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t Id = VesmarAsk::PromptGumpId;

// Reads four bytes with the highest first, the order in which the answer packet carries its
// numbers.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

TEST(VesmarAskTest, OnlyTheShardsIdWithOneTextEntryIsAPrompt) {
    // Shared by all the cases: the last number of a plain textentry indexes this table, so 1 gives
    // "Rex", and an htmlgump line of 0 gives the tagged name that must come out as "Name your
    // pet".
    const std::vector<std::u16string> lines{u"<b>Name</b> your   pet", u"Rex"};
    const struct {
        const char* what;
        std::uint32_t id;
        std::u16string layout;
        bool taken;
        Prompt prompt;
    } cases[] = {
        {"a plain entry",
         Id,
         u"{ resizepic 0 0 9270 300 100 }{ textentry 10 10 200 20 0 4 1 }",
         true,
         {u"", u"Rex", 0, 0, 4}},
        {"a limited entry", Id, u"{textentrylimited 10 10 200 20 0 4 9 40}", true, {u"", u"", 0, 40, 4}},
        {"another gump id", 0x1234, u"{textentry 10 10 200 20 0 4 1}", false, {}},
        {"an empty layout", Id, u"", false, {}},
        {"no entry", Id, u"{htmlgump 0 0 100 20 0 0 0}", false, {}},
        {"two entries", Id, u"{textentry 10 10 200 20 0 4 1}{textentry 10 40 200 20 0 5 1}", false, {}},
        {"a short entry", Id, u"{textentry 10 10 200 20 0 4}", false, {}},
        {"an unreadable id", Id, u"{textentry 10 10 200 20 0 four 1}", false, {}},
        {"a negative limit", Id, u"{textentrylimited 10 10 200 20 0 4 1 -1}", false, {}},
        {"a missing limit", Id, u"{textentrylimited 10 10 200 20 0 4 1}", false, {}},
        {"html then a cliloc: the html",
         Id,
         u"{htmlgump 0 0 100 20 0 0 0}{xmfhtmlgump 0 0 100 20 #501302 0 0}{textentry 1 1 1 1 0 4 1}",
         true,
         {u"Name your pet", u"Rex", 0, 0, 4}},
        {"a cliloc then html: the cliloc",
         Id,
         u"{xmfhtmlgumpcolor 0 0 100 20 #501302 0 0 0}{htmlgump 0 0 100 20 0 0 0}{textentry 1 1 1 1 0 4 1}",
         true,
         {u"", u"Rex", 501302, 0, 4}},
        {"an html line outside the lines",
         Id,
         u"{htmlgump 0 0 100 20 7 0 0}{textentry 1 1 1 1 0 4 5}",
         true,
         {u"", u"", 0, 0, 4}},
    };
    for (const auto& c : cases) {
        Prompt prompt;
        // The prompt starts dirty, so TryRead has to reset it. The refused layouts expect an empty
        // question too, which means a caller never sees what an earlier prompt left behind.
        prompt.Question = u"stale";
        ASSERT_EQ(VesmarAsk::TryRead(c.id, c.layout, lines, prompt), c.taken) << c.what;
        EXPECT_EQ(prompt.Question, c.prompt.Question) << c.what;
        EXPECT_EQ(prompt.Text, c.prompt.Text) << c.what;
        EXPECT_EQ(prompt.Cliloc, c.prompt.Cliloc) << c.what;
        EXPECT_EQ(prompt.Limit, c.prompt.Limit) << c.what;
        EXPECT_EQ(prompt.EntryId, c.prompt.EntryId) << c.what;
    }
}

TEST(VesmarAskTest, CommandsSplitAtBracesAndBlanksAndPlainTextFoldsTagsAndSpaces) {
    // Empty or blank braces yield no command, and the text after the last brace still counts as
    // one, so five pieces of input come out as three commands.
    EXPECT_EQ(VesmarAsk::Commands(u"{ a  b }{}\t{c\r\nd}{   }e"),
              (std::vector<VesmarAsk::Command>{{u"a", u"b"}, {u"c", u"d"}, {u"e"}}));
    EXPECT_EQ(VesmarAsk::PlainText(u"<b>Word</b>   second"), u"Word second");
    // A tag counts as a blank, which keeps "one" and "two" apart. Runs of blanks then fold to a
    // single space and both ends are trimmed.
    EXPECT_EQ(VesmarAsk::PlainText(u"  one<br>two\tthree\n"), u"one two three");
    EXPECT_EQ(VesmarAsk::PlainText(u"<p>"), u"");
    EXPECT_EQ(VesmarAsk::PlainText(u""), u"");
}

class AskGumpTest : public ControlTest::VesmarFixture {
protected:
    // Entering the world can send packets of its own. Taking them here leaves the record empty, so
    // Answers sees just what a prompt sent.
    void SetUp() override {
        VesmarFixture::SetUp();
        world.EnterWorld();
        world.Sent().Take();
    }
    // The culture is set through a static call, so without the reset the pt-BR that one test picks
    // would reach the tests after it and change their expected texts.
    void TearDown() override {
        windows->Clear();
        windows->Update();
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }
    // The gump id is the same for each prompt opened here, so a second call replaces the window of
    // the first. The default sender is not 0 because a prompt from 0 sends no answer.
    std::shared_ptr<VesmarAskGump> Open(const Prompt& prompt, std::uint32_t sender = 0x40000010) {
        return VesmarAskGump::Open(world.Get(), *windows, sender, Id, prompt, nullptr);
    }
    // The one 0xB1 sent: its sender, gump id, button, entry id and text.
    struct Answer {
        std::uint32_t sender, gump, button;
        std::uint16_t entry;
        std::u16string text;
    };
    // Takes everything sent since the last call and decodes the 0xB1 packets, skipping the others.
    // The fixed offsets hold just for an answer without switches and with one text entry: switches
    // would stand between offset 19 and the entry and shift it, which is why both counts are
    // checked first.
    std::vector<Answer> Answers() {
        std::vector<Answer> out;
        for (const Bytes& b : world.Sent().Take()) {
            if (b[0] != 0xB1)
                continue;
            // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't be
            // used in a method that returns one.
            EXPECT_EQ(U32(b, 15), 0u) << "no switches";
            EXPECT_EQ(U32(b, 19), 1u) << "one entry";
            Answer a{U32(b, 3), U32(b, 7), U32(b, 11), std::uint16_t(b[23] << 8 | b[24]), {}};
            // The length counts UTF-16 units, not bytes: "Fido" is 4 and takes the eight bytes
            // from 27 to 34, high byte first.
            const std::size_t length = std::size_t(b[25] << 8 | b[26]);
            for (std::size_t i = 0; i < length; ++i)
                a.text.push_back(char16_t(b[27 + 2 * i] << 8 | b[28 + 2 * i]));
            out.push_back(a);
        }
        return out;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows = std::make_shared<UIManager>([] {
        UIManager::Host host;
        // The game window stands away from the desktop's corner; windows centre in its client area.
        host.ClientBounds = [] { return Platform::Rectangle{300, 200, 1000, 700}; };
        return host;
    }());
};

TEST_F(AskGumpTest, TheWindowShowsTheQuestionTheTextAndACounterOnlyForALimit) {
    const auto ask = Open({u"Name your pet", u"Rex", 0, 40, 9});
    EXPECT_EQ(windows->get_Gumps().front(), ask);
    EXPECT_EQ(ask->Field().get_Text(), u"Rex");
    EXPECT_EQ(ask->Field().Box().MaxLength, 40);
    EXPECT_TRUE(ask->Counter().IsVisible);
    EXPECT_EQ(ask->Counter().get_Text(), u"3/40");
    // No Update runs between this and the next check, so the counter has to react to the text
    // change itself.
    ask->Field().Box().SetText(u"");
    EXPECT_EQ(ask->Counter().get_Text(), u"0/40") << "the counter follows the text";
    EXPECT_GE(ask->Width, 380);
    // Positions are relative to the client area, so the window's own 300, 200 on the desktop must
    // not be added: a width of 380 gives (1000 - 380) / 2 = 310.
    EXPECT_EQ(ask->X, (1000 - ask->Width) / 2);
    EXPECT_EQ(ask->Y, (700 - ask->Height) / 2);

    const auto open = Open({u"", u"", 0, 0, 9});
    EXPECT_FALSE(open->Counter().IsVisible) << "no limit, no counter";
    EXPECT_EQ(open->Field().Box().MaxLength, VesmarAskGump::DefaultLimit);
    EXPECT_TRUE(ask->get_IsDisposed()) << "a second prompt with the same id replaces the first";
}

TEST_F(AskGumpTest, TheTitleIsTheLocalizedQuestionThenThePlainOneThenTheHint) {
    EXPECT_EQ(VesmarAskGump::TitleOf({u"Name it", u"", 0, 0, 1}, nullptr), u"Name it");
    EXPECT_EQ(VesmarAskGump::TitleOf({u"", u"", 0, 0, 1}, nullptr), u"Type the text");
    // A cliloc other than 0 wins over the plain question even when the table lacks it: the
    // placeholder is shown and "Name it" is not used as a fallback.
    EXPECT_EQ(VesmarAskGump::TitleOf({u"Name it", u"", 1000000, 0, 1}, nullptr),
              u"ReraVedoda: missing 1000000 [~1_val~] [~2_val~]")
        << "a cliloc missing from the table";
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(VesmarAskGump::TitleOf({u"", u"", 501302, 0, 1}, nullptr), u"O que a placa deve dizer?");
    EXPECT_EQ(VesmarAskGump::TitleOf({u"", u"", 0, 0, 1}, nullptr), u"Digite o texto");
    EXPECT_EQ(VesmarAskGump::CountText(3, 40), u"3/40");
}

TEST_F(AskGumpTest, EnterConfirmsAndEscapeRightClickAndCancelAnswerCancelWithTheText) {
    const struct {
        const char* what;
        std::function<void(VesmarAskGump&)> act;
        std::uint32_t button;
    } cases[] = {
        {"Enter", [](VesmarAskGump& a) { a.Field().Box().OnKeyDown(KeyCodes::Return, 0); }, 1},
        {"Escape", [](VesmarAskGump& a) { a.Field().Box().OnKeyDown(KeyCodes::Escape, 0); }, 0},
        {"right click", [](VesmarAskGump& a) { a.CloseWithRightClick(); }, 0},
        {"Cancel", [](VesmarAskGump& a) { a.OnButtonClick(0); }, 0},
    };
    for (const auto& c : cases) {
        const auto ask = Open({u"", u"Rex", 0, 0, 9});
        // The text is changed after opening, so the answer proves that what is in the field is
        // sent, on cancelling as well, and not the "Rex" the prompt came with.
        ask->Field().Box().SetText(u"Fido");
        c.act(*ask);
        EXPECT_TRUE(ask->get_IsDisposed()) << c.what;
        // A late confirm on the closed window. If it still answered, the server would get two
        // replies to one prompt and the size check below would find 2.
        ask->OnButtonClick(1);
        const std::vector<Answer> answers = Answers();
        ASSERT_EQ(answers.size(), 1u) << c.what << ": once, and never after closing";
        EXPECT_EQ(answers[0].sender, 0x40000010u);
        EXPECT_EQ(answers[0].gump, Id);
        EXPECT_EQ(answers[0].button, c.button) << c.what;
        EXPECT_EQ(answers[0].entry, 9);
        EXPECT_EQ(answers[0].text, u"Fido") << c.what;
    }
}

TEST_F(AskGumpTest, APromptFromSenderZeroClosesWithoutAnswering) {
    const auto ask = Open({u"", u"", 0, 0, 9}, 0);
    // The same confirm that sends button 1 for an ordinary sender. Here the window must close and
    // leave nothing in the record.
    ask->OnKeyboardReturn(0, u"");
    EXPECT_TRUE(ask->get_IsDisposed());
    EXPECT_TRUE(Answers().empty());
}

} // namespace
