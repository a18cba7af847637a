// VesmarGameFilesGump: the login screen's window over the game files: where they lie, a repair at the
// next start, and their deletion when the program closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class Label;
class VesmarCheckbox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class VesmarGameFilesGump : public Gump {
public:
    static constexpr std::int32_t ContentX = 102;
    static constexpr std::int32_t ContentWidth = 436;
    // A path line is cut before it measures this many pixels.
    static constexpr std::int32_t PathLimit = 437;

    // What the window acts on; an empty Exit ends nothing.
    struct Host {
        std::optional<std::filesystem::path> Root;
        bool Managed = false;
        std::function<void()> Exit;
    };

    // Button ids.
    enum : std::int32_t { CloseButton = 0, RepairButton = 1, DeleteButton = 2, ConfirmButton = 3, CancelButton = 4 };

    // A vertical run of controls in a box at the content's x and width, centred in the panel when finished.
    class Stack {
    public:
        Stack();
        // The first control ignores its gap.
        void Put(const std::shared_ptr<Controls::Control>& control, std::int32_t gap);
        std::shared_ptr<Controls::Control> Finish();

    private:
        std::shared_ptr<Controls::Control> box_;
        std::int32_t bottom_ = 0;
    };

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<VesmarGameFilesGump> Create(::World& world, Host host);

    static std::shared_ptr<Controls::Label> Heading(const std::u16string& text);
    static std::shared_ptr<Controls::Label> Text(const std::u16string& text);
    // The path cut at any character into lines narrower than PathLimit in the window's font.
    static std::vector<std::u16string> WrapPath(const std::u16string& path);

    void OnButtonClick(std::int32_t buttonId) override;

    void ShowActions();
    void ShowConfirm();

    // The current page's parts, for the tests.
    const std::shared_ptr<Controls::Control>& get_Content() const { return content_; }
    const std::shared_ptr<Controls::Control>& get_BottomRow() const { return bottom_; }
    const std::shared_ptr<Controls::VesmarCheckbox>& get_AlsoSettings() const { return alsoSettings_; }

private:
    VesmarGameFilesGump(::World& world, Host host);
    void Build();
    void Reset();
    void BottomRow(const std::vector<std::shared_ptr<Controls::Control>>& buttons);
    void Repair();

    Host host_;
    std::shared_ptr<Controls::Control> content_;
    std::shared_ptr<Controls::Control> bottom_;
    std::shared_ptr<Controls::VesmarCheckbox> alsoSettings_;
};

} // namespace Game::UI::Gumps
