// Walking routes: the list, its text form, the recording and the walk.
#include "assistant/macros/AssistantRoutes.h"

#include <algorithm>
#include <cstdlib>

#include "assistant/script/ScriptValue.h"
#include "base/text/InvariantNumber.h"

namespace {

// Subtracting in 64 bits keeps two far-apart 32-bit coordinates from overflowing, and the cap
// brings the result back into range. From (0, 0) to (3, -5) the distance is 5.
std::int32_t Distance(std::int32_t x, std::int32_t y, const RoutePoint& point) {
    const std::int64_t dx = std::llabs(std::int64_t(x) - point.X), dy = std::llabs(std::int64_t(y) - point.Y);
    return std::int32_t(std::min<std::int64_t>(std::max(dx, dy), std::numeric_limits<std::int32_t>::max()));
}

// The pieces are views into `text`, so they live only as long as it does. "a;;b" gives three
// pieces, or two with `dropEmpty`; a text without the separator comes back as one piece.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator, bool dropEmpty) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::u16string_view piece = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!dropEmpty || !piece.empty())
            pieces.push_back(piece);
        if (end == std::u16string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// Hexadecimal digits with blanks around, no sign or prefix, within 32 bits.
bool ParseHex(std::u16string_view text, std::uint32_t& result) {
    const std::u16string trimmed = ScriptText::Trim(text);
    // Eight digits fill 32 bits exactly, so the shift below can't push a digit out. Leading zeros
    // count towards the eight.
    if (trimmed.empty() || trimmed.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (const char16_t c : trimmed) {
        std::uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = std::uint32_t(c - u'0');
        else if (c >= u'a' && c <= u'f')
            digit = std::uint32_t(c - u'a' + 10);
        else if (c >= u'A' && c <= u'F')
            digit = std::uint32_t(c - u'A' + 10);
        else
            return false;
        value = value << 4 | digit;
    }
    result = value;
    return true;
}

std::u16string Number(std::int64_t value) {
    return InvariantNumber::FormatSigned(value, 64);
}

std::u16string HexDigits(std::uint32_t value) {
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    std::u16string text;
    // The loop body runs once even for zero, giving "0". ParseHex rejects an empty field, so a
    // route without an end object would otherwise not read back.
    do {
        text.insert(text.begin(), Digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

} // namespace

// ---- Route ----

std::int32_t AssistantRoute::DistanceTo(std::int32_t x, std::int32_t y) const {
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (const RoutePoint& point : Points) {
        best = std::min(best, Distance(x, y, point));
        if (best == 0)
            break;
    }
    return best;
}

// ---- List ----

template <typename Measure>
const AssistantRoute* AssistantRoutes::Nearest(std::u16string_view name, std::int32_t facet, std::int32_t range,
                                               Measure measure) const {
    const AssistantRoute* best = nullptr;
    // Read only once `best` is set, so this 0 never competes with a real distance.
    std::int32_t bestDistance = 0;
    for (const AssistantRoute& route : routes_) {
        // Skipping routes without points is what allows Find to measure from Points.front().
        if (route.Facet != facet || route.Points.empty() || !ScriptText::Same(route.Name, name))
            continue;
        const std::int32_t distance = measure(route);
        // Later routes win ties: they were used more recently.
        if (distance <= range && (!best || distance <= bestDistance)) {
            best = &route;
            bestDistance = distance;
        }
    }
    return best;
}

const AssistantRoute* AssistantRoutes::Find(std::u16string_view name, std::int32_t facet, std::int32_t x,
                                            std::int32_t y, std::int32_t range) const {
    return Nearest(name, facet, range, [&](const AssistantRoute& route) { return Distance(x, y, route.Points.front()); });
}

const AssistantRoute* AssistantRoutes::On(std::u16string_view name, std::int32_t facet, std::int32_t x,
                                          std::int32_t y, std::int32_t range) const {
    return Nearest(name, facet, range, [&](const AssistantRoute& route) { return route.DistanceTo(x, y); });
}

bool AssistantRoutes::Touch(const AssistantRoute* route) {
    // The search compares addresses, not contents, so a copy of a listed route is not found and
    // two equal routes stay distinct.
    const auto found = std::find_if(routes_.begin(), routes_.end(), [&](const AssistantRoute& r) { return &r == route; });
    if (found == routes_.end() || found + 1 == routes_.end())
        return false;
    // Touching A in [A, B, C] gives [B, C, A]. The routes move between slots, so a pointer taken
    // earlier now refers to a different route.
    std::rotate(found, found + 1, routes_.end());
    return true;
}

void AssistantRoutes::Add(AssistantRoute route) {
    if (route.Points.empty())
        return;
    // New routes go to the end, so trimming from the front drops those used least recently.
    routes_.push_back(std::move(route));
    if (routes_.size() > MaxRoutes)
        routes_.erase(routes_.begin(), routes_.begin() + std::ptrdiff_t(routes_.size() - MaxRoutes));
}

bool AssistantRoutes::Remove(const AssistantRoute* route) {
    const auto found = std::find_if(routes_.begin(), routes_.end(), [&](const AssistantRoute& r) { return &r == route; });
    if (found == routes_.end())
        return false;
    routes_.erase(found);
    return true;
}

// Writes name=facet:serial:points, with entries parted by ";". For "mine" on facet 0 without an
// end object, the points (100,200,5), (101,200,5), (101,201,7) become "mine=0:0:100,200,5 1,0
// 0,1,2".
std::u16string AssistantRoutes::Save() const {
    std::u16string text;
    for (const AssistantRoute& route : routes_) {
        if (!text.empty())
            text += u';';
        text += route.Name + u'=' + Number(route.Facet) + u':' + HexDigits(route.EndSerial) + u':';
        // Starts at zero, so the first point's differences are its absolute coordinates.
        RoutePoint previous;
        for (std::size_t i = 0; i < route.Points.size(); ++i) {
            const RoutePoint& point = route.Points[i];
            if (i > 0)
                text += u' ';
            text += Number(std::int64_t(point.X) - previous.X) + u',' + Number(std::int64_t(point.Y) - previous.Y);
            // A missing third number means an unchanged height; Read then adds 0.
            if (i == 0 || point.Z != previous.Z)
                text += u',' + Number(std::int64_t(point.Z) - previous.Z);
            previous = point;
        }
    }
    return text;
}

AssistantRoutes AssistantRoutes::Load(std::u16string_view text) {
    // Routes go in through Add in text order, which keeps the order of use and applies the limit
    // on the list.
    AssistantRoutes routes;
    for (const std::u16string_view entry : Split(text, u';', true))
        if (std::optional<AssistantRoute> route = Read(entry))
            routes.Add(std::move(*route));
    return routes;
}

std::optional<AssistantRoute> AssistantRoutes::Read(std::u16string_view entry) {
    const std::size_t equals = entry.find(u'=');
    if (equals == std::u16string_view::npos || equals == 0)
        return std::nullopt;
    // Empty pieces are kept here, so a missing field can't shift the others into its place.
    const std::vector<std::u16string_view> parts = Split(entry.substr(equals + 1), u':', false);
    if (parts.size() != 3)
        return std::nullopt;
    AssistantRoute route;
    route.Name = ScriptText::Trim(entry.substr(0, equals));
    if (!InvariantNumber::TryParse(parts[0], route.Facet) || !ParseHex(parts[1], route.EndSerial))
        return std::nullopt;
    // Running sums in 64 bits: a point beyond the 32-bit range makes the route unreadable.
    std::int64_t x = 0, y = 0, z = 0;
    for (const std::u16string_view piece : Split(parts[2], u' ', true)) {
        const std::vector<std::u16string_view> numbers = Split(piece, u',', false);
        // The size is tested before the point is added: one point beyond MaxPoints rejects the
        // whole entry instead of cutting the route short of its end.
        if (numbers.size() < 2 || numbers.size() > 3 || route.Points.size() == MaxPoints)
            return std::nullopt;
        std::int32_t dx = 0, dy = 0, dz = 0;
        if (!InvariantNumber::TryParse(numbers[0], dx) || !InvariantNumber::TryParse(numbers[1], dy) ||
            (numbers.size() == 3 && !InvariantNumber::TryParse(numbers[2], dz)))
            return std::nullopt;
        // The numbers are differences from the point before, so the sums rebuild absolute
        // coordinates.
        x += dx;
        y += dy;
        z += dz;
        for (const std::int64_t value : {x, y, z})
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
        route.Points.push_back({std::int32_t(x), std::int32_t(y), std::int32_t(z)});
    }
    if (route.Points.empty())
        return std::nullopt;
    return route;
}

// ---- Recording ----

RouteRecorder::RouteRecorder(std::u16string name, std::int32_t facet, std::int32_t x, std::int32_t y, std::int32_t z)
    : name_(std::move(name)), facet_(facet), points_{{x, y, z}} {}

void RouteRecorder::Sample(std::int32_t facet, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Breaking is final: later samples are ignored and End returns nothing.
    if (broken_)
        return;
    const RoutePoint& last = points_.back();
    // A moongate, a teleporter or any other jump of the player's position.
    if (facet != facet_ || Distance(x, y, last) > 3 || std::llabs(std::int64_t(z) - last.Z) > 30) {
        // A move of 3 tiles or 30 in height between two samples is still accepted; 4 or 31 ends up
        // here.
        broken_ = true;
        return;
    }
    // A change of height alone adds no point.
    if (x == last.X && y == last.Y)
        return;
    // A loop walked back to an earlier spot is cut out.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // The height margin keeps floors apart: the same tile at heights 0 and 20 is two spots.
        // After A, B, C, D, stepping back onto B leaves A, B, and the recording goes on from
        // there.
        if (points_[i].X == x && points_[i].Y == y && std::llabs(std::int64_t(points_[i].Z) - z) < 8) {
            points_.resize(i + 1);
            return;
        }
    }
    // Tested after the loop cut, so a full recording can still shrink. A new point beyond the
    // limit breaks it, since a truncated route would stop short of the real end.
    if (points_.size() >= AssistantRoutes::MaxPoints) {
        broken_ = true;
        return;
    }
    points_.push_back({x, y, z});
}

std::optional<AssistantRoute> RouteRecorder::End(std::uint32_t endSerial) const {
    if (broken_)
        return std::nullopt;
    return AssistantRoute{name_, facet_, endSerial, points_};
}

// ---- Walking ----

RouteWalk::RouteWalk(const AssistantRoute& route, bool back, std::int32_t x, std::int32_t y, std::int64_t now)
    : Points(route.Points) {
    // Points is the walk's own copy, so reversing it leaves the stored route as it was.
    if (back)
        std::reverse(Points.begin(), Points.end());
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const std::int32_t distance = Distance(x, y, Points[i]);
        // "<=" picks the last of equally near points, so the walk starts as far along as it can.
        if (distance <= best) {
            best = distance;
            Index = i;
        }
    }
    // Both formulas meet at 60 points, 60 * 2000 = 120000; a route of 100 points gets 200000.
    Deadline = now + (Points.size() <= 60 ? 120000 : 2000 * std::int64_t(Points.size()));
}

// Has the effect of an order that moved nobody. Pending must be cleared, or Next would judge the
// same order again and skip a second candidate.
void RouteWalk::Refused() {
    Pending = false;
    ++TargetPos;
}

void RouteWalk::Advance(std::int32_t x, std::int32_t y) {
    if (Points.empty())
        return;
    std::int32_t best = Distance(x, y, Points[Index]);
    // Index only moves forward, and at most 8 points a call, so a route that later passes close to
    // itself is not cut short there.
    const std::size_t end = std::min(Index + 8, Points.size() - 1);
    for (std::size_t i = Index + 1; i <= end; ++i) {
        const std::int32_t distance = Distance(x, y, Points[i]);
        // A point within one tile wins even when the current one is nearer; farther off, it must
        // be strictly nearer. With distances 5, 4, 6, 3 from Index on, progress goes to Index + 1,
        // then Index + 3.
        if (distance <= 1 || distance < best) {
            Index = i;
            best = std::min(best, distance);
        }
    }
}

void RouteWalk::Stretch(std::size_t index) {
    // Near the end several capped indexes coincide, and each is worth trying only once.
    if (TargetCount == std::size(Targets) || std::find(Targets, Targets + TargetCount, index) != Targets + TargetCount)
        return;
    Targets[TargetCount++] = index;
}

void RouteWalk::Stretches(std::int32_t x, std::int32_t y) {
    const std::size_t last = Points.size() - 1;
    const auto capped = [last](std::size_t index) { return std::min(index, last); };
    // Off the route the nearest way back comes first, and points further ahead serve if it is
    // blocked.
    if (Distance(x, y, Points[Index]) > 1) {
        Stretch(Index);
        Stretch(capped(Index + 4));
        Stretch(capped(Index + 8));
    } else if (Index == last) {
        Stretch(last);
    } else {
        // With Index 10 and last 15 the candidates are 15, 14, 12, 11. With Index 13 the first
        // three all cap to 15, leaving 15 and 14.
        Stretch(capped(Index + 8));
        Stretch(capped(Index + 4));
        Stretch(capped(Index + 2));
        Stretch(Index + 1);
    }
}

std::int32_t RouteWalk::Next(std::int64_t now, std::int32_t x, std::int32_t y) {
    if (Points.empty())
        return GiveUp;
    // The previous order is judged only by whether the player has left the tile it was given on.
    if (Pending) {
        Pending = false;
        if (x == IssuedX && y == IssuedY) {
            ++TargetPos;
        } else {
            // After a move the old candidates no longer fit the position, so they are chosen
            // afresh and the blocked time starts over.
            TargetCount = TargetPos = 0;
            BlockedSince = -1;
            // Set when the player moved after an order for the last point given from beside it.
            // From then on standing beside the end counts as arriving, which avoids circling an
            // end tile that can't be entered.
            EndNear = EndNear || EndTry;
        }
    }
    Advance(x, y);
    const std::size_t last = Points.size() - 1;
    const std::int32_t toEnd = Distance(x, y, Points[last]);
    // Tested before the deadline, so a walk that reaches its end late still counts as arrived.
    if (toEnd == 0 || (toEnd <= 1 && EndNear))
        return Arrived;
    if (now >= Deadline)
        return GiveUp;
    if (RetryAt != Unset && now < RetryAt)
        return Wait;
    if (TargetCount == 0)
        Stretches(x, y);
    // Every candidate failed. Emptying the list makes the first call after the pause build a new
    // one from the position at that time.
    if (TargetPos >= TargetCount) {
        TargetCount = TargetPos = 0;
        RetryAt = now + 600;
        // Set only in the first failed round, so the time adds up over repeated rounds until the
        // player moves.
        if (BlockedSince == -1)
            BlockedSince = now;
        // All attempts to step onto the end failed from beside it, so this is as close as the walk
        // gets.
        if (toEnd <= 1)
            return Arrived;
        return now - BlockedSince < 45000 ? Stuck : GiveUp;
    }
    const std::size_t candidate = Targets[TargetPos];
    Current = std::int64_t(candidate);
    Target = Points[candidate];
    Pending = true;
    EndTry = candidate == last && toEnd <= 1;
    // The next call compares against this position to tell whether the order moved the player.
    IssuedX = x;
    IssuedY = y;
    return Walk;
}

std::vector<RoutePoint> RouteWalk::get_Upcoming() const {
    if (Points.empty())
        return {};
    const std::size_t end = std::min(Index + 8, Points.size() - 1);
    return {Points.begin() + std::ptrdiff_t(Index), Points.begin() + std::ptrdiff_t(end) + 1};
}
