// The roads of what is drawn over the world: the production program logs into the local test shard,
// which shows a neighbour and an animated brazier beside the character. The shard's speech of the
// neighbour is drawn over its head and above its hit percentage when that is shown, its status that
// it is hurt draws its health line under it, and the brazier's flame steps through its frames; each
// is read back from what the frame drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/WorldViewRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "platform/Matrix.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Brazier = 0x4F000C02;
constexpr std::uint16_t StartX = SampleGameFolder::StartX;
constexpr std::uint16_t StartY = SampleGameFolder::StartY;

TestLoginShard::Options Neighbourhood() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    // At full health until the shard says otherwise.
    TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    neighbour.hits = neighbour.hitsMax;
    options.mobiles = {neighbour};
    options.worldPackets = {
        TestLoginShard::GroundItem(Brazier, SampleGameFolder::Brazier, StartX - 2, StartY - 3, 0)};
    return options;
}

// A Unicode speech (0xAE) of a mobile, hue 0x3B2, font 3.
Bytes UnicodeTalk(std::uint32_t serial, std::string_view name, std::u16string_view text) {
    return PacketBuilder::Variable(0xAE)
        .U32(serial)
        .U16(0)
        .U8(0)
        .U16(0x3B2)
        .U16(3)
        .Ascii("ENU", 4)
        .Ascii(name, 30)
        .Utf16(text)
        .Build();
}

using AppTest::Red;
using AppTest::Green;
using AppTest::Blue;
using AppTest::Alpha;

class WorldDrawRoadTest : public AppTest::WorldViewRoadTest {
protected:
    WorldDrawRoadTest() : WorldViewRoadTest("world-draw-road", Neighbourhood()) {}
    // The area's pixels of the target, row by row; an area that leaves the target fails the test
    // with both sizes rather than throwing out of the frame.
    static std::vector<std::uint32_t> Pixels(const Platform::RenderTarget2D* target,
                                             Platform::Rectangle area) {
        std::vector<std::uint32_t> pixels = TargetPixels(target, area);
        if (target && pixels.empty())
            ADD_FAILURE() << "area " << area.x << "," << area.y << " " << area.width << "x" << area.height
                          << " outside the " << target->Width() << "x" << target->Height() << " target";
        return pixels;
    }
    static std::vector<std::uint32_t> Interface(GameController& game, Platform::Rectangle area) {
        return Pixels(game.get_RenderTargets().InterfaceTarget(), area);
    }
    Mobile* Neighbour(GameController& game) const {
        World* world = GameWorld(game);
        return world ? world->FindMobile(neighbour.serial) : nullptr;
    }
    // The neighbour's feet in the window: the middle of its tile's diamond.
    Platform::Point Feet(GameController& game) const {
        const Mobile& mobile = *Neighbour(game);
        return InWindow(game, {mobile.ScreenPosition.X + 22, mobile.ScreenPosition.Y + 22});
    }
    // The neighbour's overhead text that says this, once it is placed.
    const TextObject* Said(GameController& game, std::u16string_view text) const {
        Mobile* mobile = Neighbour(game);
        if (!mobile || !mobile->TextContainer)
            return nullptr;
        for (LinkedObject* node = mobile->TextContainer->FirstChild; node; node = node->Next) {
            const auto* said = static_cast<const TextObject*>(node);
            if (said->Text == text && said->RenderedText && said->Width > 0)
                return said;
        }
        return nullptr;
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
};

TEST_F(WorldDrawRoadTest, TheShardsSpeechIsDrawnOverTheSpeakersHead) {
    struct Line {
        const char* kind;
        Bytes packet;
        std::u16string text;
    };
    const std::vector<Line> lines = {
        {"ASCII", TestLoginShard::Talk(neighbour.serial, 0, "Brann", "Well met"), u"Well met"},
        {"Unicode", UnicodeTalk(neighbour.serial, "Brann", u"Fair winds"), u"Fair winds"},
    };
    struct Drawn {
        std::string kind;
        Platform::Rectangle area;
        Platform::Point feet;
        std::size_t changed = 0;
        std::size_t covered = 0;
    };
    std::vector<Drawn> drawn;
    std::vector<std::uint32_t> silent;
    Platform::Rectangle whole;
    int frames = 0;
    road.Then("the neighbour stands drawn, silent", [&](GameController& game) {
        const Platform::RenderTarget2D* target = game.get_RenderTargets().InterfaceTarget();
        if (!Neighbour(game) || !target || ++frames < 10)
            return false;
        whole = {0, 0, target->Width(), target->Height()};
        silent = Interface(game, whole);
        return true;
    });
    for (const Line& line : lines) {
        road.Then("the shard speaks", [&](GameController&) {
            shard.SendToGame(Connection(), line.packet);
            frames = 0;
            return true;
        });
        road.Then("the line is drawn over the head", [&](GameController& game) {
            const TextObject* said = Said(game, line.text);
            if (!said || ++frames < 3)
                return false;
            const Platform::Rectangle area{said->ScreenPosition.X, said->ScreenPosition.Y, said->Width,
                                           said->Height};
            const std::vector<std::uint32_t> spoken = Interface(game, area);
            Drawn d{line.kind, area, Feet(game)};
            for (int y = 0; y < area.height && !spoken.empty(); ++y)
                for (int x = 0; x < area.width; ++x) {
                    const std::uint32_t now = spoken[std::size_t(y * area.width + x)];
                    const std::uint32_t before = silent[std::size_t((area.y + y) * whole.width + area.x + x)];
                    d.changed += now != before;
                    d.covered += Alpha(now) != 0;
                }
            drawn.push_back(d);
            return true;
        });
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    ASSERT_EQ(drawn.size(), lines.size());
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.kind);
        // Centred over the speaker, and above its feet.
        EXPECT_LE(std::abs(d.area.x + d.area.width / 2 - d.feet.x), 12);
        EXPECT_LT(d.area.y + d.area.height, d.feet.y);
        EXPECT_GT(d.area.y + d.area.height, d.feet.y - 140);
        // The glyphs: many of the line's pixels are drawn where nothing was.
        EXPECT_GT(d.changed, std::size_t(d.area.width * d.area.height / 20));
        EXPECT_GT(d.covered, std::size_t(d.area.width * d.area.height / 20));
    }
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldDrawRoadTest, SpeechOverAMobileRisesAboveItsHitPercentage) {
    // Each thing is found by the pixels over the neighbour's head that it changed: the percentage
    // against the bare head, the speech against the shown percentage, and, the percentage off again,
    // the speech alone against the bare head.
    const auto head = [this](GameController& game) {
        const Platform::Point feet = Feet(game);
        return Platform::Rectangle{feet.x - 60, feet.y - 200, 120, 200};
    };
    Platform::Rectangle area;
    const auto changed = [&area](const std::vector<std::uint32_t>& now,
                                 const std::vector<std::uint32_t>& before, Platform::Rectangle& found) {
        if (now.size() != before.size())
            return false;
        std::int32_t left = area.width, top = area.height, right = -1, bottom = -1;
        for (std::int32_t y = 0; y < area.height; ++y)
            for (std::int32_t x = 0; x < area.width; ++x)
                if (now[std::size_t(y * area.width + x)] != before[std::size_t(y * area.width + x)]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            return false;
        found = {area.x + left, area.y + top, right - left + 1, bottom - top + 1};
        return true;
    };
    const auto showHits = [](bool on) {
        // As the options' "show the mobiles' hits" as a percentage, always, sets it.
        Profile& profile = *ProfileManager::Current;
        profile.ShowMobilesHP = on;
        profile.MobileHPType = 0;
        profile.MobileHPShowWhen = 0;
    };
    Platform::Rectangle percent, raised, lowered;
    std::vector<std::uint32_t> bare, shown;
    int frames = 0;
    road.Then("the neighbour stands drawn, its hits known, nothing over its head", [&](GameController& game) {
        const Mobile* mobile = Neighbour(game);
        if (!mobile || mobile->HitsMax != 50 || !mobile->get_HitsTexture() || ++frames < 10)
            return false;
        // The name a click on arrival showed rises with the percentage too; it must be gone first.
        for (LinkedObject* node = mobile->TextContainer ? mobile->TextContainer->FirstChild : nullptr; node;
             node = node->Next)
            if (const auto* text = static_cast<const TextObject*>(node);
                !text->IsDestroyed && text->Time >= mobile->world.Now())
                return false;
        area = head(game);
        bare = Interface(game, area);
        showHits(true);
        frames = 0;
        return true;
    });
    road.Then("its percentage is drawn over its head", [&](GameController& game) {
        if (++frames < 3)
            return false;
        shown = Interface(game, area);
        if (!changed(shown, bare, percent))
            return false;
        shard.SendToGame(Connection(), TestLoginShard::Talk(neighbour.serial, 0, "Brann", "Well met"));
        frames = 0;
        return true;
    });
    road.Then("the neighbour's speech is drawn over its percentage", [&](GameController& game) {
        if (!Said(game, u"Well met") || ++frames < 3 || !changed(Interface(game, area), shown, raised))
            return false;
        showHits(false);
        frames = 0;
        return true;
    });
    road.Then("the speech comes down with the percentage off", [&](GameController& game) {
        return ++frames >= 3 && changed(Interface(game, area), bare, lowered);
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Both over the neighbour, one above the other: the line ends right above where the percentage begins.
    EXPECT_LT(percent.x, raised.x + raised.width);
    EXPECT_LT(raised.x, percent.x + percent.width);
    EXPECT_LE(raised.y + raised.height, percent.y)
        << "speech " << raised.y << "+" << raised.height << ", percentage from " << percent.y;
    EXPECT_GT(raised.y + raised.height, percent.y - 12) << "right above it, not further";
    // Without the percentage the same line sits lower by the percentage's height, where it would lie.
    EXPECT_EQ(lowered.x, raised.x);
    EXPECT_EQ(lowered.height, raised.height);
    EXPECT_GE(lowered.y - raised.y, percent.height);
    EXPECT_LE(lowered.y - raised.y, percent.height + 5);
    EXPECT_GT(lowered.y + lowered.height, percent.y);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldDrawRoadTest, AHurtMobileShowsItsHealthLineUnderIt) {
    // The health line is drawn from its top-left, 34 by 8 pixels: the sample's bar is its top half.
    struct Seen {
        std::vector<std::uint32_t> pixels;
        Platform::Rectangle area;
    };
    Seen whole, hurt;
    int frames = 0;
    const auto line = [this](GameController& game) {
        const Mobile& mobile = *Neighbour(game);
        const Platform::Point anchor =
            InWindow(game, {mobile.ScreenPosition.X + 27 - 5, mobile.ScreenPosition.Y + 27});
        return Platform::Rectangle{anchor.x - 17, anchor.y - 4, 34, 8};
    };
    road.Then("the neighbour stands drawn, its hits unknown", [&](GameController& game) {
        Mobile* mobile = Neighbour(game);
        if (!mobile || ++frames < 10)
            return false;
        // As the options' "show the mobiles' hits" as a line sets it.
        Profile& profile = *ProfileManager::Current;
        profile.ShowMobilesHP = true;
        profile.MobileHPType = 1;
        profile.MobileHPShowWhen = 1;
        return true;
    });
    road.Then("no line at full health", [&](GameController& game) {
        const Mobile& mobile = *Neighbour(game);
        if (mobile.HitsMax != 50 || mobile.Hits != 50 || ++frames < 15)
            return false;
        whole.area = line(game);
        whole.pixels = Interface(game, whole.area);
        TestLoginShard::Vitals vitals;
        vitals.hits = 20;
        vitals.hitsMax = 50;
        shard.SendToGame(Connection(), TestLoginShard::Status(neighbour.serial, neighbour.name, vitals));
        frames = 0;
        return true;
    });
    road.Then("the shard's status hurts it", [&](GameController& game) {
        const Mobile& mobile = *Neighbour(game);
        if (mobile.Hits != 20 || ++frames < 3)
            return false;
        hurt.area = line(game);
        hurt.pixels = Interface(game, hurt.area);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    ASSERT_EQ(hurt.area, whole.area);
    ASSERT_EQ(hurt.pixels.size(), 34u * 8u);
    ASSERT_EQ(whole.pixels.size(), hurt.pixels.size());
    for (std::uint32_t p : whole.pixels)
        ASSERT_EQ(Alpha(p), 0) << "a line at full health";
    // The bar's row: filled 40 percent (13 pixels) in one hue, the rest in another, over the frame.
    const auto at = [&](int x, int y) { return hurt.pixels[std::size_t(y * 34 + x)]; };
    const std::uint32_t filled = at(5, 2), missing = at(28, 2);
    EXPECT_NE(Alpha(filled), 0);
    EXPECT_NE(Alpha(missing), 0);
    EXPECT_NE(filled, missing);
    // Both in the bar's own tones, not the frame's dark one under them.
    const std::uint32_t frame = at(17, 6);
    EXPECT_NE(filled, frame);
    EXPECT_NE(missing, frame);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldDrawRoadTest, TheAnimatedBrazierStepsThroughItsFlames) {
    // Which flame the brazier shows now: red, yellow or blue, by the most pixels of each.
    std::set<int> flames;
    std::vector<int> order;
    int frames = 0;
    road.Then("the brazier burns through its frames", [&](GameController& game) {
        World* world = GameWorld(game);
        Item* brazier = world ? world->FindItem(Brazier) : nullptr;
        if (!brazier || ++frames < 10)
            return false;
        const Platform::Point at = {brazier->ScreenPosition.X, brazier->ScreenPosition.Y};
        const Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        const Platform::Rectangle area{at.x - 20, at.y - 40, 84, 84};
        const std::vector<std::uint32_t> pixels = Pixels(target, area);
        int count[3] = {};
        for (std::uint32_t p : pixels) {
            const int r = Red(p), g = Green(p), b = Blue(p);
            if (r > 150 && g < 90 && b < 90)
                ++count[0];
            else if (r > 150 && g > 150 && b < 90)
                ++count[1];
            else if (b > 150 && r < 90 && g < 150)
                ++count[2];
        }
        const int most = count[0] >= count[1] && count[0] >= count[2] ? 0 : count[1] >= count[2] ? 1 : 2;
        if (count[most] >= 20) {
            flames.insert(most);
            if (order.empty() || order.back() != most)
                order.push_back(most);
        }
        return flames.size() == 3 && order.size() >= 4;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "") << "flames seen: " << flames.size();
    // Red, yellow, blue, and round again.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 1) % 3) << i;
    EXPECT_TRUE(shard.Faults().empty());
}

// Beside the character, a hurt creature whose stored facings differ in height, turned to a facing whose
// frame is shorter than the north-facing one.
TestLoginShard::Options FacingsNeighbourhood() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    TestLoginShard::Mobile creature = TestLoginShard::SampleMobile();
    creature.name = "Creature";
    creature.body = SampleGameFolder::FacingsBody;
    creature.hue = 0;
    creature.direction = 2;
    creature.hits = 20;
    // Four tiles from the character, so that the character's own percentage lies apart.
    creature.x = std::uint16_t(creature.x + 2);
    options.mobiles = {creature};
    return options;
}

class FacingsRoadTest : public AppTest::WorldViewRoadTest {
protected:
    FacingsRoadTest() : WorldViewRoadTest("facings-road", FacingsNeighbourhood()) {}
    static std::vector<std::uint32_t> Interface(GameController& game, Platform::Rectangle area) {
        return TargetPixels(game.get_RenderTargets().InterfaceTarget(), area);
    }
    const TestLoginShard::Mobile creature = TestLoginShard::SampleMobile();
};

TEST_F(FacingsRoadTest, TheHitPercentageStandsOverTheFrameDrawnForTheFacing) {
    // Facing 2 draws row 1, 24 texels high; the north-facing row 3 is 40 high.
    using S = SampleGameFolder;
    const auto cyan = [](std::uint32_t p) { return Red(p) < 60 && Green(p) > 150 && Blue(p) > 150; };
    Platform::Rectangle area, percent;
    Platform::Point top, anchor;
    std::vector<std::uint32_t> bare;
    int frames = 0;
    road.Then("the creature stands drawn, nothing over its head", [&](GameController& game) {
        World* world = GameWorld(game);
        const Mobile* mobile = world ? world->FindMobile(creature.serial) : nullptr;
        if (!mobile || mobile->HitsMax != 50 || !mobile->get_HitsTexture() || ++frames < 10)
            return false;
        // Its topmost cyan pixel in the world, over its tile's foot point, and its anchor there.
        const Platform::Point foot{mobile->ScreenPosition.X + 22, mobile->ScreenPosition.Y + 19};
        const Platform::RenderTarget2D* world_target = game.get_RenderTargets().WorldTarget();
        const Platform::Rectangle around{foot.x - 30, foot.y - 80, 60, 80};
        const std::vector<std::uint32_t> pixels = TargetPixels(world_target, around);
        if (pixels.empty())
            return false;
        int row = -1;
        for (int y = 0; y < around.height && row < 0; ++y)
            for (int x = 0; x < around.width; ++x)
                if (cyan(pixels[std::size_t(y * around.width + x)])) {
                    row = y;
                    break;
                }
        if (row < 0)
            return false;
        top = InWindow(game, {foot.x, around.y + row});
        anchor = InWindow(game, foot);
        area = {anchor.x - 40, anchor.y - 100, 80, 100};
        bare = Interface(game, area);
        // As the options' "show the mobiles' hits" as a percentage, always, sets it.
        Profile& profile = *ProfileManager::Current;
        profile.ShowMobilesHP = true;
        profile.MobileHPType = 0;
        profile.MobileHPShowWhen = 0;
        frames = 0;
        return true;
    });
    road.Then("its percentage is drawn over its head", [&](GameController& game) {
        if (++frames < 3)
            return false;
        const std::vector<std::uint32_t> shown = Interface(game, area);
        if (shown.size() != bare.size())
            return false;
        int left = area.width, up = area.height, right = -1, bottom = -1;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                if (shown[std::size_t(y * area.width + x)] != bare[std::size_t(y * area.width + x)]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    up = std::min(up, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            return false;
        percent = {area.x + left, area.y + up, right - left + 1, bottom - up + 1};
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Its glyphs end right over the drawn frame's top, not over the taller north-facing one's.
    const int northAbove = 2 * S::FacingsStep;
    EXPECT_LE(percent.y + percent.height, top.y)
        << "percentage " << percent.y << "+" << percent.height << ", drawn top " << top.y;
    EXPECT_GT(percent.y + percent.height, top.y - northAbove / 2) << "not over the north-facing frame";
    EXPECT_LE(std::abs(percent.x + percent.width / 2 - anchor.x), 6)
        << percent.x << "," << percent.y << " " << percent.width << "x" << percent.height << " anchor " << anchor.x;
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
