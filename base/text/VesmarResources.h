// The product's text files compiled into the program, found by name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Defined by the build step that compiles base/text/data/ (tools/TextTableGen.cpp).
class VesmarResources {
public:
    // The bytes of the resource of that name ("vesmar.clilocs.pt-BR.txt"), or nothing.
    static std::optional<std::string_view> Find(std::string_view name);
    static std::vector<std::string_view> Names();
};
