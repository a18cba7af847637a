// AssistantHost: the command, reading and direction table, the host's argument conversions and
// the readings of the player's own state.
#include "assistant/commands/AssistantHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/script/ScriptError.h"
#include "base/maps/StaticTiles.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"

namespace {

using Args = AssistantHost::Args;

// Gate kinds of the pacing gate, by what the command sends.
constexpr double Far = 999;

// Dereferences the player without a test, so it may run only while one exists. Execute and Read
// check for the player before they call a body, which is what lets the bodies below use this
// freely.
PlayerMobile& Me(AssistantHost& host) {
    return *host.GameWorld.Player;
}

ScriptValue Number(double value) {
    return ScriptValue::Of(value);
}

// value × 100 ÷ maximum in whole numbers, at most 100; 0 for a maximum of 0.
ScriptValue Percent(std::int32_t value, std::int32_t maximum) {
    // Whole-number division by zero has no defined result, so a maximum of 0 has to leave before
    // the division.
    if (maximum == 0)
        return Number(0);
    // Multiplying first keeps the fraction that whole numbers would lose: 45 of 60 is 4500 / 60 =
    // 75, while 45 / 60 alone would already be 0. The result is cut, not rounded, so 1 of 200
    // reads 0, and 450 of 400 gives 112 and is held at 100.
    return Number(std::min<std::int32_t>(value * 100 / maximum, 100));
}

// Turns a search that found nothing into serial 0, so usetype and targettype can pass the result
// of Find straight on to the bodies that take a serial.
std::uint32_t SerialOf(const Item* item) {
    return item ? item->Serial : 0;
}

// Works for whatever entity the world holds under the serial, unlike ThingAmount, which looks for
// items only. A serial the world does not know reads 0; a word that Resolve cannot turn into a
// serial ends in a ScriptError instead.
ScriptValue ThingGraphic(AssistantHost& host, const Args& args) {
    const Entity* thing = host.GameWorld.Get(host.Resolve(args[0]));
    return Number(thing ? thing->Graphic : 0);
}

ScriptValue ThingAmount(AssistantHost& host, const Args& args) {
    const Item* item = host.GameWorld.FindItem(host.Resolve(args[0]));
    return Number(item ? item->Amount : 0);
}

// A thing the world does not know reads as 999 rather than 0, so a script's test for "near enough"
// fails on it instead of passing.
ScriptValue ThingDistance(AssistantHost& host, const Args& args) {
    const Entity* thing = host.GameWorld.Get(host.Resolve(args[0]));
    return Number(thing ? thing->get_Distance() : Far);
}

// Counts tiles with a diagonal step as one: from 100,100 to 103,98 the differences are 3 and 2,
// and the reading is 3. The coordinates are widened to 64 bits before the subtraction because
// Whole may return either end of the 32-bit range, where a 32-bit difference could overflow.
ScriptValue DistanceTo(AssistantHost& host, const Args& args) {
    const PlayerMobile& me = Me(host);
    const std::int64_t dx = std::llabs(std::int64_t(me.X) - AssistantHost::Whole(args[0]));
    const std::int64_t dy = std::llabs(std::int64_t(me.Y) - AssistantHost::Whole(args[1]));
    return Number(double(std::max(dx, dy)));
}

// True only for a container lying on the ground; a bag inside another container reads false, as
// does a serial with no item. The null test must stay first, since the other two calls go through
// the pointer.
ScriptValue Container(AssistantHost& host, const Args& args) {
    const Item* item = host.GameWorld.FindItem(host.Resolve(args[0]));
    return ScriptValue::Truth(item && item->OnGround() && item->get_ItemData().get_IsContainer());
}

// Time since the last object use, on the frame clock: with the clock at 12000 and a use at 11500
// it reads 500. A stored time of 0 counts as no use at all and reads 999999999, so a script that
// waits for the value to pass some delay goes on at once.
ScriptValue LastUse(AssistantHost& host, const Args&) {
    const std::uint32_t at = host.GameWorld.LastObjectTime;
    return Number(at == 0 ? 999999999.0 : double(host.get_Now() - std::int64_t(at)));
}

// Fills the rows through small helpers that write to the local table by reference, so they are of
// use only inside this function. Bodies are plain function pointers: a lambda given here cannot
// capture anything and must take all its state from the host argument.
AssistantHost::Table Build() {
    AssistantHost::Table t;
    auto command = [&t](std::u16string name, std::int32_t min, std::int32_t max, AssistantHost::Command body) {
        // The index entry has to be made before the row is added. At this point the size is the
        // new row's position, and the name is still whole; the next statement moves it away.
        // Positions are kept rather than pointers because the vector moves its rows as it grows.
        t.CommandIndex.emplace(ScriptText::Key(name), t.Commands.size());
        t.Commands.push_back({std::move(name), body, {min, max}});
    };
    // Same order as for commands, index first and row second, but with an index of its own, so a
    // command and a reading may share a name without clashing.
    auto reading = [&t](std::u16string name, std::int32_t min, std::int32_t max, AssistantHost::Reading body) {
        t.ReadingIndex.emplace(ScriptText::Key(name), t.Readings.size());
        t.Readings.push_back({std::move(name), body, {min, max}});
    };
    // Shorthand for a reading that takes no arguments: both its least and its greatest count are
    // 0.
    auto stat = [&reading](std::u16string name, AssistantHost::Reading body) { reading(std::move(name), 0, 0, body); };

    // The four speech commands share one body and differ only in the kind number they hand to it.
    command(u"say", 1, 1, [](AssistantHost& h, const Args& a) { return h.Speak(a, 0); });
    command(u"emote", 1, 1, [](AssistantHost& h, const Args& a) { return h.Speak(a, 2); });
    command(u"whisper", 1, 1, [](AssistantHost& h, const Args& a) { return h.Speak(a, 8); });
    command(u"yell", 1, 1, [](AssistantHost& h, const Args& a) { return h.Speak(a, 9); });
    command(u"sysmsg", 1, 1, [](AssistantHost& h, const Args& a) { return h.SystemMessage(a); });
    command(u"toast", 1, 1, [](AssistantHost& h, const Args& a) { return h.Toast(a); });
    command(u"cast", 1, 1, [](AssistantHost& h, const Args& a) { return h.Cast(a); });
    command(u"useskill", 1, 1, [](AssistantHost& h, const Args& a) { return h.UseSkill(a); });
    command(u"useobject", 1, 1, [](AssistantHost& h, const Args& a) { return h.Use(h.Resolve(a[0])); });
    // The optional arguments after the graphic are read by Find, starting at position 0. When
    // nothing matches, the body still runs, with serial 0.
    command(u"usetype", 1, 3, [](AssistantHost& h, const Args& a) { return h.Use(SerialOf(h.Find(a, 0))); });
    command(u"target", 1, 1, [](AssistantHost& h, const Args& a) { return h.Target(h.Resolve(a[0])); });
    command(u"targettype", 1, 3, [](AssistantHost& h, const Args& a) { return h.Target(SerialOf(h.Find(a, 0))); });
    // targettile and targetrelative share one body; the flag tells it whether the arguments are
    // relative, and the argument counts differ to match.
    command(u"targettile", 1, 4, [](AssistantHost& h, const Args& a) { return h.TargetTile(a, false); });
    command(u"targetrelative", 2, 2, [](AssistantHost& h, const Args& a) { return h.TargetTile(a, true); });
    command(u"canceltarget", 0, 0, [](AssistantHost& h, const Args&) { return h.CancelTarget(); });
    command(u"attack", 1, 1, [](AssistantHost& h, const Args& a) { return h.Attack(h.Resolve(a[0])); });
    command(u"warmode", 1, 1, [](AssistantHost& h, const Args& a) { return h.WarMode(a); });
    // The item may be null here and is passed on as it is, so Move has to deal with that. A
    // missing amount becomes 0, while the word "any" in its place becomes -1 through Whole.
    command(u"moveitem", 2, 3, [](AssistantHost& h, const Args& a) {
        Item* item = h.GameWorld.FindItem(h.Resolve(a[0]));
        return h.Move(item, a[1], a.size() > 2 ? AssistantHost::Whole(a[2]) : 0);
    });
    command(u"movetype", 3, 5, [](AssistantHost& h, const Args& a) { return h.MoveType(a); });
    command(u"equip", 1, 1, [](AssistantHost& h, const Args& a) { return h.Equip(h.GameWorld.FindItem(h.Resolve(a[0]))); });
    command(u"equiptype", 1, 3, [](AssistantHost& h, const Args& a) { return h.EquipType(a); });
    command(u"walk", 1, 1, [](AssistantHost& h, const Args& a) { return h.Step(a, false); });
    command(u"run", 1, 1, [](AssistantHost& h, const Args& a) { return h.Step(a, true); });
    command(u"walkto", 1, 4, [](AssistantHost& h, const Args& a) { return h.WalkTo(a); });
    command(u"recordroute", 1, 1, [](AssistantHost& h, const Args& a) { return h.RecordRoute(a); });
    command(u"endroute", 0, 1, [](AssistantHost& h, const Args& a) { return h.EndRoute(a); });
    command(u"walkroute", 1, 2, [](AssistantHost& h, const Args& a) { return h.WalkRoute(a); });
    command(u"forgetroute", 1, 2, [](AssistantHost& h, const Args& a) { return h.ForgetRoute(a); });
    command(u"setoption", 2, 2, [](AssistantHost& h, const Args& a) { return h.SetOption(a); });
    command(u"ignoretile", 0, 1, [](AssistantHost& h, const Args& a) { return h.IgnoreTile(a); });
    command(u"replygump", 1, 2, [](AssistantHost& h, const Args& a) { return h.ReplyGump(a); });
    command(u"contextmenu", 2, 2, [](AssistantHost& h, const Args& a) { return h.ContextMenu(a); });
    command(u"clearjournal", 0, 0, [](AssistantHost& h, const Args&) {
        h.Journal.Clear();
        return ScriptStep::Done;
    });
    command(u"setalias", 1, 2, [](AssistantHost& h, const Args& a) { return h.SetAlias(a); });
    // Storing serial 0 is how a name is forgotten, so this takes the same path as keeping one and
    // the profile is written as well.
    command(u"unsetalias", 1, 1, [](AssistantHost& h, const Args& a) {
        h.StoreAlias(AssistantHost::Name(a[0]), 0);
        return ScriptStep::Done;
    });
    // Without a second argument the timer is set with 0 milliseconds.
    command(u"settimer", 1, 2, [](AssistantHost& h, const Args& a) {
        h.SetTimer(AssistantHost::Name(a[0]), a.size() > 1 ? AssistantHost::Whole(a[1]) : 0);
        return ScriptStep::Done;
    });
    command(u"ignore", 1, 1, [](AssistantHost& h, const Args& a) {
        h.Ignore(h.Resolve(a[0]));
        return ScriptStep::Done;
    });
    // The set and the queue of its order describe the same ignored serials and must be emptied
    // together, or the two would no longer agree.
    command(u"clearignore", 0, 0, [](AssistantHost& h, const Args&) {
        h.Ignored.clear();
        h.IgnoredOrder.clear();
        return ScriptStep::Done;
    });

    stat(u"hits", [](AssistantHost& h, const Args&) { return Number(Me(h).Hits); });
    stat(u"maxhits", [](AssistantHost& h, const Args&) { return Number(Me(h).HitsMax); });
    // The diff readings give what is missing to the maximum: 80 hits of 100 reads 20.
    stat(u"diffhits", [](AssistantHost& h, const Args&) { return Number(std::int32_t(Me(h).HitsMax) - Me(h).Hits); });
    stat(u"mana", [](AssistantHost& h, const Args&) { return Number(Me(h).Mana); });
    stat(u"maxmana", [](AssistantHost& h, const Args&) { return Number(Me(h).ManaMax); });
    stat(u"diffmana", [](AssistantHost& h, const Args&) { return Number(std::int32_t(Me(h).ManaMax) - Me(h).Mana); });
    stat(u"stam", [](AssistantHost& h, const Args&) { return Number(Me(h).Stamina); });
    stat(u"maxstam", [](AssistantHost& h, const Args&) { return Number(Me(h).StaminaMax); });
    stat(u"diffstam",
         [](AssistantHost& h, const Args&) { return Number(std::int32_t(Me(h).StaminaMax) - Me(h).Stamina); });
    stat(u"hitspercent", [](AssistantHost& h, const Args&) { return Percent(Me(h).Hits, Me(h).HitsMax); });
    stat(u"manapercent", [](AssistantHost& h, const Args&) { return Percent(Me(h).Mana, Me(h).ManaMax); });
    stat(u"stampercent", [](AssistantHost& h, const Args&) { return Percent(Me(h).Stamina, Me(h).StaminaMax); });
    // Being overloaded does not show here, as Percent stops at 100; diffweight or weight against
    // maxweight tells it.
    stat(u"weightpercent", [](AssistantHost& h, const Args&) { return Percent(Me(h).Weight, Me(h).WeightMax); });
    stat(u"weight", [](AssistantHost& h, const Args&) { return Number(Me(h).Weight); });
    stat(u"maxweight", [](AssistantHost& h, const Args&) { return Number(Me(h).WeightMax); });
    stat(u"diffweight",
         [](AssistantHost& h, const Args&) { return Number(std::int32_t(Me(h).WeightMax) - Me(h).Weight); });
    stat(u"str", [](AssistantHost& h, const Args&) { return Number(Me(h).Strength); });
    stat(u"dex", [](AssistantHost& h, const Args&) { return Number(Me(h).Dexterity); });
    stat(u"int", [](AssistantHost& h, const Args&) { return Number(Me(h).Intelligence); });
    stat(u"gold", [](AssistantHost& h, const Args&) { return Number(Me(h).Gold); });
    stat(u"followers", [](AssistantHost& h, const Args&) { return Number(Me(h).Followers); });
    stat(u"dead", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).get_IsDead()); });
    stat(u"hidden", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).Flags & Mobile::HiddenFlag); });
    stat(u"poisoned", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).get_IsPoisoned()); });
    stat(u"paralyzed",
         [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).Flags & Mobile::FrozenFlag); });
    stat(u"mounted", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).get_IsMounted()); });
    stat(u"war", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(Me(h).IsWarMode); });
    stat(u"x", [](AssistantHost& h, const Args&) { return Number(Me(h).X); });
    stat(u"y", [](AssistantHost& h, const Args&) { return Number(Me(h).Y); });
    stat(u"z", [](AssistantHost& h, const Args&) { return Number(Me(h).Z); });
    // Covers both ways of being on the move: the pathfinder still leading the player, or steps
    // already asked for and still pending. Either alone is enough, so the reading stays true until
    // the last pending step is gone.
    stat(u"walking", [](AssistantHost& h, const Args&) {
        const PlayerMobile& me = Me(h);
        return ScriptValue::Truth((me.Pathfinder && me.Pathfinder->AutoWalking) || !me.PendingSteps.IsEmpty());
    });
    // A host made without an item hold reads as holding nothing.
    stat(u"holding", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(h.Hold && h.Hold->IsHeld); });
    reading(u"skill", 1, 1, [](AssistantHost& h, const Args& a) { return Number(h.SkillValue(a[0])); });
    reading(u"findtype", 1, 4, [](AssistantHost& h, const Args& a) { return h.FindType(a); });
    reading(u"findmobile", 1, 2, [](AssistantHost& h, const Args& a) { return h.FindMobile(a); });
    reading(u"graphic", 1, 1, ThingGraphic);
    reading(u"counttype", 1, 3, [](AssistantHost& h, const Args& a) { return Number(h.Count(a)); });
    reading(u"findalias", 1, 1, [](AssistantHost& h, const Args& a) { return h.FindAlias(a[0]); });
    reading(u"amount", 1, 1, ThingAmount);
    reading(u"distance", 1, 1, ThingDistance);
    reading(u"distanceto", 2, 2, DistanceTo);
    // targeting and targetexists are two words for one test; a change to one has to be made to the
    // other to keep them alike.
    stat(u"targeting", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(h.ServerTargeting()); });
    stat(u"targetexists", [](AssistantHost& h, const Args&) { return ScriptValue::Truth(h.ServerTargeting()); });
    // Without an argument the id is 0, which asks FindGump for the front server window whatever
    // its id.
    reading(u"gumpexists", 0, 1, [](AssistantHost& h, const Args& a) {
        return ScriptValue::Truth(h.FindGump(std::uint32_t(a.empty() ? 0 : AssistantHost::Whole(a[0]))) != nullptr);
    });
    reading(u"injournal", 1, 1, [](AssistantHost& h, const Args& a) {
        return ScriptValue::Truth(h.Journal.Contains(a[0].ToString()));
    });
    reading(u"incliloc", 1, 1, [](AssistantHost& h, const Args& a) {
        const std::int32_t number = AssistantHost::Whole(a[0]);
        // Negative numbers, among them the -1 that Whole gives for "any", must be turned away
        // before the conversion: as an unsigned number -1 would become 4294967295 and be looked up
        // as if it were a real one.
        return ScriptValue::Truth(number >= 0 && h.Journal.ContainsCliloc(std::uint32_t(number)));
    });
    reading(u"timer", 1, 1, [](AssistantHost& h, const Args& a) {
        const auto timer = h.Timers.find(ScriptText::Key(AssistantHost::Name(a[0])));
        // A timer that was never set reads 0, the same as one started in this very frame.
        // Otherwise the reading is the clock less the start: 7500 less 5000 gives 2500.
        return Number(timer == h.Timers.end() ? 0.0 : double(h.get_Now() - timer->second.Start));
    });
    reading(u"findtile", 1, 2, [](AssistantHost& h, const Args& a) { return h.FindTile(a); });
    stat(u"tiledistance", [](AssistantHost& h, const Args&) { return h.TileDistance(); });
    stat(u"lastuse", LastUse);
    reading(u"container", 1, 1, Container);
    reading(u"findroute", 1, 2, [](AssistantHost& h, const Args& a) { return h.FindRoute(a); });
    reading(u"onroute", 1, 2, [](AssistantHost& h, const Args& a) { return h.OnRoute(a); });
    reading(u"routedistance", 1, 2, [](AssistantHost& h, const Args& a) { return h.RouteDistance(a); });
    reading(u"option", 2, 2, [](AssistantHost& h, const Args& a) { return h.Option(a); });

    // Directions run clockwise from north in eighths of a turn, so the opposite one is 4 further
    // on: east is 2 and west 6. Each has a long and a short word with the same number.
    const std::pair<const char16_t*, std::uint8_t> directions[] = {
        {u"north", 0}, {u"n", 0}, {u"northeast", 1}, {u"ne", 1}, {u"east", 2},      {u"e", 2},
        {u"southeast", 3}, {u"se", 3}, {u"south", 4}, {u"s", 4}, {u"southwest", 5}, {u"sw", 5},
        {u"west", 6},  {u"w", 6}, {u"northwest", 7}, {u"nw", 7}};
    for (const auto& [word, direction] : directions) {
        // Unlike the other two indexes, this one holds the direction itself and not a row's
        // position.
        t.DirectionIndex.emplace(ScriptText::Key(word), direction);
        t.Directions.push_back({word, direction});
    }
    return t;
}

} // namespace

// The table is built at the first call, and the language guarantees that this happens once even if
// several threads arrive together. The reference stays good until the program ends.
const AssistantHost::Table& AssistantHost::StaticInit() {
    static const Table table = Build();
    return table;
}

// World, gate and journal are kept as references and the hold as a bare pointer, so they must
// outlive the host. Asking for the table here builds it before the first script needs it.
AssistantHost::AssistantHost(World& world, AssistantGate& gate, AssistantJournal& journal, Reader scriptReader,
                             const ItemHold* hold)
    : GameWorld(world), Gate(gate), Journal(journal), ScriptReader(std::move(scriptReader)), Hold(hold) {
    StaticInit();
}

// Needs no host or player, so a script's words can be checked before anything runs. The signature
// is returned as a copy.
std::optional<ScriptSignature> AssistantHost::FindCommand(std::u16string_view name) {
    const Table& t = StaticInit();
    const auto row = t.CommandIndex.find(ScriptText::Key(name));
    return row == t.CommandIndex.end() ? std::nullopt : std::optional(t.Commands[row->second].Signature);
}

std::optional<ScriptSignature> AssistantHost::FindReading(std::u16string_view name) {
    const Table& t = StaticInit();
    const auto row = t.ReadingIndex.find(ScriptText::Key(name));
    return row == t.ReadingIndex.end() ? std::nullopt : std::optional(t.Readings[row->second].Signature);
}

std::optional<std::uint8_t> AssistantHost::Direction(std::u16string_view word) {
    const Table& t = StaticInit();
    const auto row = t.DirectionIndex.find(ScriptText::Key(word));
    return row == t.DirectionIndex.end() ? std::nullopt : std::optional(row->second);
}

// The name must be one that FindCommand knows, since an unknown one makes the lookup throw
// std::out_of_range. The number of arguments is not checked here either: bodies read a[0] and a[1]
// directly, so the caller must have held them to the signature first.
ScriptStep AssistantHost::Execute(const std::u16string& name, const Args& args) {
    if (!GameWorld.Player)
        return ScriptStep::Retry;
    const Table& t = StaticInit();
    return t.Commands.at(t.CommandIndex.at(ScriptText::Key(name))).Body(*this, args);
}

// Has the same preconditions as Execute. The test for a player comes before every reading, so even
// those that do not look at the player, such as timer or injournal, give 0 without one.
ScriptValue AssistantHost::Read(const std::u16string& name, const Args& args) {
    if (!GameWorld.Player)
        return ScriptValue::Of(0.0);
    const Table& t = StaticInit();
    return t.Readings.at(t.ReadingIndex.at(ScriptText::Key(name))).Body(*this, args);
}

// A host given no reader answers as if no script had that name, since calling an empty
// std::function would throw.
std::optional<std::u16string> AssistantHost::ReadScript(const std::u16string& name) {
    return ScriptReader ? ScriptReader(name) : std::nullopt;
}

// Clears what belongs to one run only. Kept names, timers, the ignore list and the found serial
// are not touched, so the next run still sees them.
void AssistantHost::Stopped(bool cancel) {
    if (cancel) {
        PlayerMobile* player = GameWorld.Player.get();
        // Only a walk that this run started is stopped; one the player began stays under way. The
        // two flags and the pending name are read here, so this block must come before the resets
        // below.
        if ((WalkingTo || RouteStepping) && player && player->Pathfinder)
            player->Pathfinder->AutoWalking = false;
        TargetManager* targets = GameWorld.TargetManager.get();
        // A cursor is closed only when the run is waiting for a pick and the open cursor is of the
        // callback kind. One opened by the server is left for the player to answer.
        if (PendingAlias && targets && targets->IsTargeting && targets->TargetingState == TargetingKind::Callback)
            targets->CancelTarget();
    }
    // These resets happen at every stop. Without cancel, a walk or cursor still open in the game
    // is left as it is and only the host forgets it.
    WalkingTo = false;
    RouteStepping = false;
    PendingAlias.reset();
    StepStart = -1;
    LastPrint = Never;
    LastWalkFailure = Never;
    Recorder.reset();
    Walk.reset();
    RunRoutes.clear();
    RouteEnd = 0;
}

// Gives the whole number of an argument for the bodies. Text is never read as digits: "any" in
// whatever case is -1, and all other text is a ScriptError in both languages.
std::int32_t AssistantHost::Whole(const ScriptValue& value) {
    if (value.Text) {
        if (value.Text->size() == 3 && ScriptText::Lower(*value.Text) == u"any")
            return -1;
        throw ScriptError(u"\"" + *value.Text + u"\" is not a number", u"\"" + *value.Text + u"\" não é um número");
    }
    // Must come before the clamp, which lets a value that is not a number through, and converting
    // that to an integer is undefined.
    if (std::isnan(value.Number))
        return 0;
    // Out-of-range values stop at the nearest end, so 3000000000 becomes 2147483647 and the
    // conversion is always defined. It then cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double clamped = std::clamp(value.Number, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(clamped);
}

// The one rule for names of kept things and timers. Trimming comes first, so a name of blanks
// alone counts as empty; a number is taken as its text.
std::u16string AssistantHost::Name(const ScriptValue& value) {
    std::u16string name = ScriptText::Trim(value.ToString());
    if (name.empty() || name.find_first_of(u"=;") != std::u16string::npos)
        throw ScriptError(u"a name cannot be empty nor have = or ; in it", u"um nome não pode ser vazio nem ter = ou ;");
    return name;
}

// Only the script's text is lowered, so `word` has to be given in lower case: a capital in it
// could never match. Numbers never match, and the equal lengths tested first keep the index inside
// both texts.
bool AssistantHost::IsWord(const ScriptValue& value, std::u16string_view word) {
    if (!value.IsText() || value.Text->size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = (*value.Text)[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// Limits text meant for display to 200 UTF-16 units; shorter text comes back unchanged.
std::u16string AssistantHost::Shown(const ScriptValue& value) {
    std::u16string text = value.ToString();
    if (text.size() > 200)
        text.resize(200);
    return text;
}
