// EffectPass: one linked GLSL program; Apply binds it and uploads the changed parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Effect;
class EffectParameter;

class EffectPass {
public:
    EffectPass(Effect& effect, std::string name, unsigned program);

    const std::string& Name() const { return name_; }
    void Apply();
    unsigned Program() const { return program_; }

private:
    friend class Effect;
    struct Binding {
        EffectParameter* parameter;
        int location;
        uint64_t uploadedVersion;
    };

    Effect* effect_;
    std::string name_;
    unsigned program_;
    std::vector<Binding> bindings_;
};

} // namespace Platform
