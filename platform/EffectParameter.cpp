// EffectParameter: typed storage of a uniform's value with a version for lazy uploads.
#include "platform/EffectParameter.h"

#include <stdexcept>

namespace Platform {

// Stores the value of one uniform and counts its changes. Every SetValue overload first has Expect
// compare the declared type with its own, so a mismatch throws before value or version is touched;
// then it writes the value and raises the version. Bool and int share intValue_, floats, vectors
// and matrices fill values_ from the front, and a texture stays a bare pointer that is not owned.
EffectParameter::EffectParameter(std::string name, EffectParameterType type, int textureSlot)
    : name_(std::move(name)), type_(type), textureSlot_(textureSlot) {}

void EffectParameter::Expect(EffectParameterType type) const {
    if (type != type_) {
        throw std::invalid_argument("Platform: effect parameter " + name_ +
                                    " set with a value of the wrong type");
    }
}

void EffectParameter::SetValue(bool value) {
    Expect(EffectParameterType::Bool);
    intValue_ = value ? 1 : 0;
    // Rises even when the value is unchanged, so a binding holding an older number sees a
    // difference.
    ++version_;
}

void EffectParameter::SetValue(int32_t value) {
    Expect(EffectParameterType::Int);
    intValue_ = value;
    ++version_;
}

void EffectParameter::SetValue(float value) {
    Expect(EffectParameterType::Float);
    values_[0] = value;
    ++version_;
}

void EffectParameter::SetValue(Vector2 value) {
    Expect(EffectParameterType::Vector2);
    values_[0] = value.x;
    values_[1] = value.y;
    ++version_;
}

void EffectParameter::SetValue(Vector3 value) {
    Expect(EffectParameterType::Vector3);
    values_[0] = value.x;
    values_[1] = value.y;
    values_[2] = value.z;
    ++version_;
}

void EffectParameter::SetValue(Vector4 value) {
    Expect(EffectParameterType::Vector4);
    values_[0] = value.x;
    values_[1] = value.y;
    values_[2] = value.z;
    values_[3] = value.w;
    ++version_;
}

void EffectParameter::SetValue(const Matrix& value) {
    Expect(EffectParameterType::Matrix);
    // The sixteen floats keep the order of Data(); nothing is transposed here.
    const float* m = value.Data();
    for (size_t i = 0; i < 16; ++i) {
        values_[i] = m[i];
    }
    ++version_;
}

void EffectParameter::SetValue(const Texture2D* texture) {
    Expect(EffectParameterType::Texture);
    texture_ = texture;
    ++version_;
}

} // namespace Platform
