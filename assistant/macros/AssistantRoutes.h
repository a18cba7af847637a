// Walking routes: a way the player walked once while a script recorded it, walked again later to
// its end or back to its start. The model moves nothing: a walk tells its caller the point to walk
// to next and the caller drives the path finder. Distances are in tiles, the larger of the x and y
// differences; heights are not part of a distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RoutePoint {
    std::int32_t X = 0, Y = 0, Z = 0;
    friend bool operator==(const RoutePoint&, const RoutePoint&) = default;
};

struct AssistantRoute {
    std::u16string Name;     // not empty, without "=" or ";"
    std::int32_t Facet = 0;  // -1 when the world had no map
    std::uint32_t EndSerial = 0; // the object kept at the route's end, 0 for none
    std::vector<RoutePoint> Points;

    const RoutePoint& get_End() const { return Points.back(); }
    // To the nearest point; the largest 32-bit value without points.
    std::int32_t DistanceTo(std::int32_t x, std::int32_t y) const;

    friend bool operator==(const AssistantRoute&, const AssistantRoute&) = default;
};

// The character's routes in their order of use, the one used least recently first.
class AssistantRoutes {
public:
    static constexpr std::size_t MaxRoutes = 24;
    static constexpr std::size_t MaxPoints = 3000;

    // The route of that name (case ignored) and facet whose start is nearest and within `range`; on
    // equal distance the one used more recently. Valid until the list changes.
    const AssistantRoute* Find(std::u16string_view name, std::int32_t facet, std::int32_t x, std::int32_t y,
                               std::int32_t range) const;
    // The same, measured to the route's nearest point.
    const AssistantRoute* On(std::u16string_view name, std::int32_t facet, std::int32_t x, std::int32_t y,
                             std::int32_t range) const;
    // Moves the route (one of this list's) to the end; true when it moved.
    bool Touch(const AssistantRoute* route);
    // Appends a route with points, dropping the first while there are more than MaxRoutes.
    void Add(AssistantRoute route);
    // Takes the route (one of this list's) out; true when it was there.
    bool Remove(const AssistantRoute* route);

    // The list as the profile keeps it.
    std::u16string Save() const;
    // Entries that do not read are skipped; only the last MaxRoutes remain.
    static AssistantRoutes Load(std::u16string_view text);
    static std::optional<AssistantRoute> Read(std::u16string_view entry);

    const std::vector<AssistantRoute>& get_List() const { return routes_; }

private:
    template <typename Measure>
    const AssistantRoute* Nearest(std::u16string_view name, std::int32_t facet, std::int32_t range,
                                  Measure measure) const;

    std::vector<AssistantRoute> routes_;
};

// A recording between recordroute and endroute; any jump of the player breaks it.
class RouteRecorder {
public:
    RouteRecorder(std::u16string name, std::int32_t facet, std::int32_t x, std::int32_t y, std::int32_t z);

    // The player's position, offered every frame while the script runs.
    void Sample(std::int32_t facet, std::int32_t x, std::int32_t y, std::int32_t z);
    // The route recorded, none once broken.
    std::optional<AssistantRoute> End(std::uint32_t endSerial) const;

    const std::u16string& get_Name() const { return name_; }
    const std::vector<RoutePoint>& get_Points() const { return points_; }
    bool get_Broken() const { return broken_; }

private:
    std::u16string name_;
    std::int32_t facet_;
    std::vector<RoutePoint> points_;
    bool broken_ = false;
};

// One walk of one route, told the player's position each time it is asked what to do.
class RouteWalk {
public:
    enum Code : std::int32_t { Walk = 0, Wait = 1, Stuck = 2, Arrived = 3, GiveUp = 4 };
    static constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::min();

    RouteWalk(const AssistantRoute& route, bool back, std::int32_t x, std::int32_t y, std::int64_t now);

    // What to do now; for Walk the point is Target. A refused walk is the caller's: it clears
    // Pending and advances TargetPos (Refused), so the next call offers the next candidate.
    std::int32_t Next(std::int64_t now, std::int32_t x, std::int32_t y);
    void Refused();
    // The progress jumps to the farthest point ahead the player stands on or beside.
    void Advance(std::int32_t x, std::int32_t y);
    // The candidates of the next order: back onto the route, or the longest stretch ahead first.
    void Stretches(std::int32_t x, std::int32_t y);
    void Stretch(std::size_t index);
    // Index to Index + 8, fewer at the end, in walking order.
    std::vector<RoutePoint> get_Upcoming() const;

    std::vector<RoutePoint> Points;
    std::size_t Index = 0;
    std::int64_t Deadline = 0;
    std::int64_t RetryAt = Unset;
    std::int64_t BlockedSince = -1;
    std::size_t Targets[4] = {};
    std::size_t TargetCount = 0;
    std::size_t TargetPos = 0;
    std::int64_t Current = -1;
    RoutePoint Target;
    bool Pending = false;
    std::int32_t IssuedX = 0, IssuedY = 0;
    bool EndTry = false;
    bool EndNear = false;
};
