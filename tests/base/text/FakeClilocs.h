// A cliloc source for the text tests that knows only the texts put in it.
#pragma once

#include "base/text/VesmarClilocSource.h"

#include <cstdint>
#include <map>
#include <string>

class FakeClilocs : public VesmarClilocSource {
public:
    std::map<std::int32_t, std::u16string> texts;
    bool IsTranslated(std::int32_t id) const override { return texts.count(id) != 0; }
    std::u16string GetString(std::int32_t id) const override { return texts.at(id); }
};
