// VesmarSkillsPacket: reading the list of skills to show.
#include "features/skills/VesmarSkillsPacket.h"

#include <algorithm>

#include "features/channel/VesmarUnreadable.h"
#include "features/skills/VesmarSkills.h"

// Parse checks the size and kind before it copies the indices out, and OnPacket passes on whatever
// list comes back, even an empty one.
std::optional<std::vector<std::uint8_t>> VesmarSkillsPacket::Parse(std::span<const std::uint8_t> body) {
    if (body.size() < 2 || body[0] != ListKind)
        return std::nullopt;
    // Bodies under 2 bytes are already refused, so the subtraction can't wrap. A 5-byte body that
    // claims 9 indices gives 3.
    const std::size_t count = std::min<std::size_t>(body.size() - 2, body[1]);
    return std::vector<std::uint8_t>(body.begin() + 2, body.begin() + 2 + std::ptrdiff_t(count));
}

void VesmarSkillsPacket::OnPacket(VesmarSkills& skills, std::span<const std::uint8_t> body) {
    const std::optional<std::vector<std::uint8_t>> list = Parse(body);
    if (!list) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    skills.SetShown(*list);
}
