// EffectSource: the GLSL of an effect: named techniques of one pass each, and sampler slots.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Vertex shaders read their inputs at the locations of VertexDeclaration and write
// gl_Position as usual; the effect adds the flip that keeps every target's rows top first.
struct EffectSource {
    struct Technique {
        std::string name;
        std::string vertexShader;
        std::string fragmentShader;
    };

    std::vector<Technique> techniques;
    // Sampler uniform name and the device texture slot it reads; unnamed samplers read slot 0.
    std::vector<std::pair<std::string, int>> samplers;
};

} // namespace Platform
