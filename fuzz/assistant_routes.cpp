// Fuzz target: the walking routes as the character's profile stores them.
//
// The contract: no crash, hang or leak; never more routes than the limit, never a route without
// points or with more than the limit; the text written back reads as the same list; a walk of each
// route ends (arrives or gives up) once its deadline has passed.
#include "assistant/macros/AssistantRoutes.h"
#include "core/Utf.h"
#include "support/FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Utf::ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
    const AssistantRoutes routes = AssistantRoutes::Load(text);
    Fuzz::Require(routes.get_List().size() <= AssistantRoutes::MaxRoutes, "at most 24 routes");
    for (const AssistantRoute& route : routes.get_List())
        Fuzz::Require(!route.Points.empty() && route.Points.size() <= AssistantRoutes::MaxPoints,
                      "every route has 1 to 3000 points");
    const AssistantRoutes again = AssistantRoutes::Load(routes.Save());
    // A name may hold what the text uses to cut entries: only a clean list must read back whole.
    bool clean = true;
    for (const AssistantRoute& route : routes.get_List())
        clean = clean && route.Name.find_first_of(u";=") == std::u16string::npos && !route.Name.empty();
    if (clean)
        Fuzz::Require(again.get_List() == routes.get_List(), "the stored form reads back as the list");

    for (const AssistantRoute& route : routes.get_List()) {
        const RoutePoint start = route.Points.front();
        RouteWalk walk(route, size % 2 == 1, start.X, start.Y, 0);
        const std::int32_t code = walk.Next(walk.Deadline, start.X, start.Y);
        Fuzz::Require(code == RouteWalk::Arrived || code == RouteWalk::GiveUp, "a walk ends at its deadline");
    }
    return 0;
}
