// WindowLayout: a window's fixed layout: its name and its table of parts, with the check of the table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/LayoutPart.h"

struct WindowLayout {
    // The window type's name, for the problems found.
    std::string_view Name;
    std::span<const LayoutPart> Parts;

    // What is wrong with the table, one sentence each; empty for a sound one. Every container
    // ends, no End stands alone, a Page opens only at the top level, ids other than 0 are unique,
    // and frames and groups have a size.
    std::vector<std::string> Problems() const;
};
