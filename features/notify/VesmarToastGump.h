// VesmarToastGump: the toast window: a queue of short messages stacked as cards in the lower right
// of the game window, each gone after its lifetime or when clicked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/Gump.h"
#include "ui/controls/VesmarPalette.h"

class UIManager;

// Main thread. At most one is open; it disposes itself once its queue is empty.
class VesmarToastGump : public Game::UI::Gumps::Gump {
public:
    using Clock = std::function<std::uint32_t()>;

    struct Entry {
        std::u16string Text; // trimmed
        std::optional<std::u16string> Key;
        std::uint32_t Until = 0; // frame clock
        std::int32_t Style = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr std::size_t MaxEntries = 6;
    static constexpr std::int32_t CardWidth = 300;
    static constexpr std::int32_t Gap = 8;
    static constexpr std::int32_t Margin = 16;
    static constexpr std::uint16_t HeadingHue = 51;
    static constexpr std::uint16_t TextHue = Game::UI::Controls::VesmarPalette::Text;

    // `now` is the frame clock.
    VesmarToastGump(::World& world, std::weak_ptr<UIManager> manager, Clock now);

    // Queues a toast in the open toast window, opening one in front when none is; a blank text
    // shows nothing. Seconds above 0 are the lifetime (at most 600), else it follows the length.
    static void Show(const std::shared_ptr<UIManager>& manager, const Clock& now, ::World& world,
                     std::u16string_view text, const std::optional<std::u16string>& key, std::int32_t seconds,
                     std::int32_t style);
    // Milliseconds a toast of the text stays.
    static std::uint32_t LifetimeOf(std::u16string_view text, std::int32_t seconds);
    // The style of a notify kind: 1 mail, 2 done, 3 warning, 4 error, 5 quest, else notice.
    static std::int32_t StyleOf(std::int32_t kind);
    static std::u16string HeadingOf(std::int32_t style);
    // Packed like the palette's colours; none for style 0.
    static std::optional<std::uint32_t> AccentOf(std::int32_t style);
    // The text when it renders in three lines at the width, else its longest cut with "..." that does.
    static std::u16string Fit(std::u16string_view text, std::int32_t width);

    void Update() override;
    // The cards anew from the queue, the window's size and its corner place.
    void Build();

    const std::vector<Entry>& get_Queue() const { return queue_; }
    bool get_Dirty() const { return dirty_; }

private:
    void Push(std::u16string_view text, const std::optional<std::u16string>& key, std::int32_t seconds,
              std::int32_t style);
    // The card's controls from `first` on move down by `top` and remove entry `index` when clicked.
    void Stack(std::size_t first, std::int32_t top, std::size_t index);

    std::weak_ptr<UIManager> manager_;
    Clock now_;
    std::vector<Entry> queue_;
    bool dirty_ = true;
};
