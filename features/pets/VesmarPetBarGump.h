// VesmarPetBarGump: the pet bar window: one row per pet with its meters and command buttons, in a
// compact (one line a pet), full (two lines, every button) or folded (a tab) view.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/pets/VesmarPetsPacket.h"
#include "gumps/Gump.h"
#include "platform/Rectangle.h"

class VesmarPetBar;

namespace Game::UI::Controls {
class Label;
class VesmarBarButton;
} // namespace Game::UI::Controls

class VesmarPetBarGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t CloseId = 1, FoldId = 2, UnfoldId = 3, ViewId = 4;
    static constexpr std::int32_t RowIds = 100;
    static constexpr std::int32_t DefaultX = 12, DefaultY = 40;

    using Row = VesmarPetsPacket::Row;
    using LabelPtr = std::shared_ptr<Game::UI::Controls::Label>;
    using ButtonPtr = std::shared_ptr<Game::UI::Controls::VesmarBarButton>;

    // The command buttons of row i (the four commands, or the sheet of a ghost's full row).
    static ButtonPtr Button(std::int32_t i, std::uint8_t command);

    struct CompactRow {
        LabelPtr Ghost;
        std::vector<ButtonPtr> Buttons;
        std::int32_t Column = 0;
        std::int32_t Width = 0;
        static CompactRow Make(std::int32_t i, const Row& row, std::int32_t column);
        std::int32_t Place(VesmarPetBarGump& bar, std::int32_t x, std::int32_t y, std::int32_t t, const Row& row);
    };
    struct RowParts {
        std::vector<LabelPtr> Tags;
        std::vector<ButtonPtr> Buttons;
        std::int32_t TagsWidth = 0;
        std::int32_t ButtonsWidth = 0;
        static RowParts Make(std::int32_t i, const Row& row);
        std::int32_t Place(VesmarPetBarGump& bar, std::int32_t x, std::int32_t y, std::int32_t t, const Row& row);
    };

    VesmarPetBarGump(::World& world, std::shared_ptr<VesmarPetBar> bar, bool hasPosition, std::int32_t x,
                     std::int32_t y, bool compact, bool folded);

    void Rebuild();
    void Fit();
    void ApplyView(bool compact, bool folded);
    // Pixels of a text in the unicode font 1; 0 for an empty one.
    static std::int32_t Measure(std::u16string_view text);

    void Update() override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;
    void CloseWithRightClick() override;
    void OnButtonClick(std::int32_t id) override;

    bool get_Compact() const { return compact_; }
    bool get_Folded() const { return folded_; }
    const std::vector<Row>& get_Shown() const { return shown_; }
    std::int32_t get_BuiltVersion() const { return builtVersion_; }
    // How often the contents were built, for the views that must not build again.
    std::int32_t get_Builds() const { return builds_; }

private:
    std::shared_ptr<VesmarPetBar> Owner() const { return bar_.lock(); }

    std::weak_ptr<VesmarPetBar> bar_;
    bool hasPosition_;
    std::int32_t x_, y_;
    bool compact_, folded_;
    std::vector<Row> shown_;
    std::int32_t builtVersion_ = -1;
    Platform::Rectangle fittedTo_{};
    std::optional<bool> pendingCompact_;
    std::optional<bool> pendingFolded_;
    std::int32_t builds_ = 0;
};
