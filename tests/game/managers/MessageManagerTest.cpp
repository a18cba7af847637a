// Tests of the message router: overhead texts by type, fonts and hues, spell words, time to live, events.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/NameOverHeadManager.h"
#include "game/managers/PartyManager.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "support/TestWorld.h"

namespace {

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
        world.Services().now = 1000;
        // Both vectors grow together, so equal indexes belong to the same event until a test
        // clears one of them.
        manager().add_MessageReceived([this](Entity* parent, const MessageEventArgs& args) {
            received.push_back(args);
            parents.push_back(parent);
        });
        speaker = &world->GetOrCreateMobile(0x100);
        speaker->Name = u"Alda";
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    MessageManager& manager() { return *world->MessageManager; }
    Profile& profile() { return *ProfileManager::Current; }
    // An object without a text container counts as having no texts.
    static std::int32_t Texts(const GameObject& object) {
        return object.TextContainer ? object.TextContainer->Count : 0;
    }
    // The text kind follows from the parent: 2 for a text that belongs to an entity, 1 for one
    // without.
    void Send(Entity* parent, const std::u16string& text, MessageType type, std::u16string name = u"Alda",
              std::uint16_t hue = 0x35, std::uint8_t font = 3, bool unicode = false) {
        manager().HandleMessage(parent, text, name, hue, type, font, parent ? 2 : 1, unicode, u"ENU");
    }

    // The newest overhead text of the object, laid out.
    static const RenderedText& Newest(const GameObject& object) {
        // Needs at least one text on the object; check Texts first, because neither the container
        // nor its last entry is tested for null here.
        return *static_cast<const TextObject*>(object.TextContainer->GetLast())->RenderedText;
    }

    // Declared before the world so that it is destroyed after it: texts still held by the world
    // were laid out with these fonts.
    TestSupport::TestFonts fonts{"message-fonts"};
    TestSupport::TestWorld world;
    Mobile* speaker = nullptr;
    std::vector<MessageEventArgs> received;
    std::vector<Entity*> parents;
};

// Speech types always go overhead. System and Party do so only with the party option, and Guild
// and Alliance stay off the head. Ignoring guild messages drops a Guild message entirely, event
// included, but leaves Alliance alone.
TEST_F(MessageManagerTest, TypesDecideOverheadAndEvent) {
    const struct {
        MessageType type;
        bool partyOverhead;
        bool ignoreGuild;
        bool overhead;
        bool event;
    } cases[] = {
        {MessageType::Regular, false, false, true, true}, {MessageType::Yell, false, false, true, true},
        {MessageType::Label, false, false, true, true},   {MessageType(4), false, false, true, true},
        {MessageType::System, false, false, false, true}, {MessageType::System, true, false, true, true},
        {MessageType::Party, false, false, false, true},  {MessageType::Party, true, false, true, true},
        {MessageType::Guild, false, false, false, true},  {MessageType::Guild, false, true, false, false},
        {MessageType::Alliance, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        profile().OverheadPartyMessages = c.partyOverhead;
        profile().IgnoreGuildMessages = c.ignoreGuild;
        // The event count is checked per case, so events of the previous case must not remain.
        received.clear();
        // A fresh speaker each time: a text container keeps at most five texts.
        Mobile& mobile = world->GetOrCreateMobile(0x400 + std::uint32_t(&c - cases));
        mobile.Name = u"Alda";
        Send(&mobile, u"hello", c.type);
        EXPECT_EQ(Texts(mobile), c.overhead ? 1 : 0);
        EXPECT_EQ(received.size(), c.event ? 1u : 0u);
    }
}

TEST_F(MessageManagerTest, EmptyTextIsDroppedAndIgnoredSenderStillReachesTheEvent) {
    Send(speaker, u"", MessageType::Regular);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Texts(*speaker), 0);

    // The world's ignore list answers.
    world->IgnoreManager->IgnoredNames.insert(u"Alda");
    Send(speaker, u"hi", MessageType::Regular);
    EXPECT_EQ(Texts(*speaker), 0);
    ASSERT_EQ(received.size(), 1u);
    Send(speaker, u"In Mani", MessageType::Spell);
    EXPECT_EQ(Texts(*speaker), 1);
}

TEST_F(MessageManagerTest, PartyMessageGoesOverTheNamedMemberTheWorldHolds) {
    profile().OverheadPartyMessages = true;
    Mobile& other = world->GetOrCreateMobile(0x200);
    other.Name = u"Bren";
    // The first slot names a mobile that does not exist in the world. The search has to pass over
    // it and go on to the second slot.
    world->PartyManager->Members[0].emplace(world.Get(), 0x300); // not held by the world
    world->PartyManager->Members[1].emplace(world.Get(), 0x200);
    world->PartyManager->Members[2].emplace(world.Get(), 0x100);
    // No parent is given, so the member is found by the name Bren, and the event then reports that
    // mobile as the parent.
    Send(nullptr, u"follow me", MessageType::Party, u"Bren");
    EXPECT_EQ(Texts(other), 1);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], &other);

    // The party option also covers System messages, but this name matches no member, so the parent
    // stays null and nobody gets a text.
    Send(nullptr, u"news", MessageType::System, u"System");
    EXPECT_EQ(parents.back(), nullptr);
    EXPECT_EQ(Texts(*speaker), 0);
}

TEST_F(MessageManagerTest, FontOverrideAndParentlessUnicode) {
    // Sent as ASCII without a parent, the message reaches the event as unicode while its font
    // number stays 3.
    Send(nullptr, u"notice", MessageType::System, u"System", 0x35, 3, false);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].IsUnicode);
    EXPECT_EQ(received[0].Font, 3);

    // The override replaces both the font number and the unicode flag, 3 and true becoming 7 and
    // false. The laid-out text and the event must agree on the result.
    profile().OverrideAllFonts = true;
    profile().ChatFont = 7;
    profile().OverrideAllFontsIsUnicode = false;
    Send(speaker, u"hey", MessageType::Regular, u"Alda", 0x35, 3, true);
    ASSERT_EQ(Texts(*speaker), 1);
    EXPECT_EQ(Newest(*speaker).get_Font(), 7);
    EXPECT_FALSE(Newest(*speaker).IsUnicode);
    EXPECT_EQ(received.back().Font, 7);
    EXPECT_FALSE(received.back().IsUnicode);
}

// The low 14 bits are the hue number. 0x0BB8 or more becomes 1, so 0x8BB8 turns into 0x8001 and
// 0x0BB7 stays. With a number of 0 only bit 0x8000 survives, so 0xC000 gives 0x8000 and 0x4000
// gives 0; a valid number keeps both high bits.
TEST_F(MessageManagerTest, HuesAreNormalized) {
    const struct {
        std::uint16_t in, out;
    } cases[] = {{0x8BB8, 0x8001}, {0xC000, 0x8000}, {0x4000, 0},
                 {0x0035, 0x0035}, {0xC035, 0xC035}, {0x0BB7, 0x0BB7}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageManager::NormalizeHue(c.in), c.out) << std::hex << c.in;
}

TEST_F(MessageManagerTest, CreateMessageLayoutHueWidthAndMask) {
    // ASCII texts are laid out white and hued when drawn.
    auto ascii = manager().CreateMessage(u"short", 0x8BB8, 3, false, MessageType::System, 1);
    ASSERT_NE(ascii->RenderedText, nullptr);
    // Kind 1 has no owner to stand over: a maximum width of 0 means it is not wrapped, and no hit
    // mask is kept.
    EXPECT_EQ(ascii->RenderedText->MaxWidth, 0);
    EXPECT_FALSE(ascii->RenderedText->KeepHitMask);
    EXPECT_EQ(ascii->RenderedText->get_Hue(), 0x8001);
    EXPECT_GE(ascii->Width, 5 * TestSupport::TestFonts::GlyphWidth);
    EXPECT_EQ(ascii->Width, ascii->RenderedText->Width);
    // The object and its laid-out text carry the same normalized hue, not the 0x8BB8 that was
    // passed in.
    EXPECT_EQ(ascii->Hue, 0x8001);
    EXPECT_EQ(ascii->Alpha, 255);

    // 250 pixels wrap within 200 and keep a mask for clicks.
    const std::u16string longText(25, u'a');
    auto object = manager().CreateMessage(longText, 0x35, 3, false, MessageType::Regular, 2);
    EXPECT_GT(object->RenderedText->MaxWidth, 0);
    EXPECT_LE(object->RenderedText->MaxWidth, MessageManager::MaxOverheadWidth);
    EXPECT_EQ(object->RenderedText->LinesCount, 2);
    EXPECT_TRUE(object->RenderedText->KeepHitMask);
    EXPECT_EQ(object->Type, std::uint8_t(MessageType::Regular));

    // The laid-out text goes back to the pool with its text object.
    RenderedText* rendered = object->RenderedText;
    object->Destroy();
    EXPECT_EQ(object->RenderedText, nullptr);
    EXPECT_TRUE(rendered->IsDestroyed);
}

// Counts the pixels that answer a click. There must be some, but fewer than the whole box, or
// clicks between the letters would pick the text too.
TEST_F(MessageManagerTest, AnObjectTextIsPickedOnItsGlyphsInEitherFontKind) {
    for (const bool unicode : {false, true}) {
        auto text = manager().CreateMessage(u"Hail", 0x35, unicode ? 0 : 3, unicode, MessageType::Regular, 2);
        const RenderedText& rendered = *text->RenderedText;
        int hits = 0;
        for (int y = 0; y < rendered.Height; ++y)
            for (int x = 0; x < rendered.Width; ++x)
                hits += rendered.PixelCheck(x, y);
        EXPECT_GT(hits, 0) << "unicode " << unicode;
        EXPECT_LT(hits, rendered.Width * rendered.Height) << "unicode " << unicode << ": only the glyphs";
    }
}

// Time is the clock at 1000 plus the lifetime. Unscaled, each unit of delay gives 40 ms and lines
// do not count: 100 gives 4000. Scaled, a delay of 100 gives 4000 per line, so two lines last
// 8000. A scaled delay of 5 gives 400, the same as 10 would, so small values have a floor.
TEST_F(MessageManagerTest, TimeToLive) {
    const std::u16string twoLines(25, u'a');
    const struct {
        bool scale;
        std::int32_t delay;
        const std::u16string text;
        std::int64_t expected;
    } cases[] = {{false, 100, twoLines, 5000},
                 {true, 100, twoLines, 9000},
                 {true, 5, u"x", 1400},
                 {false, 5, u"x", 1200}};
    for (const auto& c : cases) {
        profile().ScaleSpeechDelay = c.scale;
        profile().SpeechDelay = c.delay;
        EXPECT_EQ(manager().CreateMessage(c.text, 0, 1, false, MessageType::Regular, 2)->Time, c.expected)
            << c.scale << " " << c.delay;
    }
    // Without a profile the result is plain 0, not the current time.
    ProfileManager::Current.reset();
    EXPECT_EQ(manager().CalculateTimeToLive(1), 0);
    ProfileManager::Current = std::make_shared<Profile>();
}

TEST_F(MessageManagerTest, PromptAnswersByKindAndForgetsThePrompt) {
    MessageManager& prompts = manager();
    // Drops the packets from entering the world, so that the count below covers the answers only.
    world.Sent().Take();
    int changes = 0;
    prompts.add_ServerPromptChanged([&] { ++changes; });
    // These eight bytes have to come back unchanged in the answer.
    const std::array<std::uint8_t, 8> data{0, 0, 1, 2, 0, 0, 0, 9};

    prompts.PromptKind = 1;
    prompts.PromptData = data;
    prompts.SendServerPromptResponse(u"yes");
    prompts.PromptKind = 2;
    prompts.PromptData = data;
    prompts.SendServerPromptResponse(u"");
    // The second answer has already cleared the prompt, so this call sends nothing, yet it still
    // raises the change event: three calls, two packets, three changes.
    prompts.SendServerPromptResponse(u"nothing pending");

    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 2u);
    // The layout is the id, a two-byte length of 19, the eight prompt bytes, a four-byte flag of 1
    // and the text with its closing zero: 1 + 2 + 8 + 4 + 4 = 19.
    const std::vector<std::uint8_t> ascii{0x9A, 0, 19, 0, 0, 1, 2, 0, 0, 0, 9, 0, 0, 0, 1, 'y', 'e', 's', 0};
    EXPECT_EQ(sent[0], ascii);
    // Cancelled: the answer flag is 0; the language follows the settings.
    ASSERT_GE(sent[1].size(), 19u);
    EXPECT_EQ(sent[1][0], 0xC2);
    // Skips the id and length and compares the prompt bytes and the flag. An empty answer counts
    // as cancelling, so the flag is 0.
    EXPECT_EQ(std::vector<std::uint8_t>(sent[1].begin() + 3, sent[1].begin() + 15),
              (std::vector<std::uint8_t>{0, 0, 1, 2, 0, 0, 0, 9, 0, 0, 0, 0}));
    // Kind and data are both reset, so an old prompt cannot be answered twice.
    EXPECT_EQ(prompts.PromptKind, 0);
    EXPECT_EQ(prompts.PromptData, (std::array<std::uint8_t, 8>{}));
    EXPECT_EQ(changes, 3);
}

TEST_F(MessageManagerTest, SpellFormatAndHue) {
    profile().EnabledSpellFormat = true;
    profile().EnabledSpellHue = true;
    // The placeholder stands here twice on purpose: only its first occurrence is replaced, and the
    // second one stays in the text.
    profile().SpellDisplayFormat = "{power} ({spell}) {power}";
    Send(speaker, u"In Mani", MessageType::Spell);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Text, u"In Mani (Heal) {power}");
    EXPECT_EQ(received[0].Hue, profile().BeneficHue);

    // A format of blanks counts as none, so the words are shown as spoken instead of an empty
    // text.
    profile().SpellDisplayFormat = "   ";
    Send(speaker, u"In Mani", MessageType::Spell);
    EXPECT_EQ(received[1].Text, u"In Mani");

    // Words that belong to no spell keep both their text and the hue they were sent with, even
    // with both options on.
    Send(speaker, u"not words", MessageType::Spell);
    EXPECT_EQ(received[2].Text, u"not words");
    EXPECT_EQ(received[2].Hue, 0x35);
}

TEST_F(MessageManagerTest, HandlerMayUnsubscribeWhileTheEventRuns) {
    int calls = 0;
    int token = 0;
    // The handler captures the token by reference, because it is only assigned once this call
    // returns. It is read no earlier than the first Send.
    token = manager().add_MessageReceived([&](Entity*, const MessageEventArgs&) {
        ++calls;
        manager().remove_MessageReceived(token);
    });
    Send(speaker, u"one", MessageType::Regular);
    Send(speaker, u"two", MessageType::Regular);
    EXPECT_EQ(calls, 1);
    // The fixture's own handler gets both messages, so removing one handler during the event does
    // not disturb the others.
    EXPECT_EQ(received.size(), 2u);
}

} // namespace

namespace {

// A corpse is an item with graphic 0x2006 and answers to the corpse filter, not the item filter.
// Notoriety 6 passes only as a murderer, while the unknown value 9 is allowed even when the filter
// is None. A null entity is refused before any filter is read.
TEST_F(MessageManagerTest, NamePlateFilterByKind) {
    const NameOverHeadManager& names = *world->NameOverHeadManager;
    EXPECT_FALSE(names.IsAllowed(nullptr));
    Item& corpse = world->GetOrCreateItem(0x40000001);
    corpse.Graphic = 0x2006;
    Mobile& red = world->GetOrCreateMobile(0x101);
    red.Notoriety = 6;
    Mobile& odd = world->GetOrCreateMobile(0x102);
    odd.Notoriety = 9;
    const struct {
        NameOverheadTypeAllowed allowed;
        const Entity* entity;
        bool expected;
    } cases[] = {
        {NameOverheadTypeAllowed::Corpses, &corpse, true}, {NameOverheadTypeAllowed::Items, &corpse, false},
        {NameOverheadTypeAllowed::Murderers, &red, true},  {NameOverheadTypeAllowed::Criminals, &red, false},
        {NameOverheadTypeAllowed::None, &odd, true},
    };
    for (const auto& c : cases) {
        profile().NameOverheadTypeAllowed = c.allowed;
        EXPECT_EQ(names.IsAllowed(c.entity), c.expected) << std::hex << c.entity->Serial;
    }
}

TEST_F(MessageManagerTest, PrintReachesTheManagerWithoutASink) {
    // The sink is static and could be left over from elsewhere, so it is cleared first. Print then
    // falls back to the message manager of the given world, and the parent makes the text kind 2.
    GameActions::MessageSink = nullptr;
    GameActions::Print(world.Get(), speaker, u"ouch", 0x22, 0, 3, true);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Text, u"ouch");
    EXPECT_EQ(received[0].TextKind, 2);
    EXPECT_EQ(Texts(*speaker), 1);
}

} // namespace
