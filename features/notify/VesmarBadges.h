// VesmarBadges: the shard's small counters by key (mail and others) that the top bar shows as dots.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Main thread.
class VesmarBadges {
public:
    static constexpr std::size_t MaxKeys = 64;

    // Trimmed of white space and lower-cased by the simple Unicode mapping.
    static std::u16string Normalize(std::u16string_view key);

    // A count of 0 or less removes the key; a new key is refused while 64 are held; an empty key is
    // ignored.
    void Set(std::u16string_view key, std::int32_t count);
    std::int32_t Get(std::u16string_view key) const;
    // Whether a key other than "mail" counts anything.
    bool get_Other() const;
    void Clear() { counts_.clear(); }

private:
    std::map<std::u16string, std::int32_t> counts_;
};
