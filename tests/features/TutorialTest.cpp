// The tutorial's messages (0xBF 0x5254): steps and toasts with their optional fields and warning,
// the Next and Previous presses, and the current step's state: objectives' bounds, Show, Close,
// Reset and RestoreCollapsed moving the version, and the world map's marks of the step.
#include "features/quests/VesmarTutorialPacket.h"

#include <gtest/gtest.h>

#include "config/Profile.h"
#include "features/VesmarFeatures.h"
#include "features/maps/VesmarWorldMapLayers.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/TestWorld.h"
#include "ui/IVesmarToasts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using P = VesmarTutorialPacket;
using TestSupport::PacketBuilder;

constexpr const char* Warning = "Vesmar: a tutorial packet (0xBF 0x5254) the client can't read";

PacketBuilder& AddText(PacketBuilder& out, std::uint32_t cliloc, std::u16string_view value) {
    // A text on the wire is a 32-bit cliloc, a 16-bit length and the UTF-16 characters. The length
    // counts characters, not bytes: "Begin" is written as 5.
    return out.U32(cliloc).U16(std::uint16_t(value.size())).Utf16(value, int(value.size()));
}

// Quest 7, highlight `highlight`, "Begin", two lines and a mark; then the optional tail.
PacketBuilder Step(std::uint8_t highlight = 1) {
    // The leading 1 marks a step. The 2 after the title is the number of lines, each with its done
    // and needed amounts before its text; then comes one mark with x, y and facet. The builder is
    // returned unfinished so that tests can append the category and count.
    PacketBuilder out = PacketBuilder::Fixed(1);
    AddText(out.U32(7).U8(highlight), 0, u"Begin").U8(2);
    AddText(out.U16(1).U16(3), 0, u"Slay rats");
    AddText(out.U16(0).U16(0), 0, u"Talk");
    out.U8(1).U16(1500).U16(1600).U8(1);
    return out;
}

// Keeps each toast as one string, text|key|seconds|style, with "-" for a toast without a key, so a
// whole call is compared at once.
class RecordingToasts : public IVesmarToasts {
public:
    void Show(World&, std::u16string_view text, const std::optional<std::u16string>& key, std::int32_t seconds,
              std::int32_t style) override {
        // Adding to '0' gives one digit, so seconds and style must stay within 0 to 9 in these
        // tests.
        shown.push_back(std::u16string(text) + u"|" + key.value_or(u"-") + u"|" + char16_t(u'0' + seconds) +
                        u"|" + char16_t(u'0' + style));
    }
    std::vector<std::u16string> shown;
};

TEST(VesmarTutorialPacket, StepsWithTheirOptionalFields) {
    // The message ends after its marks, which is valid: category and count may both be left out
    // and then read as an empty text and 0.
    const auto bare = P::Parse(Step(9).Build());
    ASSERT_TRUE(bare);
    const auto& step = std::get<P::StepMessage>(*bare);
    EXPECT_EQ(step.Quest, 7u);
    EXPECT_EQ(step.Highlight, 0) << "a highlight out of range is none";
    EXPECT_EQ(step.Title, (P::Text{0, u"Begin"}));
    EXPECT_EQ(step.Lines, (std::vector<P::Line>{{1, 3, {0, u"Slay rats"}}, {0, 0, {0, u"Talk"}}}));
    EXPECT_EQ(step.Marks, (std::vector<VesmarTutorial::MapMark>{{1500, 1600, 1}}));
    EXPECT_EQ(step.Category, P::Text{});
    EXPECT_EQ(step.Count, 0);

    PacketBuilder withCategory = Step(5);
    AddText(withCategory, 0, u"Hunt");
    const auto category = std::get<P::StepMessage>(*P::Parse(withCategory.Build()));
    EXPECT_EQ(category.Highlight, 5);
    EXPECT_EQ(category.Category.Value, u"Hunt");
    EXPECT_EQ(category.Count, 0);
    // Goes on with the same builder, so the body is the one above plus a single byte for the
    // count.
    const auto counted = std::get<P::StepMessage>(*P::Parse(withCategory.U8(3).Build()));
    EXPECT_EQ(counted.Count, 3);

    // The category's length says 4 but no characters follow. Ending before the category is
    // allowed, ending inside it isn't.
    Bytes cut = Step().U32(0).U16(4).Build();
    EXPECT_FALSE(P::Parse(cut)) << "a category begun must be whole";
    // For quest 0 nothing after the number is needed, and the result equals an empty step.
    const auto closing = P::Parse(PacketBuilder::Fixed(1).U32(0).Build());
    ASSERT_TRUE(closing);
    EXPECT_EQ(std::get<P::StepMessage>(*closing), P::StepMessage{}) << "quest 0 ends the message";
    const Bytes whole = Step().Build();
    // Cuts the shortest whole step at each length from 0 to one byte short, so a read past the end
    // in any of its fields would show up here.
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(P::Parse(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)))) << n;
    // 3 is the Next press, which the client sends; as an incoming message it is unknown.
    EXPECT_FALSE(P::Parse(Bytes{3, 0, 0, 0, 7}));
}

TEST(VesmarTutorialPacket, ToastsAndPresses) {
    // After the leading 2 come the key's length, its letters, the seconds and the text. The second
    // toast below promises three letters and brings two.
    PacketBuilder toast = PacketBuilder::Fixed(2).U8(3).Ascii("tip", 3).U16(4);
    const auto message = P::Parse(AddText(toast, 0, u"Open your pack").Build());
    ASSERT_TRUE(message);
    EXPECT_EQ(std::get<P::ToastMessage>(*message), (P::ToastMessage{u"tip", 4, {0, u"Open your pack"}}));
    EXPECT_FALSE(P::Parse(PacketBuilder::Fixed(2).U8(3).Ascii("ti", 2).Build()));
    // 0x000A is the packet's whole length of 10 bytes, counted from 0xBF; the quest follows the
    // action byte with its highest byte first.
    EXPECT_EQ(P::Press(3, 0x01020304), (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x54, 0x03, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(P::Press(4, 7), (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x54, 0x04, 0, 0, 0, 7}));
}

TEST(VesmarTutorialPacket, OnPacketShowsTheStepAndItsPressesKeepTheirQuest) {
    TestSupport::TestWorld world;
    VesmarTutorial tutorial;
    RecordingToasts toasts;
    std::vector<Bytes> sent;
    int ensured = 0;
    // Stands in for opening the panel and counts how often a message asks for it.
    tutorial.Ensure = [&](World&) { ++ensured; };
    const auto feed = [&](const Bytes& body) {
        P::OnPacket(world.Get(), body, tutorial, toasts, {}, [&](Bytes press) { sent.push_back(std::move(press)); });
    };
    feed(Step().Build());
    ASSERT_TRUE(tutorial.Current);
    EXPECT_EQ(tutorial.Current->Quest, 7u);
    EXPECT_EQ(tutorial.Current->Highlight, 1);
    EXPECT_EQ(tutorial.Current->Objectives,
              (std::vector<VesmarTutorial::Objective>{{u"Slay rats", 1, 3}, {u"Talk", 0, 1}}))
        << "a goal of 0 reads as 1";
    EXPECT_EQ(tutorial.Version, 1);
    EXPECT_EQ(ensured, 1);
    // A copy, because the next message replaces tutorial.Next. The old press must still name quest
    // 7 after quest 8 has become current, so it can't look the quest up in the state when it runs.
    const auto next = tutorial.Next;
    PacketBuilder other = PacketBuilder::Fixed(1);
    AddText(other.U32(8).U8(0), 0, u"Later").U8(0).U8(0);
    feed(other.Build());
    next();
    tutorial.Previous();
    EXPECT_EQ(sent, (std::vector<Bytes>{P::Press(3, 7), P::Press(4, 8)})) << "each press keeps its message's quest";

    feed(PacketBuilder::Fixed(1).U32(0).Build());
    EXPECT_FALSE(tutorial.Current);
    EXPECT_FALSE(tutorial.Next);
    EXPECT_FALSE(tutorial.Previous);
    // One for each of the two steps and one for the closing message.
    EXPECT_EQ(tutorial.Version, 3);

    PacketBuilder toast = PacketBuilder::Fixed(2).U8(1).Ascii("k", 1).U16(0);
    feed(AddText(toast, 0, u"Hi").Build());
    EXPECT_EQ(toasts.shown, std::vector<std::u16string>{u"Hi|k|0|0"});
    TestSupport::LogCapture log;
    feed(Bytes{});
    feed(Bytes{9});
    // An empty body and an unknown type give one warning each.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(Warning));
    EXPECT_EQ(tutorial.Version, 3) << "an unreadable body changes nothing";
}

TEST(VesmarTutorial, StateOperationsMoveTheVersion) {
    VesmarTutorial::Step step;
    EXPECT_FALSE(step.Complete()) << "no objectives";
    // Count is still 0 here. The demand for finished objectives applies to a single quest, as the
    // next two lines show with a count of 1.
    EXPECT_TRUE(step.CanGoNext());
    step.Count = 1;
    EXPECT_FALSE(step.CanGoNext());
    // The objective bounds its own numbers when it is made: -2 done becomes 0 and a goal of -5
    // becomes 1, so no later code meets a negative amount or a goal of 0.
    step.Objectives = {{u"a", 3, 3}, {u"b", -2, -5}};
    EXPECT_EQ(step.Objectives[1].Done, 0);
    EXPECT_EQ(step.Objectives[1].Needed, 1);
    EXPECT_FALSE(step.Complete());
    step.Objectives[1] = {u"b", 1, 1};
    EXPECT_TRUE(step.Complete() && step.CanGoNext());

    TestSupport::TestWorld world;
    VesmarTutorial tutorial;
    tutorial.Show(world.Get(), step);
    tutorial.Next = [] {};
    EXPECT_EQ(tutorial.Version, 1);
    Profile profile;
    tutorial.RestoreCollapsed(&profile);
    // A default profile isn't folded and neither is the tutorial, so there is no change to
    // announce and the panel is spared a rebuild.
    EXPECT_EQ(tutorial.Version, 1) << "the same folded state";
    profile.VesmarTrackerFolded = true;
    tutorial.RestoreCollapsed(&profile);
    EXPECT_TRUE(tutorial.Collapsed);
    EXPECT_EQ(tutorial.Version, 2);
    // Null stands for no profile and leaves the state folded as it was.
    tutorial.RestoreCollapsed(nullptr);
    EXPECT_EQ(tutorial.Version, 2);
    tutorial.Reset();
    EXPECT_FALSE(tutorial.Current || tutorial.Collapsed || tutorial.Next || tutorial.Previous);
    EXPECT_EQ(tutorial.Version, 3);
    // Close moves the version even though Reset has already cleared the step.
    tutorial.Close();
    EXPECT_EQ(tutorial.Version, 4);
}

TEST(VesmarTutorial, TheWorldMapMarksTheStepsPlacesBesideTheQuests) {
    auto features = std::make_shared<VesmarFeatures>();
    VesmarWorldMapLayers layers(features, {}, {});
    features->Quest.ShownMarks = {{10, 20, 0}};
    VesmarTutorial::Step step;
    step.Marks = {{1500, 1600, 1}};
    TestSupport::TestWorld world;
    features->Tutorial.Show(world.Get(), step);
    // The step's marks come first and the quest's shown marks after them; neither replaces the
    // other.
    const auto marks = layers.TutorialMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].X, 1500);
    EXPECT_EQ(marks[0].Facet, 1);
    EXPECT_EQ(marks[1].X, 10);
    features->Tutorial.Close();
    // Closing the tutorial takes away its own mark and leaves the quest's.
    EXPECT_EQ(layers.TutorialMarks().size(), 1u);
}

} // namespace
