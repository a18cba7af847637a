// The roads of what the pointer selects beside the world: the production program logs into the
// local test shard, which shows a neighbour beside the character. The neighbour's health bar, pulled
// out of the world, tints the neighbour while the pointer rests on it and no longer once it left; a
// party member's heal button aims the spell at the member when the shard asks for its target; and
// of two overhead texts over one spot, the one under the pointer is drawn in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/WorldViewRoad.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "game/managers/WorldTextManager.h"
#include "gumps/HealthBarGump.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "render/RenderedText.h"
#include "support/PacketBuilder.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::VesmarBarButton;
using Game::UI::Gumps::HealthBarGump;
using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// The second mobile starts as a copy of the neighbour, so it needs a serial of its own for
// FindMobile to tell the two apart.
constexpr std::uint32_t Company = 0x00000B02;

// The neighbour, and with company another mobile on its tile.
TestLoginShard::Options Neighbourhood(bool company) {
    // The character logs in through the shared account helper. With company false the shard shows
    // one mobile, with company true two.
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    if (company) {
        // Copying the sample keeps its position, which is what puts both speakers' texts over the
        // same spot. Only the serial and the name are changed.
        TestLoginShard::Mobile other = TestLoginShard::SampleMobile();
        other.serial = Company;
        other.name = "Cora";
        options.mobiles.push_back(other);
    }
    return options;
}

// Reads a big-endian 32-bit value: the bytes 00 00 0B 02 give 0x0B02. A packet that ends before at
// + 4 gives 0 rather than a read past its end, so a truncated answer fails the comparison with a
// real serial.
std::uint32_t U32At(const Bytes& packet, std::size_t at) {
    return packet.size() < at + 4 ? 0
                                  : std::uint32_t(packet[at]) << 24 | std::uint32_t(packet[at + 1]) << 16 |
                                        std::uint32_t(packet[at + 2]) << 8 | packet[at + 3];
}

// The fixture of the bar tests. Its helpers only queue steps on the road, and the steps run later,
// inside Client::Run. A step that returns false is tried again, so a step must either bear
// repetition or return true the first time. Locals that steps capture by reference have to live
// until Run returns.
class WorldSelectionRoadTest : public AppTest::WorldViewRoadTest {
protected:
    explicit WorldSelectionRoadTest(bool company = false)
        : WorldViewRoadTest("world-selection-road", Neighbourhood(company)) {}

    // Looked up again on every call instead of being kept, so no step holds a pointer from an
    // earlier frame. It is null until there is a world that knows the serial.
    Mobile* Neighbour(GameController& game) const {
        World* world = GameWorld(game);
        return world ? world->FindMobile(neighbour.serial) : nullptr;
    }
    // A disposed bar counts as none, so a caller that gets a pointer has a bar that is still open.
    std::shared_ptr<HealthBarGump> Bar() const {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto bar = windows ? windows->GetGump<HealthBarGump>(neighbour.serial) : nullptr;
        return bar && !bar->get_IsDisposed() ? bar : nullptr;
    }
    // The control under the pointer may be a child of the bar, such as one of its buttons, so its
    // root parent is compared as well as the control itself.
    bool PointerOnBar() const {
        const auto bar = Bar();
        const auto over = Windows()->MouseOverControl.Get();
        return bar && over && (over == bar || over->get_RootParent() == bar);
    }
    // Moves the test clock on by 1000 ms without any real waiting, which puts the next press too
    // late to form a double click with the last one.
    void Pause() { clock->now += 1000 * Platform::GameTime::TicksPerMillisecond; }

    // The world with the neighbour drawn, and a pause so that the next press pairs with nothing.
    void EnterWorld() {
        road.Then("the world with the neighbour drawn", [this](GameController& game) {
            Mobile* mobile = Neighbour(game);
            // The frame has no width until the mobile has been drawn, and later steps aim at that
            // frame. Ten frames must also have passed.
            if (!mobile || mobile->FrameBounds.width <= 0 || game.FrameCount < 10)
                return false;
            Pause();
            return true;
        });
    }
    // The neighbour pressed in the world and dragged: its health bar comes out under the pointer.
    void PullOutBar() {
        // The target is worked out again on each try, because it is empty before the mobile is
        // drawn. The step ends only when the client itself reports the neighbour as the object
        // under the pointer, since the press that follows acts on that selection.
        road.Then("the pointer rests on the neighbour", [this](GameController& game) {
            Mobile* mobile = Neighbour(game);
            const std::optional<Platform::Point> at = AppTest::ObjectInWindow(game, *mobile);
            if (!at)
                return false;
            PointAt(game, at->x, at->y);
            // Kept for the drag, which is measured from the place of the press.
            pressedAt = *at;
            return Selected(game).MouseOverObject == mobile;
        });
        road.Then("the button goes down on it", [](GameController& game) {
            Button(game, Platform::EventType::MouseButtonDown);
            return true;
        });
        road.Then("dragging pulls out its health bar", [this](GameController& game) {
            // The offset is taken from the press and not from the current pointer, so repeated
            // tries stay at one place: a press at (300, 200) always drags to (340, 240).
            PointAt(game, pressedAt.x + 40, pressedAt.y + 40);
            return Bar() && Windows()->get_IsDragging();
        });
        road.Then("the release leaves the bar where it was dropped", [this](GameController& game) {
            Button(game, Platform::EventType::MouseButtonUp);
            // The pull-out ended with a button press, and the next click in a test must not pair
            // with it.
            Pause();
            return !Windows()->get_IsDragging();
        });
    }
    // The neighbour's frame as the world target holds it.
    std::vector<std::uint32_t> NeighbourPixels(GameController& game) const {
        // Dereferenced without a check, so it may be called only while the neighbour is in the
        // world, that is after EnterWorld has passed.
        const Mobile& mobile = *Neighbour(game);
        const Platform::Rectangle& frame = mobile.FrameBounds;
        // The top left corner of the drawn frame, from the same anchor ObjectInWindow uses, but
        // without the camera, because the pixels are read from the world target and not from the
        // window. With a screen x of 400, no offset and frame.x 20, the corner is at 400 + 22 - 20
        // = 402.
        const int x = mobile.ScreenPosition.X + int(mobile.Offset.x) + 22 - frame.x;
        const int y = mobile.ScreenPosition.Y + int(mobile.Offset.y - mobile.Offset.z) + 19 - frame.y;
        const Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        // A frame that only touches the right or bottom edge still passes. One that crosses an
        // edge records a failure and gives an empty result, so that GetData is never asked for an
        // area outside the target.
        if (!target || x < 0 || y < 0 || x + frame.width > target->Width() ||
            y + frame.height > target->Height()) {
            ADD_FAILURE() << "the neighbour's frame leaves the world target";
            return {};
        }
        std::vector<std::uint32_t> pixels(std::size_t(frame.width) * std::size_t(frame.height));
        target->GetData({x, y, frame.width, frame.height}, std::span(pixels));
        return pixels;
    }
    static std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        // Captures of different sizes can never count as equal: the larger size is added to the
        // differences in the part they share. Sizes 4 and 6 with one differing pixel give 6 + 1 =
        // 7.
        std::size_t count = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += a[i] != b[i];
        return count;
    }

    // Built from the same sample the shard is given, so its serial is the one the client sees.
    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    Platform::Point pressedAt;
};

TEST_F(WorldSelectionRoadTest, TheMobileLosesItsTintOnceThePointerLeftItsHealthBar) {
    EnterWorld();
    PullOutBar();
    // Each look waits some frames on the same pointer, so that the world is drawn with it.
    int frames = 0;
    std::vector<std::uint32_t> plain, tinted, after;
    const auto away = [this](GameController& game) { PointAt(game, 2, 2); };
    road.Then("the pointer away from the bar: the neighbour as it is", [&](GameController& game) {
        away(game);
        // The count goes up only on tries where the pointer is already off the bar, because the
        // first condition cuts the second off. Four such tries return false and the fifth takes
        // the capture.
        if (PointerOnBar() || ++frames < 5)
            return false;
        plain = NeighbourPixels(game);
        // The next step shares the counter and must start from zero, or it would capture before
        // the tint is drawn.
        frames = 0;
        return true;
    });
    road.Then("the pointer on the bar: the neighbour tinted", [&](GameController& game) {
        const auto bar = Bar();
        // The middle is taken from the bar's present position, wherever the drop left it.
        PointAt(game, bar->X + bar->Width / 2, bar->Y + bar->Height / 2);
        if (!PointerOnBar() || ++frames < 5)
            return false;
        tinted = NeighbourPixels(game);
        frames = 0;
        return true;
    });
    road.Then("the pointer off the bar again", [&](GameController& game) {
        away(game);
        if (PointerOnBar() || ++frames < 5)
            return false;
        after = NeighbourPixels(game);
        // The selection itself must be cleared too, not just the look of the mobile.
        EXPECT_EQ(Selected(game).MouseOverHealthBar, nullptr);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Without this, empty captures would compare as equal and the last check would hold without
    // any pixels.
    ASSERT_FALSE(plain.empty());
    // The frame is a rectangle that also takes in pixels around the body, so only a share is asked
    // for: a frame of 40 by 60 has 2400 pixels and needs more than 240 changed. The way back is
    // strict, with no pixel different.
    EXPECT_GT(Differing(plain, tinted), plain.size() / 10) << "the bar under the pointer tints its mobile";
    EXPECT_EQ(Differing(plain, after), 0u) << "the tint went with the pointer";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldSelectionRoadTest, AMembersHealButtonAimsTheSpellTheShardAsksATargetForAtTheMember) {
    // A number chosen here for the shard's target request. The client has to send the same one
    // back, which ties the answer to this request.
    constexpr std::uint32_t Cursor = 0x61;
    constexpr std::uint16_t GreaterHeal = 29;
    EnterWorld();
    road.Then("the shard lists the neighbour in the player's party", [this](GameController& game) {
        // The player's serial is known only once the world exists, so the packet is built inside
        // the step.
        const std::uint32_t player = GameWorld(game)->Player->Serial;
        shard.SendToGame(
            Connection(),
            PacketBuilder::Variable(0xBF).U16(6).U8(1).U8(2).U32(player).U32(neighbour.serial).Build());
        return true;
    });
    // Waits until the client has taken in the list, so that the bar is pulled out for a mobile
    // that is already a party member.
    road.Then("the neighbour is a member", [this](GameController& game) {
        return GameWorld(game)->PartyManager->Contains(neighbour.serial);
    });
    PullOutBar();
    // Which spells the shard heard cast, by either form of the request.
    const auto casts = [this] {
        std::vector<std::uint16_t> spells;
        // Here the spell is a big-endian number in bytes 7 and 8, after the sub-command 0x001C in
        // bytes 3 and 4: 00 1D gives 29.
        for (const Bytes& p : Received(0xBF))
            if (p.size() >= 9 && p[3] == 0 && p[4] == 0x1C)
                spells.push_back(std::uint16_t(p[7] << 8 | p[8]));
        // In this form the spell is written as text after the type byte 0x56. The last byte is
        // left out as the terminator, so "29" and its zero byte give 29.
        for (const Bytes& p : Received(0x12))
            if (p.size() > 4 && p[3] == 0x56)
                spells.push_back(std::uint16_t(std::stoi(std::string(p.begin() + 4, p.end() - 1))));
        return spells;
    };
    road.Then("a click on the bar's heal button", [this](GameController& game) {
        const auto bar = Bar();
        if (!bar)
            return false;
        // Button 0 must also be visible. Until it is found the step returns false and looks again
        // on the next try.
        for (const auto& button : bar->FindControls<VesmarBarButton>())
            if (button->ButtonId == 0 && button->IsVisible)
                return ClickOn(game, *button);
        return false;
    });
    road.Then("the shard hears the heal cast and asks for its target", [&, this](GameController&) {
        const std::vector<std::uint16_t> spells = casts();
        if (spells.empty())
            return false;
        // Comparing the whole list also shows that a single click cast the spell just once.
        EXPECT_EQ(spells, std::vector<std::uint16_t>{GreaterHeal});
        Pause();
        // The request goes out only after the cast was heard, the order a real shard keeps. It
        // asks for an object and carries the cursor number.
        shard.SendToGame(Connection(), PacketBuilder::Fixed(0x6C).U8(0).U32(Cursor).U8(0).Zero(12).Build());
        return true;
    });
    // No step moves the pointer or clicks between the request and this one, so an answer can only
    // come from the client aiming by itself.
    road.Then("the shard hears the target", [this](GameController&) { return !Received(0x6C).empty(); });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    const std::vector<Bytes> answers = Received(0x6C);
    // Exactly one answer is allowed, and the assertion also guards the indexing below. In the
    // answer, byte 1 is the kind of target, bytes 2 to 5 the cursor number and bytes 7 to 10 the
    // serial.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][1], 0) << "an object";
    EXPECT_EQ(U32At(answers[0], 2), Cursor);
    EXPECT_EQ(U32At(answers[0], 7), neighbour.serial) << "the member, with no click on it";
    EXPECT_TRUE(shard.Faults().empty());
}

// Adds the second speaker to the same road, and helpers that find a text by its words and examine
// single pixels of it.
class OverheadTextRoadTest : public WorldSelectionRoadTest {
protected:
    OverheadTextRoadTest() : WorldSelectionRoadTest(true) {}

    // The mobile's overhead text that says this, once it is laid out.
    static TextObject* Said(Mobile* mobile, std::u16string_view text) {
        if (!mobile || !mobile->TextContainer)
            return nullptr;
        // The container is a linked list of plain nodes, and the cast relies on each of them being
        // a text. A match without live text or width is passed over, as it has no pixels to
        // examine yet.
        for (LinkedObject* node = mobile->TextContainer->FirstChild; node; node = node->Next) {
            auto* said = static_cast<TextObject*>(node);
            if (said->Text == text && said->HasLiveText() && said->Width > 0)
                return said;
        }
        return nullptr;
    }
    static bool Hits(const TextObject& text, Platform::Point at) {
        // The point is made relative to the text's corner and tested against its pixels, not its
        // box: (130, 52) on a text at (100, 40) tests pixel (30, 12). Pass only texts that Said
        // returned, since the rendered text is dereferenced.
        return text.RenderedText->PixelCheck(at.x - text.ScreenPosition.X, at.y - text.ScreenPosition.Y);
    }
    static std::uint8_t AlphaAt(GameController& game, Platform::Point at) {
        std::uint32_t pixel = 0;
        // Reads one pixel of the interface target. Alpha is its highest byte, so 0x80FFFFFF gives
        // 128.
        game.get_RenderTargets().InterfaceTarget()->GetData({at.x, at.y, 1, 1}, std::span(&pixel, 1));
        return std::uint8_t(pixel >> 24);
    }
};

TEST_F(OverheadTextRoadTest, TheOverheadTextUnderThePointerIsDrawnInFrontOfTheOneOverIt) {
    // Much longer than the second line, so that part of it sticks out from behind. Said compares
    // the words exactly, so they must stay the same as those in the Talk packet.
    const std::u16string older = u"Well met, traveller of the long roads";
    const std::u16string newer = u"Hail";
    EnterWorld();
    // Otherwise a pointer left over the texts could decide which one is in front before the test
    // gets to it.
    road.Then("the pointer away from the texts", [this](GameController& game) {
        PointAt(game, 2, 2);
        return true;
    });
    road.Then("the neighbour speaks a long line", [&, this](GameController&) {
        shard.SendToGame(Connection(), TestLoginShard::Talk(neighbour.serial, 0, "Brann",
                                                            "Well met, traveller of the long roads"));
        return true;
    });
    // The second line is sent only after this one is laid out, which fixes the order of the two.
    road.Then("its line is laid out",
              [&, this](GameController& game) { return Said(Neighbour(game), older); });
    road.Then("the mobile beside it speaks a short one over it", [this](GameController&) {
        shard.SendToGame(Connection(), TestLoginShard::Talk(Company, 0, "Cora", "Hail"));
        return true;
    });
    // A pixel of the long line that the short one leaves bare.
    Platform::Point bare{-1, -1};
    std::uint8_t behind = 0;
    int frames = 0;
    road.Then("the short line drawn in front, the long one behind it", [&, this](GameController& game) {
        TextObject* back = Said(Neighbour(game), older);
        TextObject* front = Said(GameWorld(game)->FindMobile(Company), newer);
        // Tries count only once both lines are laid out, and the third goes on to the checks.
        if (!back || !front || ++frames < 3)
            return false;
        EXPECT_EQ(GameWorld(game)->WorldTextManager->ChainNext, front);
        // The negative x of bare means "not found yet" and ends both loops at the first hit. The
        // pixel must belong to the long line, be free of the short one, and really be drawn on the
        // target.
        for (int y = 0; y < back->Height && bare.x < 0; ++y)
            for (int x = 0; x < back->Width && bare.x < 0; ++x) {
                const Platform::Point at{back->ScreenPosition.X + x, back->ScreenPosition.Y + y};
                if (Hits(*back, at) && !Hits(*front, at) && AlphaAt(game, at) != 0)
                    bare = at;
            }
        if (bare.x < 0) {
            ADD_FAILURE() << "the long line has no pixel of its own";
            return true;
        }
        behind = AlphaAt(game, bare);
        frames = 0;
        return true;
    });
    std::uint8_t inFront = 0;
    road.Then("the pointer rests on the long line", [&, this](GameController& game) {
        PointAt(game, bare.x, bare.y);
        TextObject* back = Said(Neighbour(game), older);
        // Frames are counted only after the long line has moved to the head of the chain, so the
        // alpha is read from a picture drawn in the new order.
        if (!back || GameWorld(game)->WorldTextManager->ChainNext != back || ++frames < 3)
            return false;
        inFront = AlphaAt(game, bare);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Both values come from the same pixel, which the short line never covers, so a rise in alpha
    // comes from the long line itself.
    EXPECT_GT(inFront, behind) << "the line under the pointer is drawn whole, no longer see-through";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
