// Mobile: the choice of the action a body shows, idle fidgets, the seat under a mobile and the
// layers other clothing hides.
#include "game/Mobile.h"

#include <array>
#include <cstdlib>

#include "base/maps/StaticTiles.h"
#include "game/ChairTable.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/Static.h"
#include "game/World.h"

namespace {

using Type = AnimationGroupsType;

// True when at least one bit of the mask is set; the callers in this file pass a single bit.
bool Has(AnimationFlags flags, std::uint32_t bit) {
    return (static_cast<std::uint32_t>(flags) & bit) != 0;
}

// Explicit actions of a monster body shown by another kind of body.
constexpr std::array<std::array<std::uint8_t, 22>, 3> FromMonster = {{
    {0, 2, 8, 8, 5, 6, 5, 5, 5, 5, 7, 2, 5, 5, 5, 2, 2, 3, 4, 19, 2, 7},             // sea monster
    {0, 2, 8, 12, 5, 6, 5, 5, 5, 5, 7, 3, 5, 5, 5, 2, 2, 9, 10, 1, 2, 7},            // animal
    {0, 4, 21, 22, 9, 11, 13, 18, 19, 9, 20, 4, 16, 17, 16, 30, 30, 5, 6, 1, 4, 20}, // people
}};
// The value for monster actions above 21, one for each row of FromMonster, whose rows end at 21.
constexpr std::array<std::uint8_t, 3> FromMonsterAbove = {2, 2, 4};
// Indexed by an animal action from 0 to 12; ConvertExplicitAction turns higher ones into 1 without
// reading the table.
constexpr std::array<std::uint8_t, 13> AnimalToMonster = {0, 19, 1, 11, 1, 4, 5, 10, 2, 17, 18, 10, 3};
constexpr std::array<std::uint8_t, 22> PeopleOffsetGroup = {4, 4,  21, 22, 9,  11, 13, 18, 19, 9, 20,
                                                            3, 16, 17, 16, 30, 30, 5,  6,  1,  4, 20};

// Idle fidgets by kind: low, high, people.
constexpr std::uint8_t IdleActions[3][3] = {{9, 10, 9}, {17, 18, 17}, {5, 6, 34}};
constexpr std::uint16_t TwoHandedStanding[] = {611, 612, 613, 614, 615, 616, 617, 621, 624, 626,
                                               628, 634, 636, 639, 641, 646, 648, 649, 651, 0};
constexpr std::uint16_t HandAnimations[] = {576, 577, 578, 579, 580, 581, 582, 992, 993, 0};

template <std::size_t N>
bool Listed(const std::uint16_t (&list)[N], std::uint16_t id) {
    // The closing 0 never matches.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (list[i] == id)
            return true;
    return false;
}

// A missing item gives 0, the same as an item without an animation, so a comparison with a real id
// fails for an empty layer. Range tests that include 0 need their own null check.
std::uint16_t AnimationId(const Item* item) {
    return item ? item->get_ItemData().AnimID : 0;
}

} // namespace

// Asks for the frames of direction 0 alone and looks at the first one: an action counts as present
// when that frame has a texture. The hue and packed results are not used.
bool Mobile::HasAction(std::uint16_t body, std::uint8_t action) const {
    std::uint16_t hue = 0;
    bool packed = false;
    const auto frames =
        world.Services().Textures().GetAnimationFrames(body, action, 0, hue, packed, false, false, false);
    return !frames.empty() && frames.front().Sprite.Texture != nullptr;
}

bool Mobile::IsReplacedObjectAnimation(ITextureCaches& textures, std::size_t list, std::uint16_t action) {
    return textures.GetGroupReplacement(list, action) != 0xFF;
}

// Fits an action into the number range of the body's kind: 13 for animals, 35 for people and
// equipment, 22 for the rest. The first two apply the replacement list before the remainder. A
// monster's action 23 becomes 23 % 22 = 1. For a body without a record the action comes back cut
// to eight bits.
std::uint8_t Mobile::GetReplacedObjectAnimation(ITextureCaches& textures, std::uint16_t body,
                                                std::uint16_t action) {
    AnimationGroupsType type{};
    AnimationFlags flags{};
    if (!textures.GetBodyRecord(body, type, flags))
        return std::uint8_t(action);
    // 0xFF in a replacement list means that there is no entry, and the action keeps its number.
    const auto replaced = [&](std::size_t list) {
        const std::uint8_t to = textures.GetGroupReplacement(list, action);
        return to == 0xFF ? action : std::uint16_t(to);
    };
    switch (type) {
    case Type::Animal:
        return std::uint8_t(replaced(0) % 13);
    case Type::Human:
    case Type::Equipment:
        return std::uint8_t(replaced(1) % 35);
    default:
        return std::uint8_t(action % 22);
    }
}

// Resolves the body in two stages, since the requested body and the one whose frames are shown may
// be of different kinds. The explicit path needs both, to translate between their numberings; the
// natural path picks a number directly for the shown body. A requested body without a record gives
// action 0.
std::uint8_t Mobile::GetGroupForAnimation(std::uint16_t body, [[maybe_unused]] bool parent) const {
    if (body == 0)
        body = MapBody(Graphic);
    ITextureCaches& textures = world.Services().Textures();
    AnimationGroupsType requested{};
    AnimationFlags flags{};
    if (!textures.GetBodyRecord(body, requested, flags))
        return 0;
    std::uint16_t converted = body;
    textures.ConvertBodyIfNeeded(converted, false);
    AnimationGroupsType type = requested;
    // A conversion that leads to a body without a record is dropped and the requested body is
    // used, so both helpers below get a body that has a record.
    if (!textures.GetBodyRecord(converted, type, flags)) {
        type = requested;
        converted = body;
    }
    // SetIdleAnimation sets ActionFromServer too, so idle fidgets pass through the same conversion
    // as the server's actions.
    if (ActionFromServer && ActionGroup != NoAction)
        return ConvertExplicitAction(body, converted);
    return NaturalAction(converted);
}

// Translates ActionGroup in a fixed order: limits and special cases of the shown kind, then step A
// between kinds, then steps B and C by flags. Each step reads the number left by the one before,
// so changing their order changes the result. The caller must make sure that ActionGroup is not
// NoAction.
std::uint8_t Mobile::ConvertExplicitAction(std::uint16_t requestedBody, std::uint16_t body) const {
    ITextureCaches& textures = world.Services().Textures();
    AnimationGroupsType requested{};
    AnimationFlags requestedFlags{};
    textures.GetBodyRecord(requestedBody, requested, requestedFlags);
    AnimationGroupsType type = requested;
    AnimationFlags flags = requestedFlags;
    textures.GetBodyRecord(body, type, flags);
    const bool packed = Has(flags, 0x10000);

    std::uint8_t action = ActionGroup;
    std::int32_t requestedType = std::int32_t(requested);
    if (action == 12 && type != Type::Human && type != Type::Equipment && !Has(flags, 0x1000))
        action = type == Type::Monster ? 4 : 5;
    switch (type) {
    case Type::Monster:
        // The value 5 matches neither branch of step A, so an action with a replacement entry
        // skips the translation between kinds. Steps B and C still apply to it.
        if (IsReplacedObjectAnimation(textures, 2, action))
            requestedType = 5;
        // The shown body must have frames for the action, otherwise 1 takes its place. Without the
        // packed flag, numbers above 21 become 1 even when frames exist.
        if (!HasAction(body, action))
            action = 1;
        if (!packed && action > 21)
            action = 1;
        break;
    case Type::SeaMonster:
        if (IsReplacedObjectAnimation(textures, 3, action))
            requestedType = 5;
        if (action > 8)
            action = 2;
        break;
    case Type::Animal:
        if (IsReplacedObjectAnimation(textures, 0, action))
            requestedType = 5;
        // Numbers up to 12 fit an animal as they are. The higher ones are mapped one by one, with
        // a look at the frames where the body may lack the action; those not named here become 2.
        if (action <= 12)
            break;
        if (action == 23)
            action = 0;
        else if (action == 24)
            action = 1;
        else if (action == 26)
            action = !HasAction(body, 26) || (get_InWarMode() && HasAction(body, 9)) ? 9 : 26;
        else if (action == 28)
            action = HasAction(body, 10) ? 10 : 5;
        else
            action = 2;
        break;
    default:
        if (IsReplacedObjectAnimation(textures, 1, action))
            requestedType = 5;
        break;
    }

    // A: the numbering of the requested body's kind turned into the shown one's.
    if (requestedType == 0 && (type == Type::SeaMonster || type == Type::Animal || type == Type::Human)) {
        // Sea monster, animal and human have the type values 1, 2 and 3, hence the row of type -
        // 1. A monster's action 3 shown by an animal reads FromMonster[1][3] and becomes 12;
        // action 26 is beyond the row and becomes FromMonsterAbove[1], which is 2.
        const std::size_t row = std::size_t(type) - 1;
        action = action <= 21 ? FromMonster[row][action] : FromMonsterAbove[row];
    } else if (requestedType == 2 && type == Type::Monster) {
        action = action <= 12 ? AnimalToMonster[action] : 1;
    }

    // B: by the shown body's flags.
    if (Has(flags, 0x80) && action == 4)
        action = 5;
    // The first flag found in this chain decides and the later ones are ignored. Under 0x200,
    // actions 17 and 18 stay as they are.
    if (Has(flags, 0x200)) {
        if (action <= 16)
            action = 4;
        else if (action == 19)
            action = 0;
        else if (action >= 20)
            action = 1;
    } else if (Has(flags, 0x100)) {
        if (action == 10 || action == 15 || action == 16)
            action = 1;
        else if (action == 11)
            action = 17;
    } else if (Has(flags, 0x1)) {
        if (action == 21)
            action = 10;
    } else if (Has(flags, 0x400)) {
        action = action <= 21 ? PeopleOffsetGroup[action] : 4;
    }

    // C: monsters and animals that use another body's numbering.
    if (Has(flags, 0x20)) {
        // The entries for 5, 6 and 10 are not read, because the branches below handle those
        // actions first.
        static constexpr std::uint8_t High[13] = {0, 19, 1, 1, 1, 0, 0, 1, 2, 17, 0, 1, 3};
        // Without flag 0x4 the result is 5 or 6 at random, drawn anew on each call, so two calls
        // for the same state may differ.
        if (action == 5 || action == 6)
            action = Has(flags, 0x4) ? 4 : std::uint8_t(6 - (Random(0, 0x7FFFFFFF) & 1));
        else if (action == 10)
            action = Has(flags, 0x4) ? 17 : 18;
        else
            action = action <= 12 ? High[action] : 1;
    } else if (Has(flags, 0x40)) {
        // The same values as the animal row of FromMonster.
        static constexpr std::uint8_t Low[22] = {0, 2, 8, 12, 5, 6, 5, 5,  5, 5, 7,
                                                 3, 5, 5, 5,  2, 2, 9, 10, 1, 2, 7};
        action = action <= 21 ? Low[action] : 2;
    }
    return action & 0x7F;
}

// Chooses the action from the mobile's state when none was sent by the server. For most kinds
// movement comes first, then a pending ActionGroup, then a standing pose. The exceptions are
// monster branches: flag 0x400 returns ActionGroup even while moving, and flying gives 19 before
// ActionGroup is looked at.
std::uint8_t Mobile::NaturalAction(std::uint16_t body) const {
    ITextureCaches& textures = world.Services().Textures();
    AnimationGroupsType type{};
    AnimationFlags flags{};
    textures.GetBodyRecord(body, type, flags);
    const bool packed = Has(flags, 0x10000);
    const std::uint32_t now = world.Now();
    // The mobile still counts as moving for 150 clock units after StepStartTime, even with an
    // empty queue. Without that margin the figure would fall into its standing pose between two
    // steps that arrive a little apart.
    const bool moving = StepStartTime > now - 150 || !PendingSteps.IsEmpty();
    // The step being shown decides the gait; IsRunning counts once the queue is empty, during the
    // margin above.
    const bool running = PendingSteps.IsEmpty() ? IsRunning : PendingSteps[0].Run;
    const bool war = get_InWarMode();
    std::uint8_t result = ActionGroup;

    if (type == Type::Monster || (type == Type::Animal && Has(flags, 0x20))) {
        if (Has(flags, 0x400))
            return result == NoAction ? 0 : result;
        if (Has(flags, 0x40)) {
            if (moving)
                return running ? 1 : 0;
            return result == NoAction ? 2 : result;
        }
        if (get_IsFlying())
            return 19;
        if (!moving) {
            if (result != NoAction)
                return result;
            // Standing prefers action 8 where flag 0x4 is set and the frames exist. Otherwise it
            // is 1, or 25 for a packed body out of war mode.
            if (Has(flags, 0x4) && HasAction(body, 8))
                return 8;
            return !packed || war ? 1 : 25;
        }
        // An unpacked body without a usable action 19 runs with its walking action 0.
        if (running)
            return Has(flags, 0x8) && HasAction(body, 19) ? 19 : !packed ? 0 : 24;
        return !packed || war ? 0 : 22;
    }
    if (type == Type::SeaMonster) {
        if (moving)
            return running ? 1 : 0;
        return result == NoAction ? 2 : result;
    }
    if (type == Type::Animal) {
        if (moving && running)
            return !packed ? (HasAction(body, 1) ? 1 : 2) : 24;
        if (moving)
            return !packed ? 0 : war && HasAction(body, 0) ? 0 : 22;
        if (result != NoAction)
            return result;
        return !packed ? 2 : war && HasAction(body, 1) ? 1 : 25;
    }
    // Kinds not handled above show ActionGroup unchanged, which may be NoAction.
    if (type != Type::Human && type != Type::Equipment)
        return result;

    const Item* twoHanded = FindItemByLayer(2);
    const Item* oneHanded = FindItemByLayer(1);
    const bool mounted = get_IsMounted();
    const bool flyingGargoyle = get_IsGargoyle() && get_IsFlying();
    const bool dead = get_IsDead();
    if (moving) {
        if (mounted)
            return running ? 24 : 23;
        // Walking in war mode has its own action. Running in war mode goes on to the ordinary
        // choice below.
        if (!running && war && !dead)
            return flyingGargoyle ? 62 : 15;
        // In an unpacked body, an item on layer 2 moves each gait up by one: walking 0 becomes 1
        // and running 2 becomes 3.
        if (!packed) {
            result = running ? (twoHanded ? 3 : 2) : (twoHanded ? 1 : 0);
        } else if (flyingGargoyle) {
            result = running ? 63 : 62;
        } else if (!running) {
            result = type == Type::Equipment && !HasAction(body, 0) ? 1 : 0;
        } else if (HasAction(body, 24)) {
            result = 24;
        } else {
            result = type == Type::Equipment && !HasAction(body, 2) ? 3 : 2;
        }
        // A running gargoyle left with action 2 is judged by the item on layer 1, every other case
        // by the one on layer 2.
        const Item* examined = running && get_IsGargoyle() && result == 2 ? oneHanded : twoHanded;
        if (examined) {
            const std::uint16_t id = AnimationId(examined);
            // Animation ids from 576 to 993 keep the action chosen above, except those in
            // HandAnimations. With action 2 chosen for a running figure, an item of id 600 leaves
            // 2, while 580 is listed and gives 3. An id of 0 lies below the range and also gives
            // 3.
            if (id < 576 || id > 993 || Listed(HandAnimations, id))
                result = flyingGargoyle ? (running ? 63 : 62) : (running ? 3 : 1);
        }
        return result;
    }

    if (result != NoAction)
        return result;
    // True when the action is asked for the carried light's own body, not for its bearer's, so the
    // light gets numbers of its own: 28 mounted, 0 at peace or dead, 2 in war mode.
    const bool light = twoHanded && twoHanded->get_ItemData().get_IsLight() && AnimationId(twoHanded) == body;
    if (mounted)
        return light ? 28 : 25;
    if (flyingGargoyle)
        return war ? 65 : 64;
    if (!war || dead) {
        if (light)
            return 0;
        // Action 37 is for packed equipment bodies that have it; everyone else stands with 4.
        return packed && type == Type::Equipment && HasAction(body, 37) ? 37 : 4;
    }
    if (light)
        return 2;
    // The stance is 7 unless layer 2 alone is filled and a packed equipment body lacks action 7,
    // which gives 8. The list below is checked last and so wins even with an item on layer 1: id
    // 611 gives 8.
    if (oneHanded)
        result = 7;
    else if (!twoHanded)
        result = 7;
    else
        result = !packed || type != Type::Equipment || HasAction(body, 7) ? 7 : 8;
    if (twoHanded && Listed(TwoHandedStanding, AnimationId(twoHanded)))
        result = 8;
    return result;
}

// Starts a fidget fitting the shown body. The idle time is drawn before the checks, so a mobile
// that may not fidget now gets a new one as well.
void Mobile::SetIdleAnimation() {
    CalculateRandomIdleTime();
    if (get_IsMounted() || get_InWarMode() || !AnimationEnabled)
        return;
    ITextureCaches& textures = world.Services().Textures();
    std::uint16_t body = MapBody(Graphic);
    AnimationGroupsType type{};
    AnimationFlags flags{};
    if (!textures.GetBodyRecord(body, type, flags))
        return;
    textures.ConvertBodyIfNeeded(body, false);
    // The kind comes from the converted body, whose frames are the ones shown, so its record has
    // to be read again.
    if (!textures.GetBodyRecord(body, type, flags))
        return;
    // Row of IdleActions: 0 for animals, 1 for monsters, 2 for people. Flags 0x20 and 0x40 outrank
    // the type, because they mark bodies that use the other numbering.
    std::size_t kind = 0;
    if (Has(flags, 0x20))
        kind = 1;
    else if (Has(flags, 0x40))
        kind = 0;
    else if (type == Type::Monster || type == Type::SeaMonster)
        kind = 1;
    else if (type == Type::Animal)
        kind = 0;
    else if (type == Type::Human || type == Type::Equipment)
        kind = 2;
    else
        return;

    // Kept because the animation fields are overwritten before it is known whether the body has a
    // fidget; the failure path below hands it back to SetAnimation.
    const std::uint8_t before = ActionGroup;
    FrameIndex = 0;
    ActionFrameLimit = 0;
    ActionDelay = 1;
    ActionRepeatsLeft = ActionRepeatCount = 1;
    ActionForward = true;
    ActionLoops = false;
    ActionFromServer = true;
    // Packed bodies other than people take 26 without a look at the table. A flying gargoyle takes
    // 67 one time in three, otherwise 66. Other people go on to the table.
    if (Has(flags, 0x10000)) {
        if (kind != 2)
            ActionGroup = 26;
        else if (get_IsGargoyle() && get_IsFlying())
            ActionGroup = Random(0, 2) == 0 ? 67 : 66;
        if (kind != 2 || (get_IsGargoyle() && get_IsFlying()))
            return;
    }
    // Columns 0 and 2 hold the same action for animals and monsters, so that fidget comes up twice
    // as often as the other. People get 5, 6 or 34 with equal chance.
    const std::int32_t column = Random(0, 2);
    std::uint8_t action = IdleActions[kind][column];
    if (Has(flags, 0x20) && action == 18)
        action =
            !HasAction(body, 18) && HasAction(body, 17) ? GetReplacedObjectAnimation(textures, body, 17) : 1;
    if (!HasAction(body, action)) {
        // The second try is column 1 after column 0, and column 0 after the other two: a person
        // without action 34 tries 5.
        action = IdleActions[kind][column == 0 ? 1 : 0];
        if (!HasAction(body, action)) {
            SetAnimation(before);
            return;
        }
    }
    ActionGroup = action;
}

// Looks for a seat among the objects on the mobile's tile. On false, info keeps what the caller
// put there.
bool Mobile::TryGetSittingInfo(SittingInfoData& info) const {
    if (!get_IsHuman() || get_IsMounted() || get_IsFlying())
        return false;
    const std::uint8_t action = GetGroupForAnimation(0, true);
    const bool walking = action <= 3 || action == 15 || action == 23 || action == 24;
    // A walking action rules out sitting once the first pending step leads to another tile. A step
    // that just turns on the spot keeps the mobile seated.
    if (walking && !PendingSteps.IsEmpty() && (PendingSteps[0].X != X || PendingSteps[0].Y != Y))
        return false;
    // The mobile may stand anywhere in its tile's list, so the search goes back to the head first;
    // starting from the mobile itself would miss a chair listed before it.
    const GameObject* head = this;
    // A cell holds few objects; the bound guards a damaged list.
    for (std::int32_t steps = 0; head->TilePrevious && steps < 4096; ++steps)
        head = head->TilePrevious;
    std::int32_t steps = 0;
    for (const GameObject* object = head; object && steps < 4096; object = object->TileNext, ++steps) {
        if (!dynamic_cast<const Item*>(object) && !dynamic_cast<const Static*>(object) &&
            !dynamic_cast<const Multi*>(object))
            continue;
        // The seat may differ from the mobile by one unit of height: at Z 5, objects at 4, 5 and 6
        // qualify. The first match in list order is taken.
        if (std::abs(std::int32_t(object->Z) - std::int32_t(Z)) > 1)
            continue;
        if (const SittingInfoData* seat = ChairTable::Find(object->Graphic)) {
            info = *seat;
            return true;
        }
    }
    return false;
}

// Tells whether other worn items hide the one on the given layer. The layers have separate rules,
// and several compare animation ids in one place and item graphics in another, which are different
// numbers and must not be swapped.
bool Mobile::IsCovered(std::uint8_t layer) const {
    const Item* robe = FindItemByLayer(22);
    if (robe) {
        const std::uint16_t g = robe->Graphic;
        // These robes count as no robe at all in every rule below, so they hide nothing.
        if (g == 39301 || g == 39302 || g == 41674 || g == 41675 || g == 42002 || g == 45534)
            robe = nullptr;
    }
    const std::uint16_t robeId = AnimationId(robe);
    const Item* pants = FindItemByLayer(4);
    const std::uint16_t pantsId = AnimationId(pants);
    // Shared by layers 6 and 11. The first group of graphics covers on any body, the second on
    // bodies other than the four gargoyle ones.
    const auto helmetCovered = [&](const Item* helmetRobe) {
        if (!helmetRobe)
            return false;
        const std::uint16_t g = helmetRobe->Graphic;
        if (g == 8270 || g == 8271 || (g >= 9859 && g <= 9863) || g == 12217 || g == 12659)
            return true;
        const bool gargoyleBody = Graphic == 666 || Graphic == 667 || Graphic == 694 || Graphic == 695;
        return !gargoyleBody && (g == 19357 || g == 30742 || (g >= 41131 && g <= 41135) || g == 45751);
    };
    switch (layer) {
    case 3: {
        if (robeId == 1284 || pantsId == 1299 || pantsId == 1300)
            return true;
        const std::uint16_t pg = pants ? pants->Graphic : 0;
        return (pants && (pg == 5137 || pg == 44706 || pg == 44721 || pg == 44736 || pg == 44751)) ||
               FindItemByLayer(24) != nullptr;
    }
    case 4: {
        if (FindItemByLayer(24) || robeId == 1284)
            return true;
        // Pants with other ids can be hidden by the rule above alone; the item on layer 23 and the
        // remaining robes matter just for these three.
        if (pantsId != 491 && pantsId != 506 && pantsId != 512)
            return false;
        const std::uint16_t skirtId = AnimationId(FindItemByLayer(23));
        if (FindItemByLayer(23) && skirtId != 455 && skirtId != 484)
            return true;
        // Robe ids 553, 1256 to 1259 and 1506 to 1509 leave the pants visible. The null check is
        // needed because a missing robe has id 0, which would fall into the last range.
        return robe &&
               ((robeId >= 1260 && robeId <= 1505) || robeId >= 1510 || (robeId <= 1255 && robeId != 553));
    }
    case 6:
        return helmetCovered(robe);
    case 10:
        if (!robe)
            return false;
        // These robes leave layer 10 visible. Under the others it is hidden when its own animation
        // id is 1516.
        if ((robeId >= 1256 && robeId <= 1259) || (robeId >= 1506 && robeId <= 1509) || robeId == 1522 ||
            robeId == 1525)
            return false;
        return AnimationId(FindItemByLayer(10)) == 1516;
    case 11: {
        const Item* helmet = FindItemByLayer(6);
        if (helmet && (helmet->Graphic == 42027 || helmet->Graphic == 42028))
            return true;
        return helmetCovered(robe);
    }
    case 13: {
        if (robe)
            return true;
        const Item* tunic = FindItemByLayer(17);
        const Item* torso = FindItemByLayer(13);
        // Without a robe, layer 13 is hidden just for two torso graphics, and then by any item on
        // layer 17 except 5441 and 5442.
        return tunic && tunic->Graphic != 5441 && tunic->Graphic != 5442 && torso &&
               (torso->Graphic == 30762 || torso->Graphic == 30763);
    }
    case 14: {
        const Item* bracelet = FindItemByLayer(14);
        return bracelet && bracelet->Graphic == 45504 && FindItemByLayer(19);
    }
    case 17:
        return AnimationId(FindItemByLayer(17)) == 568 && robe;
    case 19:
        return robe != nullptr;
    case 23: {
        const std::uint16_t skirtId = AnimationId(FindItemByLayer(23));
        // The counterpart of the layer 4 rule: with pants 491, 506 or 512, ids 455 and 484 on
        // layer 23 give way to the pants, while other items there hide the pants instead.
        return (skirtId == 455 || skirtId == 484) && (pantsId == 491 || pantsId == 506 || pantsId == 512);
    }
    default:
        return false;
    }
}

// Replaces the graphic in place and leaves unlisted ones alone. No result is itself a listed
// input, so applying it twice gives the same graphic as once.
void Mobile::FixGargoyleEquipments(std::uint16_t& graphic) {
    switch (graphic) {
    case 469:
        graphic = 342;
        break;
    case 878:
        graphic = 328;
        break;
    case 879:
        graphic = 327;
        break;
    case 882:
        graphic = 330;
        break;
    case 884:
        graphic = 328;
        break;
    case 970:
        graphic = 547;
        break;
    case 984:
        graphic = 329;
        break;
    case 1062:
        graphic = 1067;
        break;
    case 1529:
        graphic = 1531;
        break;
    case 1530:
        graphic = 1532;
        break;
    default:
        break;
    }
}

// The gargoyle fix has to come before the conversion, which is looked up by the fixed number: for
// a gargoyle, 469 is searched as 342. The lookup uses the mobile's Graphic as it is, without
// MapBody.
std::uint16_t Mobile::GetAnimationInfo(const Item& item, bool gargoyle) const {
    std::uint16_t graphic = item.get_ItemData().AnimID;
    if (graphic == 0)
        return 0xFFFF;
    if (gargoyle)
        FixGargoyleEquipments(graphic);
    if (const EquipConvData* conversion = world.Services().Textures().GetEquipConversion(Graphic, graphic))
        graphic = conversion->Graphic;
    return graphic;
}
