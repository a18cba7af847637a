// Mobile: construction, body tests, the step queue and step engine, the frame advance, footsteps,
// the per-frame update and destruction.
#include "game/Mobile.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "base/maps/StaticTiles.h"
#include "base/text/ResGeneral.h"
#include "game/DirectionHelper.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/MovementSpeed.h"
#include "game/PlayerMobile.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/WalkerManager.h"

namespace {

// Moves a mobile through its queued steps and advances its animation. EnqueueStep turns a reported
// position into turns and moves at the back of the queue. On each Update, ProcessAnimation first
// lets ProcessSteps slide the mobile by Offset or finish the front step through ApplyStep, then
// plays footsteps, and then picks the next frame if one is due. StepStartTime times the front step
// and also the short hold after stopping, while NextFrameTime paces the frames. The times are in
// milliseconds of the world clock.
constexpr std::uint32_t FrameDelay = 80;
// A mobile that has just stopped walking holds its frame this long.
constexpr std::uint32_t StopHold = 150;
constexpr std::uint32_t TemporarySerialBit = 0x80000000;
// From this client version on, the shared flag bit means flying; before it, the same bit means
// poisoned.
constexpr std::uint32_t Version7 = 0x07000000;

// Both ends are included. The generator is seeded once, on the first call.
std::int32_t DefaultRandom(std::int32_t low, std::int32_t high) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(low, high)(generator);
}

// The tile one step from (x, y) in a direction.
void StepFrom(std::uint8_t direction, std::int32_t& x, std::int32_t& y) {
    // Direction 0 is (0, -1) and the numbers go round in eighths: 2 is (1, 0), 4 is (0, 1). Bits
    // above the low three are ignored.
    static constexpr std::int8_t Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr std::int8_t Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    x += Dx[direction & 7];
    y += Dy[direction & 7];
}

// A float through a whole number and a signed byte, as the offsets are kept.
float AsOffset(float value) {
    // The fraction is lost, and a value beyond the byte's range wraps: 130 becomes -126.
    return float(std::int8_t(SaturatingConvert::ToInt32(value)));
}

} // namespace

// Can be replaced by another function, which makes the idle times predictable.
std::function<std::int32_t(std::int32_t, std::int32_t)> Mobile::Random = DefaultRandom;

Mobile::Mobile(World& world, std::uint32_t serial) : Entity(world, serial) {
    NextFrameTime = world.Now();
    CalculateRandomIdleTime();
}

// Has serial 0 and sets neither the frame time nor the idle time.
Mobile::Mobile(World& world) : Entity(world, 0) {}

std::uint8_t Mobile::RowOf(std::uint8_t direction) {
    // Eight directions share five rows: 0 and 6 use row 3, 1 and 5 row 2, 2 and 4 row 1, while 3
    // and 7 have rows 0 and 4 to themselves.
    static constexpr std::uint8_t Rows[8] = {3, 2, 1, 0, 1, 2, 3, 4};
    return Rows[direction & 7];
}

bool Mobile::IsPlayer() const {
    return world.Player.get() == this;
}

// Gives four of the bodies that get_IsDead lists the frames of a living body. The last pair is
// crossed: 694 goes to 667 and 695 to 666.
std::uint16_t Mobile::MapBody(std::uint16_t body) {
    switch (body) {
    case 402:
        return 400;
    case 403:
        return 401;
    case 694:
        return 667;
    case 695:
        return 666;
    default:
        return body;
    }
}

bool Mobile::get_IsDead() const {
    switch (Graphic) {
    case 402:
    case 403:
    case 607:
    case 608:
    case 694:
    case 695:
        return true;
    default:
        // With any other body, only the separate flag can mark the mobile as dead.
        return DeadFlag;
    }
}

bool Mobile::get_IsPoisoned() const {
    return world.Services().ClientVersion() < Version7 ? (Flags & PoisonedOrFlyingFlag) != 0 : PoisonedFlag;
}

bool Mobile::get_IsFlying() const {
    return world.Services().ClientVersion() >= Version7 && (Flags & PoisonedOrFlyingFlag) != 0;
}

bool Mobile::get_IsHuman() const {
    const std::uint16_t g = Graphic;
    return (g >= 183 && g <= 186) || (g >= 400 && g <= 403) || (g >= 605 && g <= 608) || g == 666 ||
           g == 667 || g == 694 || g == 695 || g == 744 || g == 745 || g == 987 || g == 991 || g == 994 ||
           g == 1253;
}

bool Mobile::get_IsGargoyle() const {
    // Body 667 counts with every client version, 666 only from Version7 on.
    return Graphic == 667 || (Graphic == 666 && world.Services().ClientVersion() >= Version7);
}

Item* Mobile::FindItemByLayer(std::uint8_t layer) const {
    // Worn items are few; the bound only guards a damaged list.
    std::size_t steps = world.Items.size() + 1;
    for (LinkedObject* node = FirstChild; node && steps > 0; node = node->Next, --steps) {
        auto* item = dynamic_cast<Item*>(node);
        if (item && !item->IsDestroyed && item->Layer == layer)
            return item;
    }
    return nullptr;
}

bool Mobile::get_IsDrivingBoat() const {
    const Item* mount = FindItemByLayer(Item::MountLayer);
    // Graphic 16022 on the mount layer stands for a boat being steered, which is why get_IsMounted
    // leaves it out.
    return mount && mount->Graphic == 16022;
}

bool Mobile::get_IsMounted() const {
    const Item* mount = FindItemByLayer(Item::MountLayer);
    return mount && mount->Graphic != 16022 && mount->GetGraphicForAnimation() != 0xFFFF;
}

Item* Mobile::GetSecureTradeBox() const {
    std::size_t steps = world.Items.size() + 1;
    for (LinkedObject* node = FirstChild; node && steps > 0; node = node->Next, --steps) {
        auto* item = dynamic_cast<Item*>(node);
        if (item && item->Graphic == 7774 && item->Layer == 0)
            return item;
    }
    return nullptr;
}

void Mobile::CheckGraphicChange() {
    switch (Graphic) {
    case 400:
    case 402:
        Race = 1, IsFemale = false;
        break;
    case 401:
    case 403:
        Race = 1, IsFemale = true;
        break;
    case 605:
        Race = 2, IsFemale = false;
        break;
    case 606:
        Race = 2, IsFemale = true;
        break;
    case 666:
        Race = 3, IsFemale = false;
        break;
    case 667:
        Race = 3, IsFemale = true;
        break;
    // Any other body keeps the race and sex set before.
    default:
        break;
    }
}

// Returns false only when the queue is full. A position equal to the end of the queue is accepted
// without adding anything.
bool Mobile::EnqueueStep(std::int32_t x, std::int32_t y, std::int8_t z, std::uint8_t direction, bool run) {
    if (PendingSteps.Count() >= MaxSteps)
        return false;
    std::int32_t endX = 0, endY = 0;
    std::int8_t endZ = 0;
    std::uint8_t endDirection = 0;
    // The new step is measured from where the queue will end, not from the tile the mobile stands
    // on now.
    GetEndPosition(endX, endY, endZ, endDirection);
    if (endX == x && endY == y && endZ == z && endDirection == direction)
        return true;

    const std::uint32_t now = world.Now();
    if (PendingSteps.IsEmpty()) {
        // Only a mobile that has stood for at least 150 ms drops its current action; one that
        // stopped more recently goes on without a restart.
        if (StepStartTime <= now - StopHold)
            SetAnimation(NoAction);
        // With steps already waiting, the clock belongs to the front one and must not be reset.
        StepStartTime = now;
    }
    // Each step goes in only while there is room, so that no turn is queued without its move.
    const auto push = [&](std::int32_t sx, std::int32_t sy, std::int8_t sz, std::uint8_t sd) {
        if (PendingSteps.Count() < MaxSteps)
            PendingSteps.AddToBack(MoveStep{sx, sy, sz, sd, run});
    };
    const auto moveDirection = std::uint8_t(DirectionHelper::CalculateDirection(endX, endY, x, y));
    if (moveDirection != std::uint8_t(::Direction::None)) {
        // A move in a new direction takes two entries: from (10, 10) facing 0 to (11, 10), first a
        // turn to 2 on the old tile, then the move.
        if (moveDirection != endDirection)
            push(endX, endY, endZ, moveDirection);
        push(x, y, z, moveDirection);
    }
    // Adds the final turn when the mobile ends up facing another way than it moved. With no change
    // of tile, a pure turn or height change is queued here.
    if (moveDirection != direction)
        push(x, y, z, direction);
    return true;
}

void Mobile::ClearSteps() {
    PendingSteps.Clear();
    // Without this the mobile would stay drawn between two tiles.
    Offset = {};
}

void Mobile::GetEndPosition(std::int32_t& x, std::int32_t& y, std::int8_t& z, std::uint8_t& direction) const {
    if (PendingSteps.IsEmpty()) {
        x = X, y = Y, z = Z, direction = Direction;
        return;
    }
    const MoveStep& last = PendingSteps[PendingSteps.Count() - 1];
    x = last.X, y = last.Y, z = last.Z, direction = last.Direction;
}

// With `evaluate` false it only reports the front step's direction and changes nothing. Otherwise
// it applies turns at once and finishes at most one change of tile per call.
void Mobile::ProcessSteps(std::uint8_t& direction, bool evaluate) {
    direction = Direction & 7;
    for (;;) {
        if (PendingSteps.IsEmpty() || IsDestroyed)
            return;
        // A copy, because ApplyStep removes the entry from the queue while the step is still in
        // use.
        const MoveStep step = PendingSteps[0];
        direction = step.Run ? std::uint8_t(step.Direction & 7) : step.Direction;
        if (!evaluate)
            return;
        // Moving breaks off an action the server started.
        if (ActionFromServer)
            SetAnimation(NoAction);

        const std::uint32_t now = world.Now();
        const auto elapsed = std::int32_t(now - StepStartTime);
        // Here this only selects the step timing. Speed modes 1 and 3 and flying are timed like
        // riding, and so, for a while, is another mobile with more than one step waiting.
        bool mounted = get_IsMounted() || SpeedMode == 1 || SpeedMode == 3 || get_IsFlying();
        // A mobile that lags behind catches up.
        if (!mounted && !IsPlayer() && PendingSteps.Count() > 1 && elapsed > 0 &&
            elapsed <= (step.Run ? 100 : 200))
            mounted = true;
        // Taking off half a frame interval lets the step end on the nearest frame instead of the
        // one after it.
        const std::int32_t stepTime = MovementSpeed::TimeToCompleteMovement(step.Run, mounted) -
                                      std::int32_t(world.Services().HalfFrameInterval());
        const bool done = elapsed >= stepTime;

        // A step on the same tile takes no time, so the loop goes straight on to the next one.
        if (step.X == X && step.Y == Y) {
            ApplyStep(step, direction);
            continue;
        }
        bool jump = false;
        // Checked only while no slide is under way. A target that is not the neighbouring tile in
        // the step's direction is taken at once, without sliding.
        if (Offset.x == 0 && Offset.y == 0) {
            std::int32_t nx = X, ny = Y;
            StepFrom(step.Direction, nx, ny);
            jump = std::abs(std::int32_t(X) - step.X) > 1 || std::abs(std::int32_t(Y) - step.Y) > 1 ||
                   nx != step.X || ny != step.Y;
        }
        if (!jump) {
            const float frames = float(stepTime) / float(FrameDelay);
            const float t = float(elapsed) / float(FrameDelay);
            // Comes to 4 pixels per unit of height over the whole step: for a 400 ms step that
            // climbs 5, after 200 ms it is 5 * 2.5 * (4 / 5) = 10 of 20.
            Offset.z = AsOffset(float(step.Z - Z) * t * (4.0f / frames));
            float ox = t, oy = t;
            // ox and oy go in as the elapsed frames and come back as pixels.
            MovementSpeed::GetPixelOffset(step.Direction, ox, oy, frames);
            Offset.x = AsOffset(ox);
            Offset.y = AsOffset(oy);
            if (!done) {
                UpdateTextCoordsV();
                return;
            }
        }
        ApplyStep(step, direction);
        IsPositionChanged = true;
        OnPositionChanged();
        // The player's step leaves the windows of objects now out of reach.
        if (world.Player.get() == this && world.get_InGame())
            world.Player->CloseRangedGumps();
        if (IsOnTile())
            AddToTile(X, Y);
        // The next step is timed from now, so time beyond this step's end is not carried over.
        StepStartTime = world.Now();
        UpdateTextCoordsV();
        return;
    }
}

// `step` must be the front entry, since that is the one removed below.
void Mobile::ApplyStep(const MoveStep& step, std::uint8_t direction) {
    // A drop from 30 to 8 is 22 and shows the message; one from 30 to 9 does not.
    if (IsPlayer() && Z - step.Z >= 22) {
        const Profile* profile = ProfileManager::Current.get();
        auto text = std::make_shared<TextObject>();
        text->Text = ResGeneral::get_Ouch();
        text->Hue = profile ? profile->SpeechHue : 0;
        text->Font = profile ? profile->ChatFont : 0;
        text->IsUnicode = true;
        text->Type = 6;
        // A SpeechDelay of 100 gives 4000 ms. Without a profile the time is 0.
        text->Time =
            profile ? std::int64_t(world.Now()) + std::int64_t(profile->SpeechDelay) * 4000 / 100 : 0;
        AddMessage(text);
    }
    if (IsPlayer())
        if (auto* player = dynamic_cast<PlayerMobile*>(this); player && player->Walker)
            player->Walker->StepShown();
    X = std::uint16_t(step.X);
    Y = std::uint16_t(step.Y);
    Z = step.Z;
    if (direction != Direction)
        Direction = direction;
    IsRunning = step.Run;
    // The coordinates now name the new tile, so a remaining offset would shift the mobile a second
    // time.
    Offset = {};
    PendingSteps.RemoveFromFront();
    CalculateRandomIdleTime();
}

void Mobile::SetAnimation(std::uint8_t action, std::uint8_t delay, std::uint8_t frameCount,
                          std::uint16_t repeatCount, bool loops, bool forward, bool fromServer) {
    ActionGroup = action;
    ActionDelay = delay;
    FrameIndex = forward ? 0 : frameCount;
    // A limit of 0 makes ProcessAnimation fill in the body's real frame count. A backward action
    // starts at frameCount and counts down.
    ActionFrameLimit = forward ? 0 : frameCount;
    ActionRepeatsLeft = repeatCount;
    ActionRepeatCount = repeatCount;
    ActionLoops = loops;
    ActionForward = forward;
    ActionFromServer = fromServer;
    NextFrameTime = world.Now();
    CalculateRandomIdleTime();
}

void Mobile::CalculateRandomIdleTime() {
    // Between 30 and 60 seconds from now. Each applied step and each new animation pushes it back.
    NextIdleTime = std::int64_t(world.Now()) + 30000 + Random(0, 30000);
}

void Mobile::RemoveTemporaryCorpse() {
    if (!(Serial & TemporarySerialBit))
        return;
    // Kept apart because Destroy clears the top bits of Serial, and the corpse is looked up by the
    // full number.
    const std::uint32_t serial = Serial;
    if (world.CorpseManager)
        world.CorpseManager->Remove(0, serial);
    world.RemoveMobile(serial, false);
}

void Mobile::ProcessAnimation(bool evaluate) {
    std::uint8_t direction = 0;
    ProcessSteps(direction, evaluate);
    ProcessFootstepsSound();
    const std::uint32_t now = world.Now();
    // Steps and footsteps above run on every call; only the frame change waits for its time.
    if (NextFrameTime >= std::int64_t(now) || IsDestroyed)
        return;
    if (!AnimationEnabled || (StepStartTime > now - StopHold && PendingSteps.IsEmpty()))
        return;

    const std::uint16_t body = MapBody(Graphic);
    const std::uint8_t action = GetGroupForAnimation(body, true);
    const std::uint8_t row = RowOf(direction);
    ITextureCaches& textures = world.Services().Textures();
    std::int32_t count = 0;
    AnimationGroupsType type{};
    AnimationFlags flags{};
    if (textures.GetBodyRecord(body, type, flags)) {
        std::uint16_t hue = 0;
        bool packed = false;
        count = std::int32_t(
            textures.GetAnimationFrames(body, action, row, hue, packed, true, false, false).size());
    }
    // With no frames the animation could never end, so a temporary mobile goes now and any other
    // tries again in 80 ms.
    if (count == 0) {
        RemoveTemporaryCorpse();
        NextFrameTime = std::int64_t(now) + FrameDelay;
        return;
    }

    std::int32_t next = ActionFromServer && !ActionForward ? std::int32_t(FrameIndex) - 1 : FrameIndex + 1;
    if (!ActionFromServer) {
        // A temporary mobile plays its animation once and is removed when it would start over.
        if (next >= count) {
            next = 0;
            RemoveTemporaryCorpse();
        }
        FrameIndex = std::uint8_t(next % count);
        NextFrameTime = std::int64_t(now) + FrameDelay;
        return;
    }
    // An ActionDelay of 0 gives 160 ms per frame, 2 gives 320 ms.
    const std::uint32_t delay = (std::uint32_t(ActionDelay) + 1) * FrameDelay + FrameDelay;
    if (ActionFrameLimit == 0)
        ActionFrameLimit = std::uint8_t(std::min(count, 255));
    bool repeatEnded = false;
    if (ActionForward && next >= ActionFrameLimit) {
        next = 0;
        repeatEnded = true;
    } else if (!ActionForward && next < 0) {
        next = count - 1;
        repeatEnded = true;
    }
    // A repeat count of 0 never reaches the end branch, so such an action goes on until another
    // replaces it.
    if (repeatEnded && ActionRepeatsLeft != 0 && --ActionRepeatsLeft == 0) {
        if (!ActionLoops) {
            SetAnimation(NoAction);
        } else {
            // The repeats left are now 0, so the action keeps running without a limit.
            ActionRepeatCount = 0;
            ActionLoops = false;
        }
    }
    // The remainder keeps the index within the body's frames: a backward action started at 10 on a
    // body with 5 frames goes to 9 % 5 = 4.
    FrameIndex = std::uint8_t(next % count);
    NextFrameTime = std::int64_t(now) + delay;
}

void Mobile::ProcessFootstepsSound() {
    const Profile* profile = ProfileManager::Current.get();
    const std::int64_t now = world.Now();
    if (!profile || !profile->EnableFootstepsSound || !get_IsHuman() || get_IsHidden() || get_IsDead() ||
        get_IsFlying() || PendingSteps.IsEmpty() || NextFootstepTime >= now)
        return;
    // The sound comes from the end of the queued path, and that last step also decides between
    // walking and running.
    const MoveStep& last = PendingSteps[PendingSteps.Count() - 1];
    std::int32_t delay = 400;
    // Alternates between 0 and 1: 299 and 300 on foot, 297 and 298 when riding fast. Riding slowly
    // always plays 299.
    std::int32_t used = FootstepAlternate;
    std::int32_t sound = 299 + used;
    if (get_IsMounted()) {
        if (last.Run) {
            delay = 150;
            sound = 297 + used;
        } else {
            delay = 350;
            used = 0;
            sound = 299;
        }
    }
    FootstepAlternate = (used + 1) % 2;
    world.Services().PlaySoundWithDistance(sound, last.X, last.Y);
    // Stretches the delay by three tenths: 400 becomes 520 ms, 150 becomes 195.
    NextFootstepTime = now + delay * 13 / 10;
}

void Mobile::Update() {
    if (IsDestroyed)
        return;
    Entity::Update();
    if (NextIdleTime < std::int64_t(world.Now()))
        SetIdleAnimation();
    ProcessAnimation(true);
}

void Mobile::Destroy() {
    if (IsDestroyed)
        return;
    // Clears the top two bits, temporary mark included, so the calls below see the plain serial.
    Serial &= 0x3FFFFFFF;
    ClearSteps();
    Entity::Destroy();
    if (!IsPlayer())
        world.Services().ClosePaperDoll(Serial);
}
