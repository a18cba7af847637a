// AssistantHost: the script side of walking routes. A run remembers the route it found, recorded or
// walked under each name, so a name whose recording failed finds nothing until the run ends; the
// list itself goes back into the profile after every change.
#include <algorithm>
#include <cstdlib>

#include "assistant/AssistantGate.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "base/maps/StaticTiles.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtPing.h"

namespace {

using Args = AssistantHost::Args;

// The distance OnRoute accepts when the script gives none.
constexpr std::int32_t OnRouteDistance = 8;
// What RouteDistance answers when there is no route or it lies on another facet, so a script
// comparing with a small number sees it as far away.
constexpr std::int32_t NoRoute = 999;
// The least time on the now_ clock between two doors used by OpenDoorAhead.
constexpr std::int64_t DoorSpacing = 1500;
constexpr std::int32_t DoorReach = 2;

// The larger of the two axis differences, so a diagonal step counts as one: from (0, 0) to (3, 5)
// is 5.
std::int32_t Apart(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

// A count after the name: negative counts as 0.
std::int32_t Range(const Args& args, std::int32_t fallback) {
    return args.size() > 1 ? std::max(AssistantHost::Whole(args[1]), 0) : fallback;
}

// The list's own copy of a route the run remembers.
const AssistantRoute* Listed(const AssistantRoutes& routes, const AssistantRoute& route) {
    // Compared by value because the run holds copies, whose addresses are not in the list. Null
    // means the list has no equal entry; otherwise the pointer is into the list and must be used
    // before the list changes.
    for (const AssistantRoute& entry : routes.get_List())
        if (entry == route)
            return &entry;
    return nullptr;
}

} // namespace

// Feeds the recording with the player's present position. Without a recording or a player it does
// nothing.
void AssistantHost::Frame() {
    const PlayerMobile* me = GameWorld.Player.get();
    if (Recorder && me)
        Recorder->Sample(Facet(), me->X, me->Y, me->Z);
}

std::int32_t AssistantHost::Facet() const {
    return GameWorld.Map ? GameWorld.Map->Index : -1;
}

// The run's memory is asked first, and an empty entry there answers null without falling back to
// the list. `range` limits only the search of the list. The pointer leads into RunRoutes or
// Routes, so a caller must copy the route before changing either.
const AssistantRoute* AssistantHost::RouteOf(const std::u16string& name, std::int32_t range) const {
    const auto kept = RunRoutes.find(ScriptText::Key(name));
    if (kept != RunRoutes.end())
        return kept->second ? &*kept->second : nullptr;
    const PlayerMobile& me = *GameWorld.Player;
    return Routes.Find(name, Facet(), me.X, me.Y, range);
}

// Writes the whole list each time. Without a profile the change stays in memory only.
void AssistantHost::KeepRoutes() {
    if (profile_)
        profile_->VesmarAssistantRoutes = Utf::ToUtf8(Routes.Save());
}

ScriptStep AssistantHost::RecordRoute(const Args& args) {
    const PlayerMobile& me = *GameWorld.Player;
    // A recording already under way is replaced, and its points are dropped without being kept.
    Recorder.emplace(Name(args[0]), Facet(), me.X, me.Y, me.Z);
    return ScriptStep::Done;
}

ScriptStep AssistantHost::EndRoute(const Args& args) {
    if (!Recorder)
        return ScriptStep::Done;
    // Takes one last sample, so that movement since the previous frame is part of the route before
    // End closes it.
    Frame();
    // Without an argument the end serial is 0. Resolve can throw on an unknown name, and it runs
    // before End, so the recording is still open after such an error.
    const std::uint32_t end = args.empty() ? 0 : Resolve(args[0]);
    std::optional<AssistantRoute> route = Recorder->End(end);
    // Stored even when End returned nothing: the empty entry is what hides an older listed route
    // of this name from RouteOf. It has to come before the reset, which destroys the name, and
    // before the route is moved into the list.
    RunRoutes[ScriptText::Key(Recorder->get_Name())] = route;
    Recorder.reset();
    if (route) {
        RouteEnd = route->EndSerial;
        Routes.Add(std::move(*route));
        KeepRoutes();
    }
    return ScriptStep::Done;
}

ScriptStep AssistantHost::ForgetRoute(const Args& args) {
    const std::u16string name = Name(args[0]);
    const AssistantRoute* found = RouteOf(name, Range(args, NoLimit));
    // A copy, because `found` may point into the RunRoutes entry erased on the next line.
    const std::optional<AssistantRoute> route = found ? std::optional(*found) : std::nullopt;
    // An empty entry left by a failed recording is erased too. That call finds no route to remove,
    // but the next lookup of the name reaches the list again.
    RunRoutes.erase(ScriptText::Key(name));
    if (route && Routes.Remove(Listed(Routes, *route)))
        KeepRoutes();
    return ScriptStep::Done;
}

ScriptValue AssistantHost::FindRoute(const Args& args) {
    const std::u16string name = Name(args[0]);
    const AssistantRoute* found = RouteOf(name, Range(args, NoLimit));
    if (!found)
        return ScriptValue::Truth(false);
    // Copied first because `found` may point into the very entry that is assigned below.
    AssistantRoute route = *found;
    // Pins the name to this route for the run: later lookups get it whatever range they give.
    RunRoutes[ScriptText::Key(name)] = std::move(route);
    return ScriptValue::Truth(true);
}

ScriptValue AssistantHost::OnRoute(const Args& args) {
    const std::u16string name = Name(args[0]);
    const std::int32_t distance = Range(args, OnRouteDistance);
    const PlayerMobile& me = *GameWorld.Player;
    const std::u16string key = ScriptText::Key(name);
    // A remembered name is judged by its own route alone. The list is not searched, even if
    // another route of that name passes closer.
    if (const auto kept = RunRoutes.find(key); kept != RunRoutes.end()) {
        const std::optional<AssistantRoute>& route = kept->second;
        return ScriptValue::Truth(route && route->Facet == Facet() && route->DistanceTo(me.X, me.Y) <= distance);
    }
    // Only a hit is remembered. After a miss the next call searches the list again, from wherever
    // the player then stands.
    const AssistantRoute* found = Routes.On(name, Facet(), me.X, me.Y, distance);
    if (found)
        RunRoutes[key] = *found;
    return ScriptValue::Truth(found != nullptr);
}

ScriptValue AssistantHost::RouteDistance(const Args& args) const {
    const std::u16string name = Name(args[0]);
    bool start = false;
    if (args.size() > 1) {
        start = IsWord(args[1], u"start");
        if (!start && !IsWord(args[1], u"end"))
            throw ScriptError(u"routedistance takes start or end after the name",
                              u"routedistance aceita start ou end depois do nome");
    }
    const AssistantRoute* route = RouteOf(name, NoLimit);
    if (!route || route->Facet != Facet())
        return ScriptValue::Of(NoRoute);
    // Measured straight to the point and not along the route. The end is used unless the script
    // says start.
    const RoutePoint& point = start ? route->Points.front() : route->get_End();
    const PlayerMobile& me = *GameWorld.Player;
    return ScriptValue::Of(double(Apart(me.X, me.Y, point.X, point.Y)));
}

// Runs again after each Retry, with Walk holding the progress between calls. The first call reads
// the arguments and sets the walk up; later calls skip that and carry on with the next leg.
ScriptStep AssistantHost::WalkRoute(const Args& args) {
    PlayerMobile& me = *GameWorld.Player;
    if (!Walk) {
        MayWalk();
        const std::u16string name = Name(args[0]);
        const bool back = args.size() > 1;
        if (back && !IsWord(args[1], u"back"))
            throw ScriptError(u"walkroute takes only the word back after the name",
                              u"walkroute aceita só a palavra back depois do nome");
        const AssistantRoute* found = RouteOf(name, NoLimit);
        if (!found || found->Facet != Facet())
            return ScriptStep::Done;
        // A copy is needed since `found` may point into the RunRoutes entry assigned next, or into
        // the list that Touch works on.
        const AssistantRoute route = *found;
        RunRoutes[ScriptText::Key(name)] = route;
        RouteEnd = route.EndSerial;
        if (Routes.Touch(Listed(Routes, route)))
            KeepRoutes();
        Walk.emplace(route, back, me.X, me.Y, now_);
        RouteStepping = false;
    }
    // A leg handed to the pathfinder is left alone until AutoWalking ends. Only then is the walk
    // asked for its next target.
    if (RouteStepping) {
        if (me.Pathfinder && me.Pathfinder->AutoWalking)
            return ScriptStep::Retry;
        RouteStepping = false;
    }
    // Next judges by the player's position, so it is not asked while steps are still pending.
    if (!me.PendingSteps.IsEmpty())
        return ScriptStep::Retry;
    switch (Walk->Next(now_, me.X, me.Y)) {
    case RouteWalk::Walk:
        // With no pathfinder, or when it turns the target down, the walk is told and can choose
        // differently on the next call.
        if (me.Pathfinder && me.Pathfinder->WalkTo(Walk->Target.X, Walk->Target.Y, Walk->Target.Z, 0))
            RouteStepping = true;
        else
            Walk->Refused();
        break;
    // The walk stays open after a door is tried, so the following call checks again whether the
    // way is free.
    case RouteWalk::Stuck:
        OpenDoorAhead();
        break;
    case RouteWalk::Arrived:
    // Reaching the end and giving up both finish the command in the same way; neither raises an
    // error.
    case RouteWalk::GiveUp:
        Walk.reset();
        return ScriptStep::Done;
    default:
        break;
    }
    return ScriptStep::Retry;
}

void AssistantHost::OpenDoorAhead() {
    // The Never mark is tested before the subtraction, so it is never used as a time. The gate's
    // wait is respected too: while it is above 0 no door is used, and a later call tries again.
    if ((LastDoor != Never && now_ - LastDoor < DoorSpacing) || !Walk ||
        Gate.WaitScript(AssistantAction::Use, now_) > 0)
        return;
    const PlayerMobile& me = *GameWorld.Player;
    const std::vector<RoutePoint> upcoming = Walk->get_Upcoming();
    for (const auto& [serial, item] : GameWorld.Items) {
        if (!item || item->IsDestroyed || !item->OnGround())
            continue;
        const StaticTiles& data = item->get_ItemData();
        // Only a door tile that blocks the way is used. One that is already passable is left as it
        // is, since a double click could shut it.
        if (!data.get_IsDoor() || !HasFlag(data.Flags, TileFlag::Impassable) ||
            Apart(me.X, me.Y, item->X, item->Y) > DoorReach)
            continue;
        for (const RoutePoint& point : upcoming) {
            // The door must be on or next to a coming point of the route, diagonals included: for
            // point (10, 10) a door at (11, 9) is 1 away and counts. This keeps doors beside the
            // player but off the route untouched.
            if (Apart(point.X, point.Y, item->X, item->Y) <= 1) {
                // One door per call, the first that fits in the order of Items and not the
                // nearest. The time is noted so that the spacing above holds for the next.
                LastDoor = now_;
                NetClientExt::Send_DoubleClick(GameWorld.Net(), serial);
                return;
            }
        }
    }
}
