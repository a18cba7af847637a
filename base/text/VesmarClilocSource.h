// What the product texts need of the loaded cliloc table.
#pragma once

#include <cstdint>
#include <string>

// The cliloc loader of the game data offers this once the data is loaded
// (Vesmar::SetClilocSource); before that there is none.
class VesmarClilocSource {
public:
    virtual ~VesmarClilocSource() = default;
    // True when a line of the embedded cliloc translations set this id.
    virtual bool IsTranslated(std::int32_t id) const = 0;
    // The loaded text of the id.
    virtual std::u16string GetString(std::int32_t id) const = 0;
};
