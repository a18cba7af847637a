// VesmarSnapshotShader: the program file a snapshot run may put in place of the built-in shader
// programs: "@technique <name>", "@vertex" and "@fragment" open sections, "@sampler <name> <slot>"
// names a sampler slot; other lines belong to the section open above them.
#pragma once

#include <string_view>

#include "platform/EffectSource.h"

class VesmarSnapshotShader {
public:
    // Throws std::runtime_error for a source line outside a section, a technique without both
    // programs, a bad sampler line or a file without techniques.
    static Platform::EffectSource Parse(std::string_view text);
};
