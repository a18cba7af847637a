// LightColors: lightshaders.txt, lights.txt, the built-in light table and the texture rows.
#include "game/LightColors.h"

#include <array>
#include <exception>
#include <filesystem>

#include "config/ConfigurationResolver.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/ClientDataTable.h"

namespace {

using Curve = std::array<std::uint8_t, LightColors::Steps>;

// One row per LightShaderCurve value, in the order of the enum, because CurveStep indexes the rows
// by that value. Entries run from 0 to 31, and CreateLightTextures divides by 31, so 31 leaves a
// channel at its full colour.
constexpr std::array<Curve, 6> Curves = {{
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
    {0,  1,  2,  4,  6,  8,  11, 14, 17, 20, 23, 26, 29, 30, 31, 31,
     31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31},
    {0, 0, 0, 0, 0, 0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,
     5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 19, 21, 23, 25, 27},
    {0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0, 1, 5, 10, 15, 20, 25, 30, 30, 18, 18, 18, 18, 18, 18, 18},
}};

// Same order as the enum again. ParseCurve matches these names exactly and DefaultShadersText
// prints them, so renaming one changes how existing files are read.
constexpr std::string_view CurveNames[] = {"Standard", "A", "B", "C", "D", "E"};

// Both ends of the range are included; a single graphic has first equal to last.
struct BuiltIn {
    std::uint16_t first;
    std::uint16_t last;
    std::uint8_t shader;
};

// The ranges do not overlap, so their order has no effect now. If an added range overlapped
// another, the earlier one would win in BuiltInShader.
constexpr BuiltIn BuiltInLights[] = {
    {0x088C, 0x088C, 31}, {0x0DE1, 0x0DEA, 31}, {0x12EE, 0x134D, 31}, {0x306A, 0x329B, 31},
    {0x343B, 0x346C, 31}, {0x3547, 0x354C, 31}, {0x398C, 0x399F, 31}, {0x3E27, 0x3E3A, 31},
    {0x0FAC, 0x0FAC, 30}, {0x09FB, 0x0A14, 30}, {0x983B, 0x983D, 30}, {0x983F, 0x9841, 30},
    {0x0FB1, 0x0FB1, 60}, {0x197A, 0x19A9, 60}, {0x19AB, 0x19B6, 60}, {0x1647, 0x1647, 61},
    {0x1849, 0x1850, 61}, {0x1853, 0x185A, 61}, {0x19BB, 0x19BB, 40}, {0x1F2B, 0x1F2B, 40},
    {0x0E31, 0x0E33, 40}, {0x40FE, 0x40FE, 40}, {0x9F66, 0x9F66, 0},  {0x0A15, 0x0A29, 0},
    {0x0B1A, 0x0B28, 0},  {0x1ECD, 0x1ED2, 1},  {0x3914, 0x3929, 1},  {0x3E02, 0x3E0B, 1},
    {0x0F6C, 0x0F6C, 2},  {0x1FD4, 0x1FD4, 2},  {0x0E2D, 0x0E30, 62}, {0x0E5C, 0x0E6A, 6},
    {0x3946, 0x3964, 6},  {0x3967, 0x397A, 6},  {0x40FF, 0x40FF, 10}, {0x4100, 0x4100, 20},
    {0x4101, 0x4101, 32},
};

struct DefaultShader {
    std::uint16_t id;
    std::uint32_t color;
    LightShaderCurve red, green, blue;
};

using enum LightShaderCurve;
// Only the ids that differ from a plain shader are listed. MakeDefaultShaders gives the others
// white and three Standard curves.
constexpr DefaultShader DefaultShaders[] = {
    {1, 0x00FF00, Standard, A, Standard},
    {2, 0x7F7FFF, Standard, Standard, Standard},
    {6, 0xFF00FF, B, Standard, A},
    {10, 0x3F3FFF, Standard, Standard, Standard},
    {20, 0x00FF00, Standard, Standard, Standard},
    {29, 0xFFA040, C, C, Standard},
    {30, 0xFF7F00, C, C, Standard},
    {31, 0xFF7F00, A, A, Standard},
    {32, 0xFF00FF, Standard, Standard, Standard},
    {40, 0xFF0000, Standard, Standard, Standard},
    {50, 0xFFFF00, Standard, Standard, Standard},
    {60, 0xFFFF00, A, A, Standard},
    {61, 0xFFFF00, D, D, Standard},
    {62, 0xFFFFFF, D, D, D},
    {63, 0xFFFFFF, E, E, E},
};

// No line here yields a light, so a freshly written lights.txt leaves the built-in table in
// charge.
constexpr std::string_view LightsText = "# FORMAT\n"
                                        "# ITEM_ID LIGHT_SHADER_OR_HUE\n"
                                        "#\n"
                                        "# Example for shader\n"
                                        "# 0xE31 35\n"
                                        "#\n"
                                        "# Example for hue\n"
                                        "# 0xE31 H1234\n"
                                        "\n";

// A number or an exact name; false for a number outside the curves. Anything else is Standard.
bool ParseCurve(std::u16string_view token, LightShaderCurve& curve) {
    std::int64_t number = 0;
    // Numbers are tried before names, so "3" and "C" both give C. A number such as 6 or -1 rejects
    // the token, while an unknown word, or "c" in lower case, falls back to Standard.
    if (ClientDataTable::ParseInt(token, number)) {
        if (number < 0 || number >= std::int64_t(std::size(CurveNames)))
            return false;
        curve = static_cast<LightShaderCurve>(number);
        return true;
    }
    curve = Standard;
    const std::string name = Utf::ToUtf8(token);
    for (std::size_t i = 0; i < std::size(CurveNames); ++i)
        if (name == CurveNames[i])
            curve = static_cast<LightShaderCurve>(i);
    return true;
}

// A 16-bit decimal, 0 when it does not parse.
std::uint16_t DecimalOrZero(std::u16string_view token) {
    std::int64_t value = 0;
    if (!ClientDataTable::ParseInt(token, value) || value < 0 || value > 0xFFFF)
        return 0;
    return static_cast<std::uint16_t>(value);
}

std::string Hex6(std::uint32_t color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    // Digits are filled from the right, four bits at a time. Leading zeros stay, so 0x00FF00
    // becomes "00FF00"; bits above the lowest 24 are dropped.
    for (int i = 5; i >= 0; --i, color >>= 4)
        text[std::size_t(i)] = digits[color & 0xF];
    return text;
}

} // namespace

void LightColors::StaticInit() {
    // shaderLimit_ is left alone, so it still holds the count of the last MakeDefaultShaders call.
    Shaders.clear();
    Lights.clear();
}

std::uint8_t LightColors::CurveStep(LightShaderCurve curve, std::int32_t step) {
    const std::size_t index = static_cast<std::size_t>(curve);
    // The enum value may come from a cast, so it is checked along with the step; anything outside
    // gives 0, which is darkness for that channel.
    if (index >= Curves.size() || step < 0 || step >= Steps)
        return 0;
    return Curves[index][std::size_t(step)];
}

std::string_view LightColors::CurveName(LightShaderCurve curve) {
    const std::size_t index = static_cast<std::size_t>(curve);
    return index < std::size(CurveNames) ? CurveNames[index] : CurveNames[0];
}

std::int32_t LightColors::BuiltInShader(std::uint16_t graphic) {
    for (const BuiltIn& entry : BuiltInLights)
        if (graphic >= entry.first && graphic <= entry.last)
            return entry.shader;
    // The result is -1 and not 0 because 0 is a value some table entries hold; GetHue reports such
    // graphics as found.
    return -1;
}

bool LightColors::GetHue(std::uint16_t graphic, std::uint16_t& value, bool& isHue) {
    // Both outputs are set before the search, so a caller that ignores the false result still gets
    // defined values.
    value = 0xFFFF;
    isHue = false;
    // An entry from lights.txt hides the built-in one completely, even when its value is 0.
    if (const auto found = Lights.find(graphic); found != Lights.end()) {
        value = found->second.Value;
        isHue = found->second.IsHue;
        return true;
    }
    const std::int32_t shader = BuiltInShader(graphic);
    if (shader < 0)
        return false;
    // Built-in lights are shaders and never hues, so isHue keeps the false set above.
    value = static_cast<std::uint16_t>(shader);
    return true;
}

void LightColors::MakeDefaultShaders(std::int32_t count) {
    // BuildLightShaderFiles checks ids against this limit, so this method has to run before it
    // whenever the count changes.
    shaderLimit_ = count;
    Shaders.clear();
    for (std::int32_t id = 1; id <= count; ++id)
        Shaders[static_cast<std::uint16_t>(id)] = Shader{};
    // These replace the plain shaders made just above. Ids beyond count are left out: with a count
    // of 40 the entries 50 and 60 to 63 are not used.
    for (const DefaultShader& d : DefaultShaders)
        if (d.id <= count)
            Shaders[d.id] = Shader{d.color, 0, d.red, d.green, d.blue};
}

std::string LightColors::DefaultShadersText() {
    std::string text =
        "# FORMAT\n# ID RGB R_CURVE G_CURVE B_CURVE\n# HARD LIMIT IS 63\n#\n# DEFAULT SHADERS:\n";
    // The text is built from the current contents of Shaders, so it lists the defaults only while
    // no file has been read into the map. Shader 1 gives "# 1 00FF00 Standard A Standard".
    for (const auto& [id, shader] : Shaders) {
        text += "# " + std::to_string(id) + " " + Hex6(shader.Color) + " " +
                std::string(CurveName(shader.Red)) + " " + std::string(CurveName(shader.Green)) + " " +
                std::string(CurveName(shader.Blue)) + "\n";
    }
    return text;
}

void LightColors::BuildLightShaderFiles(bool rewrite) {
    // Taken before the loop below changes Shaders, otherwise the file's own values would be
    // written out as defaults.
    const std::string text = DefaultShadersText();
    if (rewrite) {
        const std::filesystem::path path = ClientDataTable::Folder() / "lightshaders.txt";
        try {
            ConfigurationResolver::WriteFile(path, text, false);
        } catch (const std::exception& e) {
            // A failed write is only logged; the table is still loaded afterwards.
            Log::Error("Could not write " + path.string() + ": " + e.what());
        }
    }
    const ClientDataTable table = ClientDataTable::Load("lightshaders.txt", text);
    for (const ClientDataTable::Line& line : table.Lines()) {
        if (line.tokens.size() < 2) {
            table.Skip(line, "an id and a colour expected");
            continue;
        }
        std::int64_t id = 0;
        if (!ClientDataTable::ParseInt(line.tokens[0], id)) {
            table.Skip(line, "not a shader id");
            continue;
        }
        if (id < 1 || id > shaderLimit_) {
            table.Skip(line, "shader id outside 1-" + std::to_string(shaderLimit_));
            continue;
        }
        std::uint64_t color = 0;
        if (!ClientDataTable::ParseHex(line.tokens[1], color) || color > 0xFFFFFF) {
            table.Skip(line, "not a hexadecimal colour");
            continue;
        }
        Shader shader;
        shader.Color = static_cast<std::uint32_t>(color);
        // Without curves all channels stay Standard. One or two curve tokens apply the first to
        // all three channels, and three or more use the first three in the order red, green, blue.
        // So "5 FF0000 A" gives A everywhere.
        const std::size_t curves = line.tokens.size() - 2;
        bool valid = true;
        if (curves >= 1) {
            LightShaderCurve parsed[3] = {};
            const std::size_t taken = curves >= 3 ? 3 : 1;
            // After the first bad token the && stops further parsing, and the whole line is then
            // skipped.
            for (std::size_t i = 0; i < taken; ++i)
                valid = valid && ParseCurve(line.tokens[2 + i], parsed[i]);
            if (taken == 1)
                parsed[1] = parsed[2] = parsed[0];
            shader.Red = parsed[0];
            shader.Green = parsed[1];
            shader.Blue = parsed[2];
        }
        if (!valid) {
            table.Skip(line, "curve number outside 0-5");
            continue;
        }
        // Reached only by valid lines, so a skipped line keeps the shader that was there. For a
        // repeated id the last valid line wins.
        Shaders[static_cast<std::uint16_t>(id)] = shader;
    }
}

void LightColors::CreateLightTextures(std::span<std::uint32_t> pixels, std::int32_t count) {
    // The order matters: defaults first, then the file's changes over them, then the pixels from
    // the merged map.
    MakeDefaultShaders(count);
    BuildLightShaderFiles(false);
    for (const auto& [id, shader] : Shaders) {
        // Row 0 belongs to id 1, so id 2 starts at pixel 32 and 63 shaders need 2016 pixels. A row
        // that does not fit completely is not written.
        const std::size_t start = std::size_t(id - 1) * Steps;
        if (id < 1 || start + Steps > pixels.size())
            continue;
        const std::uint32_t red = (shader.Color >> 16) & 0xFF;
        const std::uint32_t green = (shader.Color >> 8) & 0xFF;
        const std::uint32_t blue = shader.Color & 0xFF;
        for (std::int32_t i = 0; i < Steps; ++i) {
            // Multiplying before dividing keeps the fraction: 255 at curve value 16 gives 4080 /
            // 31 = 131. Dividing first would give 0 for every curve value below 31.
            const std::uint32_t r = red * CurveStep(shader.Red, i) / 31;
            const std::uint32_t g = green * CurveStep(shader.Green, i) / 31;
            const std::uint32_t b = blue * CurveStep(shader.Blue, i) / 31;
            // Color holds red in its highest byte and the pixel holds it in the lowest, so the
            // channels are put together anew. 0xFF7F00 at full brightness becomes 0xFF007FFF.
            pixels[start + std::size_t(i)] = r | g << 8 | b << 16 | 0xFF000000u;
        }
    }
}

void LightColors::LoadLights() {
    // Lights is not emptied first: entries from the file are added to those present or replace
    // them.
    const ClientDataTable table = ClientDataTable::Load("lights.txt", LightsText);
    for (const ClientDataTable::Line& line : table.Lines()) {
        if (line.tokens.size() < 2) {
            table.Skip(line, "a graphic and a light expected");
            continue;
        }
        const std::u16string& item = line.tokens[0];
        std::int64_t graphic = 0;
        std::uint64_t hex = 0;
        // Only a lower-case 0x selects hexadecimal. "0xE31" and the decimal "3633" name the same
        // graphic.
        if (item.starts_with(u"0x")) {
            if (!ClientDataTable::ParseHex(item, hex) || hex > 0xFFFF) {
                table.Skip(line, "not a graphic");
                continue;
            }
            graphic = std::int64_t(hex);
        } else if (!ClientDataTable::ParseInt(item, graphic) || graphic < 0 || graphic > 0xFFFF) {
            table.Skip(line, "not a graphic");
            continue;
        }
        const std::u16string_view value = line.tokens[1];
        LightEntry entry;
        if (value.starts_with(u'H')) {
            entry.IsHue = true;
            // Hues are written counting from 1 and stored from 0, so H1234 is stored as 1233. H0
            // or an unreadable number wraps to 0xFFFF.
            entry.Value = static_cast<std::uint16_t>(DecimalOrZero(value.substr(1)) - 1);
        } else {
            // An unreadable shader number does not skip the line; the entry is stored with value 0
            // and hides the built-in light.
            entry.Value = DecimalOrZero(value);
        }
        // When a graphic is listed twice, the later line stays.
        Lights[static_cast<std::uint16_t>(graphic)] = entry;
    }
}
