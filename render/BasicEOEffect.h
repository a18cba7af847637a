// BasicEOEffect: the one shader effect of the client: its techniques, named parameters and sampler slots.
#pragma once

#include <memory>
#include <optional>

#include "platform/Effect.h"

namespace Platform {
class GraphicsDevice;
}

// Slot 0 `DrawSampler` (the sprite's texture), 1 `HueSampler0` (hue colours, 512 x 1024),
// 2 `HueSampler1` (light colours, 32 x 63), 3 `LightSampler` (the sky pass's second texture).
class BasicEOEffect {
public:
    // Throws std::runtime_error when the programs do not build or lack `HueTechnique`.
    explicit BasicEOEffect(Platform::GraphicsDevice& device);
    ~BasicEOEffect();
    BasicEOEffect(const BasicEOEffect&) = delete;
    BasicEOEffect& operator=(const BasicEOEffect&) = delete;

    // The built-in programs: all six techniques.
    static Platform::EffectSource BuiltInSource();
    // Replaces the built-in programs at every later construction (the snapshot harness's
    // shader override); none goes back to the built-in ones.
    static void SetOverride(std::optional<Platform::EffectSource> source);

    Platform::Effect& Effect() { return *effect_; }
    void Dispose();
    bool IsDisposed() const { return effect_->IsDisposed(); }

    // Null when the programs do not use the parameter.
    Platform::EffectParameter* MatrixTransform() const { return matrixTransform_; }
    Platform::EffectParameter* WorldMatrix() const { return worldMatrix_; }
    Platform::EffectParameter* Viewport() const { return viewport_; }
    Platform::EffectParameter* Brightlight() const { return brightlight_; }
    Platform::EffectParameter* CircleOfTransparencyRadius() const { return circleRadius_; }
    Platform::EffectParameter* WaterTime() const { return waterTime_; }
    Platform::EffectParameter* WaterWind() const { return waterWind_; }
    Platform::EffectParameter* WaterWander() const { return waterWander_; }
    Platform::EffectParameter* SwayTime() const { return swayTime_; }
    Platform::EffectParameter* SwayTexel() const { return swayTexel_; }
    Platform::EffectParameter* SkyDesaturation() const { return skyDesaturation_; }
    Platform::EffectParameter* SkyFog() const { return skyFog_; }
    Platform::EffectParameter* SkyFogClear() const { return skyFogClear_; }
    Platform::EffectParameter* SkyFogPlace() const { return skyFogPlace_; }
    Platform::EffectParameter* SkyFogDrift() const { return skyFogDrift_; }

    // `HueTechnique` is always there; the others are null when the programs lack them.
    Platform::EffectTechnique* HueTechnique() const { return hueTechnique_; }
    Platform::EffectTechnique* ShadeTechnique() const { return shadeTechnique_; }
    Platform::EffectTechnique* SkyTechnique() const { return skyTechnique_; }
    Platform::EffectTechnique* SkyFogTechnique() const { return skyFogTechnique_; }
    Platform::EffectTechnique* SwayTechnique() const { return swayTechnique_; }
    Platform::EffectTechnique* WaterTechnique() const { return waterTechnique_; }

    Platform::EffectTechnique* CurrentTechnique() const { return currentTechnique_; }
    Platform::EffectPass& CurrentPass() const { return *currentPass_; }
    // The technique and its first pass become current (not applied); null selects `HueTechnique`.
    void SetCurrentTechnique(Platform::EffectTechnique* technique);

    bool get_HasSky() const { return skyTechnique_ != nullptr && skyDesaturation_ != nullptr; }
    bool get_HasWater() const {
        return waterTechnique_ != nullptr && waterTime_ != nullptr && waterWind_ != nullptr;
    }
    bool get_HasSway() const {
        return swayTechnique_ != nullptr && swayTime_ != nullptr && swayTexel_ != nullptr;
    }
    bool get_HasSkyFog() const {
        return skyFogTechnique_ != nullptr && skyFog_ != nullptr && skyFogClear_ != nullptr &&
               skyFogPlace_ != nullptr && skyFogDrift_ != nullptr;
    }

    // Off (or without a sky technique): `HueTechnique`; on: `SkyFogTechnique` when fog is asked
    // and present, else `SkyTechnique`. The pass is not applied here.
    void UseSky(bool on, bool fog);

private:
    std::unique_ptr<Platform::Effect> effect_;
    Platform::EffectParameter* matrixTransform_ = nullptr;
    Platform::EffectParameter* worldMatrix_ = nullptr;
    Platform::EffectParameter* viewport_ = nullptr;
    Platform::EffectParameter* brightlight_ = nullptr;
    Platform::EffectParameter* circleRadius_ = nullptr;
    Platform::EffectParameter* waterTime_ = nullptr;
    Platform::EffectParameter* waterWind_ = nullptr;
    Platform::EffectParameter* waterWander_ = nullptr;
    Platform::EffectParameter* swayTime_ = nullptr;
    Platform::EffectParameter* swayTexel_ = nullptr;
    Platform::EffectParameter* skyDesaturation_ = nullptr;
    Platform::EffectParameter* skyFog_ = nullptr;
    Platform::EffectParameter* skyFogClear_ = nullptr;
    Platform::EffectParameter* skyFogPlace_ = nullptr;
    Platform::EffectParameter* skyFogDrift_ = nullptr;
    Platform::EffectTechnique* hueTechnique_ = nullptr;
    Platform::EffectTechnique* shadeTechnique_ = nullptr;
    Platform::EffectTechnique* skyTechnique_ = nullptr;
    Platform::EffectTechnique* skyFogTechnique_ = nullptr;
    Platform::EffectTechnique* swayTechnique_ = nullptr;
    Platform::EffectTechnique* waterTechnique_ = nullptr;
    Platform::EffectTechnique* currentTechnique_ = nullptr;
    Platform::EffectPass* currentPass_ = nullptr;
};
