// CreditsGump: the full-window credits page of the login screen: the product, the work it is
// built on and the legal notices, in the interface language, with its own music.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class CreditsGump : public Gump {
public:
    static constexpr std::int32_t MusicTrack = 8;
    static constexpr std::int32_t PanelX = 80;
    static constexpr std::int32_t PanelY = 66;
    static constexpr std::int32_t PanelWidth = 480;
    static constexpr std::int32_t PanelHeight = 338;
    static constexpr std::int32_t LineWidth = 436;
    // The lines keep this far inside the panel's frame; the gaps between groups close up to the gap
    // around a link when the lines need the room.
    static constexpr std::int32_t PanelPadding = 8;
    static constexpr std::int32_t LinkGap = 2;

    struct Pair {
        std::u16string English;
        std::u16string Portuguese;
    };
    struct Services {
        std::function<void(std::int32_t track)> PlayMusic;
        // A clickable label that opens its address; none gives a plain label.
        std::function<std::shared_ptr<Controls::Label>(const std::u16string& text,
                                                       const std::string& address)>
            Link;
        // What "{web}" in an address stands for.
        std::string WebAddress;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CreditsGump> Create(::World& world, Services services);

    // "key = English | Portuguese" lines and "key.address = ..." lines; '#' starts a comment. A line
    // without "=" is logged and skipped.
    static std::map<std::string, Pair> ReadTexts(std::string_view text);
    // The texts compiled in from the product's data file.
    static std::string_view EmbeddedText();

    static std::shared_ptr<Controls::Label> Heading(const std::u16string& text);
    static std::shared_ptr<Controls::Label> Text(const std::u16string& text);

    void OnButtonClick(std::int32_t id) override;

    // The box of lines in the panel, and its lines in order.
    std::shared_ptr<Controls::Control> Box;
    std::vector<std::shared_ptr<Controls::Control>> Lines;

private:
    CreditsGump(::World& world, Services services);
    void Build();

    Services services_;
};

} // namespace Game::UI::Gumps
