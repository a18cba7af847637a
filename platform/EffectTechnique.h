// EffectTechnique: a named way of drawing with an effect; each of ours has one pass.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/EffectPass.h"

namespace Platform {

class EffectTechnique {
public:
    explicit EffectTechnique(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    std::span<EffectPass> Passes() { return passes_; }

private:
    friend class Effect;
    std::string name_;
    std::vector<EffectPass> passes_;
};

} // namespace Platform
