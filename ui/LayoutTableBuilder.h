// LayoutTableBuilder: makes a window's controls from its fixed layout table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ui/ControlRef.h"
#include "ui/WindowLayout.h"

namespace Game::UI::Controls {
class Control;
}

class LayoutTableBuilder {
public:
    // The controls made, by the id of their part (parts with id 0 are not listed).
    class Built {
    public:
        template <typename T = Game::UI::Controls::Control, typename Id>
        std::shared_ptr<T> Get(Id id) const {
            const auto found = controls_.find(static_cast<std::int32_t>(id));
            if (found == controls_.end())
                return nullptr;
            return std::dynamic_pointer_cast<T>(found->second.Get());
        }
        std::size_t size() const { return controls_.size(); }

    private:
        friend class LayoutTableBuilder;
        std::map<std::int32_t, Game::UI::Controls::ControlRef<Game::UI::Controls::Control>> controls_;
    };

    // Adds the table's controls to the window, in table order. A table with problems is our bug:
    // std::logic_error naming the first, and nothing is added.
    static Built Build(const WindowLayout& layout, Game::UI::Controls::Control& window);
};
