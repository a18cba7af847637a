// EffectParameter: one named uniform of an effect, shared by all its techniques.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/Matrix.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/Vector4.h"

namespace Platform {

class Texture2D;

enum class EffectParameterType : uint8_t { Bool, Int, Float, Vector2, Vector3, Vector4, Matrix, Texture };

class EffectParameter {
public:
    EffectParameter(std::string name, EffectParameterType type, int textureSlot);

    const std::string& Name() const { return name_; }
    EffectParameterType Type() const { return type_; }

    // A value of the wrong type is a caller's bug: std::invalid_argument.
    void SetValue(bool value);
    void SetValue(int32_t value);
    void SetValue(float value);
    void SetValue(Vector2 value);
    void SetValue(Vector3 value);
    void SetValue(Vector4 value);
    void SetValue(const Matrix& value);
    // The texture goes into the parameter's slot when a pass is applied; it must outlive that use.
    void SetValue(const Texture2D* texture);

    float GetValueSingle() const { return values_[0]; }
    std::span<const float> Values() const { return values_; }
    int32_t GetValueInt() const { return intValue_; }
    const Texture2D* GetValueTexture() const { return texture_; }
    int TextureSlot() const { return textureSlot_; }
    uint64_t Version() const { return version_; }

private:
    void Expect(EffectParameterType type) const;

    std::string name_;
    EffectParameterType type_;
    int textureSlot_;
    std::array<float, 16> values_{};
    int32_t intValue_ = 0;
    const Texture2D* texture_ = nullptr;
    uint64_t version_ = 1;
};

} // namespace Platform
