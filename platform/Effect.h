// Effect: a set of GLSL programs (techniques) with named parameters shared among them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/EffectParameter.h"
#include "platform/EffectSource.h"
#include "platform/EffectTechnique.h"
#include "platform/GraphicsResource.h"

namespace Platform {

class Effect : public GraphicsResource {
public:
    // Compiles and links every technique; throws std::runtime_error with the GLSL log when
    // one fails, or when there is no technique.
    Effect(GraphicsDevice& device, const EffectSource& source);
    ~Effect() override;

    // Null when the effect has no parameter or technique of that name.
    EffectParameter* Parameter(std::string_view name);
    EffectTechnique* Technique(std::string_view name);
    const std::vector<std::unique_ptr<EffectTechnique>>& Techniques() const { return techniques_; }

    // The first technique until another is chosen.
    EffectTechnique* CurrentTechnique() const { return current_; }
    void SetCurrentTechnique(EffectTechnique* technique);

protected:
    void ReleaseNative() override;

private:
    friend class EffectPass;
    std::vector<std::unique_ptr<EffectParameter>> parameters_;
    std::vector<std::unique_ptr<EffectTechnique>> techniques_;
    EffectTechnique* current_ = nullptr;
};

} // namespace Platform
