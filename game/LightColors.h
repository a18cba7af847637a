// LightColors: the light shaders (a colour and a curve per channel), the light of each item
// graphic, and the rows of the light colour texture.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "game/LightShaderCurve.h"

class LightColors {
public:
    static constexpr std::int32_t Steps = 32;
    static constexpr std::int32_t ShaderCount = 63;

    struct Shader {
        std::uint32_t Color = 0xFFFFFF; // 0xRRGGBB
        std::uint16_t Unused = 0;
        LightShaderCurve Red = LightShaderCurve::Standard;
        LightShaderCurve Green = LightShaderCurve::Standard;
        LightShaderCurve Blue = LightShaderCurve::Standard;
    };
    struct LightEntry {
        std::uint16_t Value = 0; // a shader id, or a hue when IsHue
        bool IsHue = false;
    };

    static inline std::map<std::uint16_t, Shader> Shaders;
    static inline std::map<std::uint16_t, LightEntry> Lights;

    // Empties both maps.
    static void StaticInit();
    // Reads lights.txt, writing the commented default first when it is missing.
    static void LoadLights();
    // Resets the shaders to the defaults, reads lightshaders.txt and writes one row of Steps
    // pixels (red in the lowest byte, alpha 255) per shader id from 1 to count.
    static void CreateLightTextures(std::span<std::uint32_t> pixels, std::int32_t count);
    static void MakeDefaultShaders(std::int32_t count);
    // Writes the default lightshaders.txt when missing or when rewrite is set, then reads it.
    static void BuildLightShaderFiles(bool rewrite);
    // The light of an item graphic: from lights.txt, else the built-in table. Value 0xFFFF and
    // false when there is none.
    static bool GetHue(std::uint16_t graphic, std::uint16_t& value, bool& isHue);

    // The brightness of a curve at step 0-31.
    static std::uint8_t CurveStep(LightShaderCurve curve, std::int32_t step);
    static std::string_view CurveName(LightShaderCurve curve);
    // The built-in shader of a graphic, or -1.
    static std::int32_t BuiltInShader(std::uint16_t graphic);

    static std::string DefaultShadersText();

private:
    static inline std::int32_t shaderLimit_ = ShaderCount;
};
