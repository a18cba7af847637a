// The roads of how mobiles are drawn and picked: the production program logs into the local test shard
// with the character on the coast, where the shard shows two creatures of the sample's off-centre
// body, one on the sand and one out in the water. What the frames draw is read from the world's
// pixels; what a click names, from the shard's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/WorldViewRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "platform/Event.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "ui/Keyboard.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;
using S = SampleGameFolder;

constexpr std::int32_t LeftCtrl = 0x400000E0;
constexpr std::uint32_t Dry = 0x00000C51;
constexpr std::uint32_t Wet = 0x00000C52;

// On the coast: the character on the grass, a creature on the sand beside it, and one five tiles out
// from the sand in the water (whose surface lies at -5), apart enough that their pictures do not meet.
TestLoginShard::Options Coast() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    character.x = S::CoastX + 13;
    character.y = S::CoastY + 1;
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(character);
    options.playerStatus = true;
    const auto creature = [](std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::int8_t z) {
        TestLoginShard::Mobile mobile;
        mobile.serial = serial;
        mobile.name = "Creature";
        mobile.body = S::OffCentreBody;
        mobile.hue = 0;
        mobile.x = x;
        mobile.y = y;
        mobile.z = z;
        return mobile;
    };
    options.mobiles = {creature(Dry, S::CoastX + 11, S::CoastY + 3, 0),
                       creature(Wet, S::CoastX + 9, S::CoastY + 6, -5)};
    return options;
}

// The shard turns the mobile where it stands (0x77).
Bytes Turn(std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::int8_t z, std::uint8_t direction) {
    return PacketBuilder::Fixed(0x77)
        .U32(serial)
        .U16(S::OffCentreBody)
        .U16(x)
        .U16(y)
        .I8(z)
        .U8(direction)
        .U16(0)
        .U8(0)
        .U8(1)
        .Build();
}

// A fixed effect (0x70) of the graphic: at a place (kind 2), or on the source mobile (kind 3).
Bytes Effect(std::uint8_t kind, std::uint32_t source, std::uint16_t graphic, std::uint16_t x, std::uint16_t y,
             std::int8_t z) {
    return PacketBuilder::Fixed(0x70)
        .U8(kind)
        .U32(source)
        .U32(0)
        .U16(graphic)
        .U16(x)
        .U16(y)
        .I8(z)
        .U16(x)
        .U16(y)
        .I8(z)
        .U8(1)
        .U8(250)
        .U16(0)
        .U8(1)
        .U8(0)
        .Build();
}

using AppTest::Red;
using AppTest::Green;
using AppTest::Blue;

// The creature's own colour.
bool Magenta(std::uint32_t p) {
    return Red(p) > 150 && Blue(p) > 150 && Green(p) < 60 && std::abs(Red(p) - Blue(p)) < 40;
}

class MobileDrawRoadTest : public AppTest::WorldViewRoadTest {
protected:
    MobileDrawRoadTest() : WorldViewRoadTest("mobile-draw-road", Coast()) {}

    // A picture of the world target around a point of the world view, row by row.
    struct Picture {
        Platform::Rectangle area;
        std::vector<std::uint32_t> pixels;
        std::uint32_t At(int x, int y) const {
            if (x < area.x || y < area.y || x >= area.x + area.width || y >= area.y + area.height)
                return 0;
            return pixels[std::size_t((y - area.y) * area.width + x - area.x)];
        }
    };
    static Picture Around(GameController& game, Platform::Point at, int half) {
        Picture picture;
        const Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (!target)
            return picture;
        const int left = std::clamp(at.x - half, 0, target->Width() - 1);
        const int top = std::clamp(at.y - half, 0, target->Height() - 1);
        picture.area = {left, top, std::min(2 * half, target->Width() - left),
                        std::min(2 * half, target->Height() - top)};
        picture.pixels.resize(std::size_t(picture.area.width) * std::size_t(picture.area.height));
        target->GetData(picture.area, std::span(picture.pixels));
        return picture;
    }
    // The creature's pixel farthest from the anchor's column: the tip of its arm.
    static Platform::Point FarthestMagenta(const Picture& picture, Platform::Point anchor) {
        Platform::Point tip;
        int best = -1;
        for (int y = picture.area.y; y < picture.area.y + picture.area.height; ++y)
            for (int x = picture.area.x; x < picture.area.x + picture.area.width; ++x)
                if (Magenta(picture.At(x, y)) && std::abs(x - anchor.x) > best) {
                    best = std::abs(x - anchor.x);
                    tip = {x, y};
                }
        return tip;
    }
    Mobile* Creature(GameController& game, std::uint32_t serial) const {
        World* world = GameWorld(game);
        return world ? world->FindMobile(serial) : nullptr;
    }
    // The anchor of the mobile's frames in the world view: the drawing's (x, y).
    static Platform::Point Anchor(const Mobile& mobile) {
        return {mobile.ScreenPosition.X + int(mobile.Offset.x) + 22,
                mobile.ScreenPosition.Y + int(mobile.Offset.y - mobile.Offset.z) + 19};
    }
    // Both creatures drawn for a while.
    void EnterWorld() {
        int frames = 0;
        road.Then("the world with both creatures drawn", [this, frames](GameController& game) mutable {
            Mobile* dry = Creature(game, Dry);
            Mobile* wet = Creature(game, Wet);
            return dry && wet && dry->FrameBounds.height > 0 && wet->FrameBounds.height > 0 && ++frames > 20;
        });
    }
    void Pause() { clock->now += 1000 * Platform::GameTime::TicksPerMillisecond; }
    void Click(GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
    }
    long Asked(std::uint32_t serial) const {
        const std::vector<std::uint32_t> serials = SerialsIn(0x09);
        return std::count(serials.begin(), serials.end(), serial);
    }
};

// The pixels well darker than most of the picture around the creature (its own left out): where a
// shadow falls on a plain surface.
int Darkened(const std::vector<std::uint32_t>& pixels) {
    std::vector<int> shades;
    for (std::uint32_t p : pixels)
        if (!Magenta(p))
            shades.push_back(Red(p) + Green(p) + Blue(p));
    if (shades.empty())
        return 0;
    std::vector<int> sorted = shades;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const int usual = sorted[sorted.size() / 2];
    return int(std::count_if(shades.begin(), shades.end(), [usual](int s) { return s * 10 < usual * 8; }));
}

// The rows of the creature's colour in a picture, relative to the anchor row, and how many pixels.
struct Rows {
    int top = 1000;
    int bottom = -1000;
    int count = 0;
};
Rows MagentaRows(const std::vector<std::uint32_t>& pixels, Platform::Rectangle area, int anchorY) {
    Rows rows;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (Magenta(pixels[std::size_t(y * area.width + x)])) {
                rows.top = std::min(rows.top, area.y + y - anchorY);
                rows.bottom = std::max(rows.bottom, area.y + y - anchorY);
                ++rows.count;
            }
    return rows;
}

TEST_F(MobileDrawRoadTest, AMobileInWaterIsDrawnCutAtTheSurfaceWithoutItsShadow) {
    Rows dry, wet;
    int sink = 0;
    int shaded = -1;
    Platform::Point tip;
    long asked = 0;
    EnterWorld();
    road.Then("the creature in the water has sunk", [&](GameController& game) {
        const Mobile& d = *Creature(game, Dry);
        const Mobile& w = *Creature(game, Wet);
        if (!w.Swim.inWater || w.Swim.sink < 1)
            return false;
        const Picture a = Around(game, Anchor(d), 40);
        const Picture b = Around(game, Anchor(w), 40);
        dry = MagentaRows(a.pixels, a.area, Anchor(d).y);
        wet = MagentaRows(b.pixels, b.area, Anchor(w).y);
        sink = int(w.Swim.sink);
        shaded = Darkened(b.pixels);
        tip = FarthestMagenta(b, Anchor(w));
        asked = Asked(Wet);
        return true;
    });
    int frames = 0;
    road.Then("a click on the tip of its arm, drawn sunk", [&](GameController& game) {
        const Platform::Point at = InWindow(game, tip);
        PointAt(game, at.x, at.y);
        if (++frames < 8)
            return false;
        Click(game);
        Pause();
        return true;
    });
    road.Then("the shard is asked its name", [&](GameController&) { return Asked(Wet) > asked; });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // On the sand the whole figure stands above its anchor.
    EXPECT_EQ(dry.top, -S::OffCentreHeight);
    EXPECT_EQ(dry.bottom, -1);
    // In the water it is drawn lower by its sink, and nothing of it below the surface line.
    EXPECT_GT(sink, 0);
    EXPECT_EQ(wet.top, -S::OffCentreHeight + sink);
    EXPECT_LE(wet.bottom, 0);
    EXPECT_LT(wet.count, dry.count);
    // The water around it is not darkened by a shadow, and a click on what shows of it names it.
    EXPECT_EQ(shaded, 0);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(MobileDrawRoadTest, TheAuraIsDrawnUnderAMobileOnlyWhileTheOptionShowsIt) {
    struct Case {
        const char* name;
        std::int32_t mode;
        bool keysHeld;
        // The creature joins the player's party and the party's own aura hue is on.
        bool party;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no aura", AuraManager::None, false, false, false},
        {"always", AuraManager::Always, false, false, true},
        {"Ctrl and Shift, not held", AuraManager::CtrlAndShift, false, false, false},
        {"Ctrl and Shift, held", AuraManager::CtrlAndShift, true, false, true},
        {"always, in the party", AuraManager::Always, false, true, true},
    };
    Picture bare;
    std::vector<int> changed(cases.size(), -1);
    // The disc's colour beside the creature's post, above its shadow.
    std::vector<std::uint32_t> tint(cases.size(), 0);
    EnterWorld();
    road.Then("the creature on the sand without an aura", [&](GameController& game) {
        ProfileManager::Current->AuraUnderFeetType = AuraManager::None;
        bare = Around(game, Anchor(*Creature(game, Dry)), 40);
        return true;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int frames = 0;
        road.Then(cases[i].name, [&, i, frames](GameController& game) mutable {
            const Case& c = cases[i];
            if (frames == 0) {
                ProfileManager::Current->AuraUnderFeetType = c.mode;
                Key(game, c.keysHeld ? Platform::EventType::KeyDown : Platform::EventType::KeyUp, LeftCtrl,
                    c.keysHeld ? Input::Keyboard::CtrlMask | Input::Keyboard::ShiftMask : 0);
                if (c.party) {
                    ProfileManager::Current->PartyAura = true;
                    shard.SendToGame(Connection(), PacketBuilder::Variable(0xBF)
                                                       .U16(0x0006)
                                                       .U8(1)
                                                       .U8(2)
                                                       .U32(GameWorld(game)->Player->Serial)
                                                       .U32(Dry)
                                                       .Build());
                }
            }
            if (++frames < 6)
                return false;
            const Platform::Point anchor = Anchor(*Creature(game, Dry));
            const Picture now = Around(game, anchor, 40);
            int count = 0;
            for (std::size_t p = 0; p < now.pixels.size() && p < bare.pixels.size(); ++p)
                count += !Magenta(now.pixels[p]) && now.pixels[p] != bare.pixels[p];
            changed[i] = count;
            tint[i] = now.At(anchor.x - 12, anchor.y - 10);
            return true;
        });
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The disc of radius 40 around the feet tints a good part of the ground it lies on.
        if (cases[i].shown)
            EXPECT_GT(changed[i], 1000) << cases[i].name;
        else
            EXPECT_EQ(changed[i], 0) << cases[i].name;
    }
    // A party member's disc takes the party's hue instead of its notoriety's.
    EXPECT_NE(tint[4], tint[1]);
    EXPECT_EQ(tint[3], tint[1]);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(MobileDrawRoadTest, ASingleClickOnTheFigureAwayFromItsMiddleNamesItInEveryFacing) {
    struct Seen {
        bool mirrored = false;
        int away = 0;
        bool emptyNamed = false;
        bool figureNamed = false;
    };
    std::vector<Seen> seen(8);
    // Where each facing's clicks go, and the names asked before them.
    struct Aim {
        Platform::Point tip, empty;
        long asked = 0;
        int frames = 0;
    };
    std::vector<Aim> aims(8);
    const TestLoginShard::Mobile creature = Coast().mobiles[0];
    EnterWorld();
    for (std::uint8_t facing = 0; facing < 8; ++facing) {
        Aim& aim = aims[facing];
        road.Then("the shard turns the creature", [&, facing](GameController&) {
            shard.SendToGame(Connection(), Turn(Dry, creature.x, creature.y, creature.z, facing));
            Pause();
            aim.frames = 0;
            return true;
        });
        road.Then("the creature drawn in its new facing", [&, facing](GameController& game) {
            Mobile& mobile = *Creature(game, Dry);
            if ((mobile.Direction & 7) != facing || ++aim.frames < 4)
                return false;
            // The magenta pixel farthest from the anchor's column: the arm's tip; below it, inside the
            // frame, nothing is drawn.
            const Platform::Point anchor = Anchor(mobile);
            const Picture picture = Around(game, anchor, 40);
            aim.tip = FarthestMagenta(picture, anchor);
            const int best = Magenta(picture.At(aim.tip.x, aim.tip.y)) ? std::abs(aim.tip.x - anchor.x) : -1;
            aim.empty = {aim.tip.x, anchor.y - 3};
            seen[facing].mirrored = mobile.IsFlipped;
            seen[facing].away = best;
            aim.asked = Asked(Dry);
            aim.frames = 0;
            return best > 0 && !Magenta(picture.At(aim.empty.x, aim.empty.y));
        });
        for (const bool onFigure : {false, true}) {
            road.Then("a click there", [&, onFigure](GameController& game) {
                const Platform::Point at = InWindow(game, onFigure ? aim.tip : aim.empty);
                PointAt(game, at.x, at.y);
                if (++aim.frames < 8)
                    return false;
                Click(game);
                aim.frames = 0;
                return true;
            });
            road.Then("the double-click time passes", [&, facing, onFigure](GameController&) {
                if (++aim.frames == 1)
                    Pause();
                if (aim.frames < 6)
                    return false;
                (onFigure ? seen[facing].figureNamed : seen[facing].emptyNamed) = Asked(Dry) > aim.asked;
                aim.asked = Asked(Dry);
                aim.frames = 0;
                Pause();
                return true;
            });
        }
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (std::uint8_t facing = 0; facing < 8; ++facing) {
        SCOPED_TRACE(int(facing));
        const Seen& s = seen[facing];
        // Facings 0 to 2 are drawn mirrored, 4 to 6 not; 3 and 7 keep the facing before.
        EXPECT_EQ(s.mirrored, facing <= 3);
        EXPECT_GE(s.away, S::OffCentreWidth - S::OffCentreAnchor - 2);
        EXPECT_FALSE(s.emptyNamed) << "a click beside the figure names nothing";
        EXPECT_TRUE(s.figureNamed) << "a click on the arm names the creature";
    }
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(MobileDrawRoadTest, AnEffectOnAMobilesTileIsDrawnOverIt) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t source;
    };
    const std::vector<Case> cases = {{"at the mobile's place", 2, 0}, {"on the mobile", 3, Dry}};
    const TestLoginShard::Mobile creature = Coast().mobiles[0];
    int before = 0;
    std::vector<int> during(cases.size(), -1);
    EnterWorld();
    road.Then("the creature on the sand", [&](GameController& game) {
        const Picture picture = Around(game, Anchor(*Creature(game, Dry)), 40);
        before = int(std::count_if(picture.pixels.begin(), picture.pixels.end(), Magenta));
        return true;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int frames = 0;
        road.Then(cases[i].name, [&, i, frames](GameController& game) mutable {
            if (frames == 0)
                shard.SendToGame(Connection(), Effect(cases[i].kind, cases[i].source, S::Wall, creature.x,
                                                      creature.y, creature.z));
            if (++frames < 20)
                return false;
            const Picture picture = Around(game, Anchor(*Creature(game, Dry)), 40);
            during[i] = int(std::count_if(picture.pixels.begin(), picture.pixels.end(), Magenta));
            return true;
        });
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_LT(during[i], before) << cases[i].name << ": the effect covers part of the figure";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
