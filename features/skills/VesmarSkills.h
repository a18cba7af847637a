// VesmarSkills: the skills window's fixed themed groups, the skills the server lets it show, and
// each skill's value when this player's first full list arrived, for the gains.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Main thread. The run's features own one.
class VesmarSkills {
public:
    struct Group {
        std::u16string English;
        std::u16string Portuguese;
        std::vector<std::int32_t> Skills;
        std::u16string Name() const;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // The shown skills of one group, in group order.
    struct Section {
        const VesmarSkills::Group* Group = nullptr;
        std::vector<std::int32_t> Skills;
    };

    static constexpr std::int32_t OtherId = 8;

    // The eight fixed groups in order (ids 0..7), and the Other group (id 8) that takes the rest.
    static const std::array<Group, 8>& Groups();
    static const Group& Other();

    // The server's list; an empty one shows no skill at all. Raises Changed.
    void SetShown(std::span<const std::uint8_t> list);
    // Every skill before any list; then whether the list names it.
    bool IsShown(std::int32_t index) const;
    // The fixed groups' shown skills below `count` (empty groups left out), then the shown skills of
    // no fixed group as the Other section.
    std::vector<Section> Arrange(std::int32_t count) const;

    // The first value seen of a skill for the player; another serial starts a new table.
    void NoteStart(std::uint32_t serial, std::int32_t index, float value);
    // The change since that first value, to one decimal (halves to even); 0 for another player, an
    // index out of range or a skill not seen.
    float Gained(std::uint32_t serial, std::int32_t index, float value) const;

    std::int32_t add_Changed(std::function<void()> handler);
    void remove_Changed(std::int32_t token);

private:
    std::optional<std::vector<std::uint8_t>> shown_;
    std::array<bool, 256> index_{};
    std::optional<std::array<float, 256>> start_;
    std::uint32_t startOwner_ = 0;
    std::map<std::int32_t, std::function<void()>> changed_;
    std::int32_t nextToken_ = 1;
};
