// BulletinBoardGump: a bulletin board's window: its name, the list of message summaries, and the
// post area that opens a composer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class ScrollArea;
}

namespace Game::UI::Gumps {

class BulletinBoardObject;

class BulletinBoardGump : public Gump {
public:
    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<BulletinBoardGump> Create(::World& world, std::uint32_t boardSerial,
                                                     std::int32_t x, std::int32_t y,
                                                     const std::u16string& name);

    // A line of the message; one already listed is replaced.
    void AddBulletinObject(std::uint32_t messageSerial, const std::u16string& text);
    // Nothing when the message is not listed.
    void RemoveBulletinObject(std::uint32_t messageSerial);
    // The lines in list order, without those being disposed.
    std::vector<std::shared_ptr<BulletinBoardObject>> Lines() const;
    // Closes every open message window, of any board, too.
    void Dispose() override;
    // A board answers nothing through buttons.
    void OnButtonClick(std::int32_t) override {}

private:
    BulletinBoardGump(::World& world, std::uint32_t boardSerial);
    void Build(const std::u16string& name);
    // The lines one under the other, without gaps.
    void LayOut();

    std::shared_ptr<Controls::ScrollArea> area_;
};

} // namespace Game::UI::Gumps
