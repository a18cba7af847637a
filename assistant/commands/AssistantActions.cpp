// AssistantHost: the commands that act in the game. Each waits on the pacing gate before it sends,
// ends an impossible action quietly with Done, and raises a ScriptError for a wrong argument even
// while the gate is closed.
#include <algorithm>
#include <cstdlib>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantGate.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "base/maps/StaticTiles.h"
#include "base/text/VesmarNames.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/notify/VesmarToastGump.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/SpellDefinition.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtItems.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtReplies.h"
#include "ui/Control.h"
#include "ui/UIManager.h"

namespace {

using Args = AssistantHost::Args;

// Gate kinds, by what the command sends.
constexpr std::uint8_t AloneKind = 0;
constexpr std::uint8_t UseKind = 2;
constexpr std::uint8_t SkillKind = 3;
constexpr std::uint8_t SpellKind = 4;
constexpr std::uint8_t PickUpKind = 5;
constexpr std::uint8_t PileKind = 6;
constexpr std::uint8_t DropKind = 7;
constexpr std::uint8_t TargetKind = 8;
constexpr std::uint8_t SpeechKind = 9;
constexpr std::uint8_t WindowKind = 10;
constexpr std::uint8_t AttackKind = 12;

// Counted in the units of now_. After a print at 1000 the next is held until now_ reaches 1200.
constexpr std::int64_t PrintSpacing = 200;
// Measured from the first attempt at a step, not from the latest retry.
constexpr std::int64_t StepGiveUp = 1500;
constexpr std::int64_t WalkFailureWait = 300;
constexpr std::uint16_t NoticeHue = 946;
// Serials from 1 up to here are treated as mobiles, and from here up to NoSerials as items. Use,
// Move and ContextMenu end quietly on 0 and on anything from NoSerials upward.
constexpr std::uint32_t ItemSerials = 0x40000000;
constexpr std::uint32_t NoSerials = 0x80000000;

// The layers an item cannot be put on by a script: hair, face, beard and the backpack.
constexpr std::uint8_t SkipLayers[] = {11, 15, 16, 21};
constexpr std::uint8_t LastLayer = 24;

ScriptError Error(std::u16string english, std::u16string portuguese) {
    return ScriptError(std::move(english), std::move(portuguese));
}

// Several gates in a row: each asked only when those before allowed.
bool Closed(AssistantHost& host, std::initializer_list<std::uint8_t> kinds) {
    // One lock spans the whole loop, so the answers for a chain of kinds belong together. It is
    // released on return, before the caller sends anything.
    const auto lock = host.LockGate();
    for (const std::uint8_t kind : kinds)
        if (host.Gate.WaitScript(kind, host.get_Now()) > 0)
            return true;
    return false;
}

bool Held(const AssistantHost& host) {
    return host.Hold && host.Hold->IsHeld;
}

// A diagonal step counts as one: from (10, 10) to (13, 11) the distance is max(3, 1) = 3.
std::int32_t Chebyshev(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

// The fallback stands in only for a missing argument; one that is present must still pass Whole.
std::int32_t Optional(const Args& args, std::size_t index, std::int32_t fallback) {
    return args.size() > index ? AssistantHost::Whole(args[index]) : fallback;
}

std::int32_t LandZ(const World& world, std::int32_t x, std::int32_t y) {
    return world.Map ? world.Map->GetTileZ(x, y) : 0;
}

} // namespace

ScriptStep AssistantHost::Speak(const Args& args, std::uint8_t kind) {
    const std::u16string text = args[0].ToString();
    // Empty text ends before the gate is asked, so it never makes the script wait.
    if (text.empty())
        return ScriptStep::Done;
    if (Closed(*this, {SpeechKind}))
        return ScriptStep::Retry;
    const Profile* profile = ProfileManager::Current.get();
    // Stays 0xFFFF when there is no profile. Otherwise the kind picks the colour, and any kind
    // other than 2, 8 or 9 falls back to SpeechHue.
    std::uint16_t hue = 0xFFFF;
    if (profile)
        hue = kind == 2   ? profile->EmoteHue
              : kind == 8 ? profile->WhisperHue
              : kind == 9 ? profile->YellHue
                          : profile->SpeechHue;
    GameActions::Say(GameWorld, text, hue, kind, 3);
    return ScriptStep::Sent;
}

// Not a pure test: when it answers false it has already stamped LastPrint, so the caller must go
// on to print. SystemMessage and Toast share the stamp, which makes a toast right after a message
// wait too. Never stands for no print so far and is tested before the subtraction.
bool AssistantHost::PrintHeld() {
    if (LastPrint != Never && now_ - LastPrint < PrintSpacing)
        return true;
    LastPrint = now_;
    return false;
}

ScriptStep AssistantHost::SystemMessage(const Args& args) {
    if (PrintHeld())
        return ScriptStep::Retry;
    GameActions::Print(GameWorld, nullptr, Shown(args[0]), NoticeHue, 1, 3, true);
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::Toast(const Args& args) {
    if (PrintHeld())
        return ScriptStep::Retry;
    const std::u16string text = Shown(args[0]);
    GameActions::Print(GameWorld, nullptr, text, NoticeHue, 1, 3, true);
    // Ui is a weak pointer. If the manager is gone the toast is skipped, but the text has already
    // been printed, so the step still counts as Sent.
    if (const std::shared_ptr<UIManager> ui = Ui.lock()) {
        const std::uint32_t now = static_cast<std::uint32_t>(now_);
        VesmarToastGump::Show(ui, [now] { return now; }, GameWorld, text, std::u16string(u"assistant-script"), 0, 1);
    }
    return ScriptStep::Sent;
}

// A number goes straight through Whole with no check that such a spell exists; only text is looked
// up in the table and can raise the unknown spell error.
std::int32_t AssistantHost::SpellIndex(const ScriptValue& value) {
    if (!value.IsText())
        return Whole(value);
    // Built on the first lookup by name and reused afterwards. Numbers never need it.
    if (SpellNumbers.empty()) {
        for (std::int32_t number = 1; number <= 799; ++number) {
            const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(number);
            // Empty slots are recognised by the address of the shared EmptySpell object, so the
            // result must stay a reference; a copy would never match.
            if (&spell == &SpellDefinition::EmptySpell || spell.Name.empty())
                continue;
            // emplace leaves an existing key alone. If two spells share a key, the lower number
            // wins, and a shown name with the same key as the plain one adds nothing.
            SpellNumbers.emplace(ScriptText::Key(spell.Name), number);
            const std::u16string shown = VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell.Id), spell.Name);
            if (!shown.empty())
                SpellNumbers.emplace(ScriptText::Key(shown), number);
        }
    }
    const auto found = SpellNumbers.find(ScriptText::Key(*value.Text));
    if (found == SpellNumbers.end())
        throw Error(u"there is no spell \"" + *value.Text + u"\"", u"não existe a magia \"" + *value.Text + u"\"");
    return found->second;
}

ScriptStep AssistantHost::Cast(const Args& args) {
    const std::int32_t number = SpellIndex(args[0]);
    if (Closed(*this, {SpellKind}))
        return ScriptStep::Retry;
    GameActions::CastSpell(GameWorld, number);
    return ScriptStep::Sent;
}

// Returns a position whose entry is not null, or throws. UseSkill and SkillValue dereference the
// entry without a check and depend on this.
std::size_t AssistantHost::SkillIndex(const ScriptValue& value) const {
    const auto& skills = GameWorld.Player->Skills;
    if (value.IsText()) {
        const bool portuguese = VesmarNames::get_Portuguese();
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (!skills[i])
                continue;
            if (ScriptText::Same(skills[i]->Name, *value.Text))
                return i;
            // The translation table is keyed by the skill's own name, so that name works in both
            // languages and the translated one only while Portuguese is on.
            if (portuguese) {
                const auto& table = VesmarNames::Skills();
                const auto translated = table.find(skills[i]->Name);
                if (translated != table.end() && ScriptText::Same(translated->second, *value.Text))
                    return i;
            }
        }
    } else {
        const std::int32_t position = Whole(value);
        // The range is tested before the element is read. A position of -1, one past the end or an
        // empty slot falls through to the error below.
        if (position >= 0 && std::size_t(position) < skills.size() && skills[std::size_t(position)])
            return std::size_t(position);
    }
    const std::u16string written = value.ToString();
    throw Error(u"there is no skill \"" + written + u"\"", u"não existe a perícia \"" + written + u"\"");
}

ScriptStep AssistantHost::UseSkill(const Args& args) {
    const Skill& skill = *GameWorld.Player->Skills[SkillIndex(args[0])];
    if (Closed(*this, {SkillKind}))
        return ScriptStep::Retry;
    // Sends the skill's own Index, not the position it was found at.
    GameActions::UseSkill(GameWorld, skill.Index);
    return ScriptStep::Sent;
}

double AssistantHost::SkillValue(const ScriptValue& value) const {
    const Skill& skill = *GameWorld.Player->Skills[SkillIndex(value)];
    // Value is in tenths: 755 gives 75.5. The division is done in float and then widened, so 333
    // gives the float nearest to 33.3.
    return double(float(skill.Value) / 10.0f);
}

ScriptStep AssistantHost::Use(std::uint32_t serial) {
    if (serial == 0 || serial >= NoSerials)
        return ScriptStep::Done;
    if (Closed(*this, {UseKind}))
        return ScriptStep::Retry;
    // Straight to the shard: war mode must not make it an attack, nor the player's last use move.
    NetClientExt::Send_DoubleClick(GameWorld.Net(), serial);
    // Only items are remembered as LastObject. A double click on a mobile is sent but leaves the
    // remembered one as it was.
    if (serial >= ItemSerials)
        GameWorld.LastObject = serial;
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::Target(std::uint32_t serial) {
    // Tested again on each retry, so if the server's cursor or the entity disappears while the
    // gate is closed, the command ends instead of waiting on.
    if (!ServerTargeting() || !GameWorld.Get(serial))
        return ScriptStep::Done;
    if (Closed(*this, {TargetKind}))
        return ScriptStep::Retry;
    GameWorld.TargetManager->Target(serial);
    return ScriptStep::Sent;
}

// Tells the two argument forms apart and checks their length. True means the word tile with at
// most a distance after it; false guarantees at least two arguments, so callers may read args[1].
// The command name is used only in the error text.
bool AssistantHost::IsTileWord(const Args& args, std::u16string_view command) {
    const std::u16string c(command);
    if (IsWord(args[0], u"tile")) {
        if (args.size() > 2)
            throw Error(u"\"" + c + u" tile\" takes at most a distance after it",
                        u"\"" + c + u" tile\" aceita no máximo uma distância depois");
        return true;
    }
    if (args.size() == 1)
        throw Error(u"\"" + c + u"\" takes x and y, or the word tile", u"\"" + c + u"\" precisa de x e y, ou da palavra tile");
    return false;
}

ScriptStep AssistantHost::TargetTile(const Args& args, bool relative) {
    // The relative form never accepts the word tile, because its first two arguments are offsets
    // from the player.
    if (!relative && IsTileWord(args, u"targettile")) {
        if (!ServerTargeting() || !Tiles.HasPlace)
            return ScriptStep::Done;
        if (Closed(*this, {TargetKind}))
            return ScriptStep::Retry;
        const ResourceTile& place = Tiles.Place;
        // Land tiles are targeted with graphic 0; only a static passes its own graphic.
        GameWorld.TargetManager->Target(place.IsStatic ? place.Graphic : 0, std::uint16_t(place.X),
                                        std::uint16_t(place.Y), std::int16_t(place.Z));
        return ScriptStep::Sent;
    }
    if (!ServerTargeting())
        return ScriptStep::Done;
    // Held in 64 bits so that adding the player's position cannot overflow before the range check:
    // 2147483647 + 100 stays positive and is rejected there.
    std::int64_t x = Whole(args[0]);
    std::int64_t y = Whole(args[1]);
    if (relative) {
        x += GameWorld.Player->X;
        y += GameWorld.Player->Y;
    }
    if (x < 0 || x > 65535 || y < 0 || y > 65535)
        return ScriptStep::Done;
    // A height that is given is taken as absolute even in the relative form; if left out, it comes
    // from the land at the final tile.
    const std::int32_t z = args.size() > 2 ? Whole(args[2]) : LandZ(GameWorld, std::int32_t(x), std::int32_t(y));
    const std::int32_t graphic = Optional(args, 3, 0);
    if (Closed(*this, {TargetKind}))
        return ScriptStep::Retry;
    // Graphic and height are clamped, so 70000 becomes 65535 and a height of 200 becomes 127.
    // Coordinates out of range end the command instead, since a clamped one would target a
    // different tile.
    GameWorld.TargetManager->Target(std::uint16_t(std::clamp(graphic, 0, 65535)), std::uint16_t(x), std::uint16_t(y),
                                    std::int16_t(std::clamp(z, -128, 127)));
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::CancelTarget() {
    if (!ServerTargeting())
        return ScriptStep::Done;
    if (Closed(*this, {TargetKind}))
        return ScriptStep::Retry;
    GameWorld.TargetManager->CancelTarget();
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::Attack(std::uint32_t serial) {
    // Only a mobile the world currently holds, other than the player, gets past this line; an item
    // serial ends quietly.
    if (serial == 0 || serial >= ItemSerials || serial == GameWorld.Player->Serial || !GameWorld.FindMobile(serial))
        return ScriptStep::Done;
    if (Closed(*this, {AttackKind}))
        return ScriptStep::Retry;
    GameActions::Attack(GameWorld, serial);
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::WarMode(const Args& args) {
    const std::u16string word = ScriptText::Lower(args[0].ToString());
    PlayerMobile& me = *GameWorld.Player;
    bool war = false;
    if (word == u"on" || word == u"1")
        war = true;
    else if (word == u"off" || word == u"0")
        war = false;
    else if (word == u"toggle")
        war = !me.IsWarMode;
    else
        throw Error(u"warmode takes on, off or toggle", u"warmode aceita on, off ou toggle");
    // Asking for the mode already in force sends nothing. A toggle is worked out from the current
    // mode on each run, so it always differs here and only death stops it.
    if (war == me.IsWarMode || me.get_IsDead())
        return ScriptStep::Done;
    if (Closed(*this, {AloneKind}))
        return ScriptStep::Retry;
    GameActions::RequestWarMode(GameWorld, war);
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::Move(Item* item, const ScriptValue& destination, std::int32_t amount) {
    PlayerMobile& me = *GameWorld.Player;
    if (!item || item->IsDestroyed || me.get_IsDead())
        return ScriptStep::Done;
    // The defaults describe a drop on the ground: no container, at the player's own tile. Another
    // destination replaces all four values below.
    std::uint32_t container = Item::NoContainer;
    std::int32_t x = me.X, y = me.Y, z = me.Z;
    if (!IsWord(destination, u"ground")) {
        container = Resolve(destination);
        // An item cannot go into itself, and the destination must be known to the world.
        if (container == 0 || container >= NoSerials || container == item->Serial || !GameWorld.Get(container))
            return ScriptStep::Done;
        x = y = 0xFFFF;
        z = 0;
    }
    // An item already in hand makes the move wait, not end, so the script carries on once the hand
    // is free.
    if (Held(*this))
        return ScriptStep::Retry;
    // Pick-up and drop go out in the same run, so every kind must be open before the first packet.
    // A wait between the two would leave the item lifted while the command started over.
    if (Closed(*this, {PickUpKind, PileKind, DropKind}))
        return ScriptStep::Retry;
    const std::uint32_t whole = std::max<std::uint32_t>(item->Amount, 1);
    // An amount that is zero, negative or larger than the stack means the whole stack. With 50 in
    // the pile, 20 sends 20, while 0 and 80 both send 50; an Amount of 0 is sent as 1.
    const std::uint32_t sent = amount > 0 && std::uint32_t(amount) <= item->Amount ? std::uint32_t(amount) : whole;
    NetClient& net = GameWorld.Net();
    NetClientExt::Send_PickUpRequest(net, item->Serial, sent);
    // The two drop packets differ in layout: the newer one has an extra field before the
    // container, sent here as 0. The choice must follow the client version.
    if (GameWorld.Services().ClientVersion() >= std::uint32_t(NetClientExt::DropRequestGridVersion))
        NetClientExt::Send_DropRequest(net, item->Serial, std::uint16_t(x), std::uint16_t(y), std::int8_t(z), 0,
                                       container);
    else
        NetClientExt::Send_DropRequest_Old(net, item->Serial, std::uint16_t(x), std::uint16_t(y), std::int8_t(z),
                                           container);
    return ScriptStep::Sent;
}

// Arguments in order: graphic, source, destination, then optional amount and hue. A missing hue is
// -1 and a missing amount is 0, which Move reads as the whole stack.
ScriptStep AssistantHost::MoveType(const Args& args) {
    const std::int32_t graphic = Whole(args[0]);
    const std::int32_t hue = Optional(args, 4, -1);
    const std::int32_t amount = Optional(args, 3, 0);
    const bool ground = IsWord(args[1], u"ground");
    const bool any = IsWord(args[1], u"any");
    Item* item = nullptr;
    if (!ground) {
        const std::uint32_t container = any ? Resolve(ScriptValue::Of(std::u16string(u"backpack"))) : Resolve(args[1]);
        if (container != 0) {
            // The destination goes along as the serial to skip. The word ground gives 0 here and
            // is not passed to Resolve.
            const std::uint32_t skip = IsWord(args[2], u"ground") ? 0 : Resolve(args[2]);
            item = FindIn(container, graphic, hue, skip);
        }
    }
    // The source any tries the backpack first and the ground only if that finds nothing; a named
    // container never falls back to the ground. A null item is fine here, as Move ends quietly on
    // it.
    if (!item && (ground || any))
        item = FindOnGround(graphic, hue, GroundRange);
    return Move(item, args[2], amount);
}

ScriptStep AssistantHost::Equip(Item* item) {
    PlayerMobile& me = *GameWorld.Player;
    // A Container equal to the player's serial means the item is already on the character, so
    // nothing is sent.
    if (!item || item->IsDestroyed || me.get_IsDead() || item->Container == me.Serial)
        return ScriptStep::Done;
    const StaticTiles& data = item->get_ItemData();
    // The layer comes from the tile data, not from the item's own Layer field, and is the one sent
    // in the equip request.
    const std::uint8_t layer = data.Layer;
    if (!data.get_IsWearable() || layer == 0 || layer > LastLayer ||
        std::find(std::begin(SkipLayers), std::end(SkipLayers), layer) != std::end(SkipLayers))
        return ScriptStep::Done;
    if (Held(*this))
        return ScriptStep::Retry;
    // The equip request takes the place of the drop, so it waits on the same kinds as Move, all of
    // them before the item is lifted.
    if (Closed(*this, {PickUpKind, PileKind, DropKind}))
        return ScriptStep::Retry;
    NetClientExt::Send_PickUpRequest(GameWorld.Net(), item->Serial, 1);
    NetClientExt::Send_EquipRequest(GameWorld.Net(), item->Serial, layer, me.Serial);
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::EquipType(const Args& args) {
    const std::int32_t graphic = Whole(args[0]);
    const std::int32_t hue = Optional(args, 1, -1);
    const PlayerMobile& me = *GameWorld.Player;
    // Looks first for a matching item already worn, so repeating the command does not put on a
    // second one. A hue of -1 matches any colour.
    for (const auto& [serial, item] : GameWorld.Items) {
        if (!item || item->IsDestroyed || item->Container != me.Serial || item->Graphic != graphic)
            continue;
        if (hue != -1 && item->Hue != hue)
            continue;
        // Layer 0 and the backpack's layer 21 do not count as worn; the loop goes on past such
        // items.
        if (item->Layer != 0 && item->Layer != 21)
            return ScriptStep::Done;
    }
    return Equip(Find(args, 0));
}

void AssistantHost::MayWalk() const {
    bool allowed = false;
    {
        // The lock covers only the reading of the policy; the error is built and thrown after it
        // is released.
        const auto lock = LockGate();
        allowed = (Gate.get_Policy().Features & AssistantFeatures::Walking) != 0;
    }
    if (!allowed)
        throw Error(u"this server does not let the assistant walk", u"este servidor não deixa o assistente andar");
}

ScriptStep AssistantHost::Step(const Args& args, bool run) {
    const std::u16string word = args[0].ToString();
    const std::optional<std::uint8_t> direction = Direction(word);
    if (!direction)
        throw Error(u"\"" + word + u"\" is not a direction (north, northeast, east, ...)",
                    u"\"" + word + u"\" não é uma direção (north, northeast, east, ...)");
    MayWalk();
    // StepStart is -1 when no step is under way. The first run stamps it and retries keep it, so a
    // step begun at 1000 is still tried at 2499 and given up at 2500.
    if (StepStart == -1)
        StepStart = now_;
    else if (now_ - StepStart >= StepGiveUp) {
        StepStart = -1;
        return ScriptStep::Done;
    }
    PlayerMobile& me = *GameWorld.Player;
    std::int32_t x = 0, y = 0;
    std::int8_t z = 0;
    std::uint8_t facing = 0;
    // Must be read before Walk, because facing has to be the direction held before this request.
    me.GetEndPosition(x, y, z, facing);
    const bool accepted = me.Walk(*direction, run);
    // An accepted Walk counts as a step only if the player already faced that way; otherwise it is
    // taken as a turn. Asked for 0 while facing 2, the first run retries and a later one, with
    // facing at 0, reports Sent. The mask keeps the low three bits, which hold the direction.
    if ((facing & 7) != *direction || !accepted)
        return ScriptStep::Retry;
    // Cleared so that the next step command gets its full time.
    StepStart = -1;
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::WalkTo(const Args& args) {
    PlayerMobile& me = *GameWorld.Player;
    // The command runs in two phases. The first run starts the pathfinder, sets WalkingTo and
    // retries; later runs only watch AutoWalking and ignore the arguments. When walking stops the
    // command ends, whether or not the place was reached.
    if (WalkingTo) {
        if (me.Pathfinder && me.Pathfinder->AutoWalking)
            return ScriptStep::Retry;
        WalkingTo = false;
        return ScriptStep::Done;
    }
    MayWalk();
    std::int32_t x = 0, y = 0, z = 0, distance = 0;
    // Numbers and the word tile give a place directly; any other text is resolved to an entity.
    if (!args[0].IsText() || IsWord(args[0], u"tile")) {
        if (IsTileWord(args, u"walkto")) {
            if (!Tiles.HasPlace)
                return ScriptStep::Done;
            x = Tiles.Place.X;
            y = Tiles.Place.Y;
            z = Tiles.Place.Z;
            const std::int32_t reach = Tiles.Resource ? Tiles.Resource->Reach : 1;
            // The default distance is the resource's Reach, at least 1, while a written distance
            // may be 0. With a Reach of 2, "walkto tile" stops within 2 tiles and "walkto tile 0"
            // aims for the tile itself.
            distance = args.size() > 1 ? std::max(Whole(args[1]), 0) : std::max(reach, 1);
        } else {
            x = Whole(args[0]);
            y = Whole(args[1]);
            z = args.size() > 2 ? Whole(args[2]) : LandZ(GameWorld, x, y);
            distance = std::max(Optional(args, 3, 0), 0);
        }
    } else {
        if (args.size() > 2)
            throw Error(u"\"walkto\" with a name takes at most a distance after it",
                        u"\"walkto\" com um nome aceita no máximo uma distância depois");
        const Entity* thing = GameWorld.Get(Resolve(args[0]));
        const Item* item = thing ? GameWorld.FindItem(thing->Serial) : nullptr;
        // An item inside a container has no map position of its own, so only one lying on the
        // ground can be walked to.
        if (!thing || (item && !item->OnGround()))
            return ScriptStep::Done;
        x = thing->X;
        y = thing->Y;
        z = thing->Z;
        // By default the walk stops next to the entity, unlike the x and y form, which defaults to
        // the exact tile.
        distance = std::max(Optional(args, 1, 1), 0);
    }
    if (Chebyshev(me.X, me.Y, x, y) <= distance)
        return ScriptStep::Done;
    // After a failed path search the next one is held back for a while, so a script that loops on
    // an unreachable place does not search on every run.
    if (LastWalkFailure != Never && now_ - LastWalkFailure < WalkFailureWait)
        return ScriptStep::Retry;
    if (me.Pathfinder && me.Pathfinder->WalkTo(x, y, z, distance)) {
        WalkingTo = true;
        return ScriptStep::Retry;
    }
    // A failed search ends the command instead of retrying it; the stamp delays only a later
    // walkto.
    LastWalkFailure = now_;
    return ScriptStep::Sent;
}

std::shared_ptr<Game::UI::Controls::Control> AssistantHost::FindGump(std::uint32_t id) const {
    const std::shared_ptr<UIManager> ui = Ui.lock();
    if (!ui)
        return nullptr;
    // Returns the first match in the manager's order. Windows with a ServerSerial of 0 never
    // match, and an id of 0 accepts any of the others.
    for (const std::shared_ptr<Game::UI::Controls::Control>& window : ui->get_Gumps())
        if (window && !window->get_IsDisposed() && window->ServerSerial != 0 && (id == 0 || window->ServerSerial == id))
            return window;
    return nullptr;
}

ScriptStep AssistantHost::ReplyGump(const Args& args) {
    const std::shared_ptr<Game::UI::Controls::Control> window = FindGump(std::uint32_t(Optional(args, 1, 0)));
    if (!window)
        return ScriptStep::Done;
    if (Closed(*this, {WindowKind}))
        return ScriptStep::Retry;
    NetClientExt::Send_GumpResponse(GameWorld.Net(), window->LocalSerial, window->ServerSerial, Whole(args[0]), {}, {});
    // The reply reads both serials from the window, so it goes first. Disposing then keeps
    // FindGump from returning the same window again.
    window->Dispose();
    return ScriptStep::Sent;
}

ScriptStep AssistantHost::ContextMenu(const Args& args) {
    const std::uint32_t serial = Resolve(args[0]);
    const std::int32_t entry = Whole(args[1]);
    // The limits on entry keep the cast to 16 bits exact; 0 or 65536 ends quietly.
    if (serial == 0 || serial >= NoSerials || entry < 1 || entry > 65535 || !GameWorld.Get(serial))
        return ScriptStep::Done;
    if (Closed(*this, {AloneKind}))
        return ScriptStep::Retry;
    NetClientExt::Send_PopupMenuSelection(GameWorld.Net(), serial, std::uint16_t(entry));
    return ScriptStep::Sent;
}

// Nothing is sent to the server, so this never asks the gate and answers Done on every path.
ScriptStep AssistantHost::SetOption(const Args& args) {
    const std::u16string question = args[0].ToString();
    const std::u16string answer = args[1].ToString();
    if (!Choices)
        return ScriptStep::Done;
    const auto found = Choices->find(question);
    // Only a question already present can be answered; an unknown one is ignored, not added.
    if (found == Choices->end())
        return ScriptStep::Done;
    // Stored before the callback runs, so a listener that reads Choices sees the new answer. The
    // callback fires even when the answer is unchanged.
    found->second = answer;
    if (ChoiceChanged)
        ChoiceChanged(question, answer);
    return ScriptStep::Done;
}

// With no choices or an unknown question the result is false, the same as for a different answer.
// The question is looked up as a map key, while answers are compared through ScriptText::Same.
ScriptValue AssistantHost::Option(const Args& args) const {
    if (!Choices)
        return ScriptValue::Truth(false);
    const auto found = Choices->find(args[0].ToString());
    return ScriptValue::Truth(found != Choices->end() && ScriptText::Same(found->second, args[1].ToString()));
}
