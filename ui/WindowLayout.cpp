// WindowLayout: the check of a window's layout table.
#include "ui/WindowLayout.h"

#include <fmt/format.h>
#include <set>

// Walks the parts once in order with a stack of the containers still open, and collects each fault
// instead of stopping at the first, so one call reports on the whole table. Groups and pages push,
// and an End pops whichever opened last.
std::vector<std::string> WindowLayout::Problems() const {
    std::vector<std::string> problems;
    const auto problem = [&](std::size_t row, std::string_view what) {
        problems.push_back(fmt::format("{}: row {}: {}", Name, row, what));
    };
    std::vector<LayoutPartType> open;
    std::set<std::int32_t> ids;
    for (std::size_t row = 0; row < Parts.size(); ++row) {
        const LayoutPart& part = Parts[row];
        // Id 0 is exempt and may repeat. For other ids, insert reports false when the set already
        // holds the id, so the later row is the one named.
        if (part.Id != 0 && !ids.insert(part.Id).second)
            problem(row, fmt::format("id {} is used twice", part.Id));
        switch (part.Type) {
        case LayoutPartType::Group:
            if (part.Width <= 0 || part.Height <= 0)
                problem(row, "a group without a size");
            // Pushed even when the size is bad, so the group's own End still finds its match and
            // does not add a second message.
            open.push_back(part.Type);
            break;
        case LayoutPartType::Page:
            if (!open.empty())
                problem(row, "a page inside a container");
            open.push_back(part.Type);
            break;
        case LayoutPartType::End:
            if (open.empty())
                problem(row, "an end without a container");
            else
                open.pop_back();
            break;
        case LayoutPartType::Frame:
            if (part.Width <= 0 || part.Height <= 0)
                problem(row, "a frame without a size");
            break;
        case LayoutPartType::Picture:
        case LayoutPartType::Button:
        case LayoutPartType::Checkbox:
        case LayoutPartType::Text:
            break;
        case LayoutPartType::Invalid:
        case LayoutPartType::Count:
            problem(row, "a part of no type");
            break;
        }
    }
    // Reported against the row after the last: Group, Group, End leaves one container open and
    // gives "row 3: 1 container(s) never end".
    if (!open.empty())
        problem(Parts.size(), fmt::format("{} container(s) never end", open.size()));
    return problems;
}
