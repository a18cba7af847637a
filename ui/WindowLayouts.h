// WindowLayouts: every fixed window layout of the program, for the check that walks them all.
#pragma once

#include <vector>

#include "ui/WindowLayout.h"

// A window's .cpp registers its table where it defines it:
//     const WindowLayouts::Registration registration{Layout};
// Registration happens before main; the list is only read afterwards.
class WindowLayouts {
public:
    struct Registration {
        explicit Registration(const WindowLayout& layout) { Register(layout); }
    };

    static void Register(const WindowLayout& layout) { List().push_back(&layout); }
    static const std::vector<const WindowLayout*>& All() { return List(); }

private:
    static std::vector<const WindowLayout*>& List() {
        static std::vector<const WindowLayout*> layouts;
        return layouts;
    }
};
