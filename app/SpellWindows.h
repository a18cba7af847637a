// SpellWindows: the production spellbook window with the interface culture's book labels, and the
// gumps.xml kinds of the spellbook and the floating spell and skill buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Point.h"

class GumpKinds;
class World;

namespace Game::UI::Gumps {
class SpellbookGump;
}

class SpellWindows {
public:
    using SoundPlayer = std::function<void(std::int32_t sound)>;

    // The book's window at the place, built (closed at once when the world has no such item).
    static std::shared_ptr<Game::UI::Gumps::SpellbookGump> OpenBook(World& world, std::uint32_t serial,
                                                                    Platform::Point at, SoundPlayer sounds);
    // Kinds 11 (the book, which asks the server to open it again), 15 and 16 (both groupable).
    static void RegisterKinds(GumpKinds& kinds, SoundPlayer sounds);
};
