// BasicEOEffect: the GLSL of the six techniques, and the lookup of parameters and techniques by name.
#include "render/BasicEOEffect.h"

#include <stdexcept>
#include <string>

#include "platform/GraphicsDevice.h"

namespace {

// Holds the replacement programs for the whole process; SetOverride writes them and the
// constructor reads them, with an empty optional meaning the built-in ones. As a function-local
// static it is constructed on the first call, so it is ready even when that call comes from
// another file's static initialisation.
std::optional<Platform::EffectSource>& Override() {
    static std::optional<Platform::EffectSource> source;
    return source;
}

// Inputs at the platform's locations: Position0, Normal0, TextureCoordinate0 and 1 (the hue vector).
constexpr const char* VertexInputs = R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 4) in vec3 TexCoord;
layout(location = 5) in vec3 Hue;
uniform mat4 MatrixTransform;
uniform mat4 WorldMatrix;
uniform vec2 Viewport;

// The clip position moves by -0.5 / width and +0.5 / height: the art is laid out for pixel
// centres on whole coordinates.
vec4 ClipPosition() {
    vec4 p = MatrixTransform * (WorldMatrix * vec4(Position, 1.0));
    p.x -= 0.5 / Viewport.x;
    p.y += 0.5 / Viewport.y;
    return p;
}
)";

// Hue index and mode are whole numbers that the stages compare and truncate, so they are not
// interpolated; the alpha is (the ground patches fade their corners).
constexpr const char* SpriteVertex = R"(
out vec3 vTexCoord;
out vec3 vNormal;
flat out vec2 vHue;
out float vAlpha;
out vec2 vClip;
void main() {
    vec4 p = ClipPosition();
    gl_Position = p;
    vClip = p.xy;
    vTexCoord = TexCoord;
    vNormal = Normal;
    vHue = Hue.xy;
    vAlpha = Hue.z;
}
)";

// Fragment side of SpriteVertex. Names, types and the `flat` on vHue have to match its outputs or
// the program does not link. The #version directive must come first in a shader, so this part
// leads each Join that uses it.
constexpr const char* SpriteInputs = R"(#version 330 core
in vec3 vTexCoord;
in vec3 vNormal;
flat in vec2 vHue;
in float vAlpha;
in vec2 vClip;
out vec4 FragColor;
uniform vec2 Viewport;
)";

// Hue lookups, the land light factor and the circle of transparency.
constexpr const char* HueFunctions = R"(
uniform sampler2D HueSampler0;
uniform sampler2D HueSampler1;
uniform float Brightlight;
uniform float CircleOfTransparencyRadius;

// Colour of hue index h picked by a channel value k: one of the hue's 32 texels.
vec3 HueColor(float h, float k) {
    float base = fract(h / 16.0);
    float row = mod(h, 16384.0) / 16383.0;
    float u = clamp(base + k / 16.0, base + 1.0 / 1024.0, base + 0.0615234);
    return texture(HueSampler0, vec2(u, row)).rgb;
}

float LightFactor(vec3 normal) {
    vec3 n = normalize(normal);
    float d = 0.707107 * (n.y + n.z);
    float s = max(d, 0.0) * 0.5;
    return 0.853553 + Brightlight * (s - 0.353553);
}

float Circle(float z, float w) {
    if (z > 1.0 && CircleOfTransparencyRadius > 0.0) {
        float t = length(vClip * 0.5 * Viewport) / CircleOfTransparencyRadius;
        if (t < 0.85) {
            discard;
        }
        if (t < 1.0) {
            float f = (t - 0.85) / 0.15;
            w *= f * f * f;
            if (w < 0.02) {
                discard;
            }
        }
    }
    return w;
}
)";

// vAlpha carries two things: up to 1 it is the alpha, above 1 the alpha is vAlpha - 1 and Circle
// may cut the pixel. So 1.5 draws at half strength inside the circle's rules, and 2.0 is opaque
// with the circle. Hue y is the mode; adding 20 keeps the mode but gives hue 0 to texels with red
// below 0.02, so 21 is mode 1 with that exception. Mode 7 replaces the weight, so there the alpha
// only decides whether the pixel is drawn at all. Colour and alpha are both scaled by the weight.
constexpr const char* HueMain = R"(
uniform sampler2D DrawSampler;
void main() {
    vec4 c = texture(DrawSampler, vTexCoord.xy);
    if (c.a == 0.0) {
        discard;
    }
    float z = vAlpha;
    float a = z <= 1.0 ? z : z - 1.0;
    if (a == 0.0) {
        discard;
    }
    int m = int(vHue.y);
    float h = vHue.x;
    if (m >= 20) {
        m -= 20;
        if (c.r < 0.02) {
            h = 0.0;
        }
    }
    vec3 rgb = c.rgb;
    float w = a;
    if (m == 1) {
        rgb = HueColor(h, c.r);
    } else if (m == 2) {
        if (c.r == c.g && c.g == c.b) {
            rgb = HueColor(h, c.r);
        }
    } else if (m == 3) {
        if (any(greaterThan(c.rgb, vec3(0.04)))) {
            rgb = HueColor(h, 1.0);
        }
    } else if (m == 4) {
        rgb = HueColor(h, 1.0);
    } else if (m == 5) {
        rgb = c.rgb * LightFactor(vNormal);
    } else if (m == 6) {
        rgb = HueColor(h, c.r) * LightFactor(vNormal);
    } else if (m == 7) {
        rgb = vec3(0.7, 0.74, 0.82);
        w = max(1.0 - 1.5 * c.r, 0.0);
    } else if (m == 8) {
        rgb = vec3(0.0);
    } else if (m == 9) {
        rgb = texture(HueSampler1, vec2(c.r, (vHue.x - 1.5) / 63.0)).rgb;
    } else if (m == 10) {
        rgb = HueColor(h, c.g);
    }
    w = Circle(z, w);
    FragColor = vec4(rgb, c.a) * w;
}
)";

// Scales all four channels of the texel by vAlpha. It does not split values above 1 as HueMain
// does: 1.5 brightens the texel here instead of meaning half alpha with the circle. The hue and
// the normal are ignored.
constexpr const char* ShadeMain = R"(
uniform sampler2D DrawSampler;
void main() {
    vec4 c = texture(DrawSampler, vTexCoord.xy);
    if (c.a == 0.0) {
        discard;
    }
    FragColor = c * vAlpha;
}
)";

// Comes before either sky main, which rely on its samplers and SkyScene. Light with a luma of
// 0.625 or more leaves the scene's colours alone. A luma of 0.25 gives 1 - 1.6 * 0.25 = 0.6, and
// with SkyDesaturation 0.5 the scene moves 0.3 of the way to grey.
constexpr const char* SkyFunctions = R"(
uniform sampler2D DrawSampler;
uniform sampler2D LightSampler;
uniform float SkyDesaturation;
const vec3 Luma = vec3(0.299, 0.587, 0.114);

// The scene, greyed where the light is dark.
vec3 SkyScene(vec3 scene, vec3 light) {
    float k = clamp(1.0 - 1.6 * dot(light, Luma), 0.0, 1.0) * SkyDesaturation;
    return mix(scene, vec3(dot(scene, Luma)), k);
}
)";

// Scene and light are sampled at the same coordinate, so both textures have to cover the same
// area. The result has alpha 1 whatever the inputs hold; the light's own alpha matters only in
// SkyFogMain, where it scales the fog.
constexpr const char* SkyMain = R"(
void main() {
    vec3 scene = texture(DrawSampler, vTexCoord.xy).rgb;
    vec4 light = texture(LightSampler, vTexCoord.xy);
    FragColor = vec4(light.rgb * SkyScene(scene, light.rgb), 1.0);
}
)";

// Value noise over a hashed lattice that repeats every `period` cells.
constexpr const char* SkyFogMain = R"(
uniform float SkyFog;
uniform float SkyFogClear;
uniform vec4 SkyFogPlace;
uniform vec4 SkyFogDrift;

float Lattice(vec2 cell, float period) {
    uvec2 q = uvec2(mod(cell, period));
    uint n = q.x * 0x27d4eb2du ^ q.y * 0x165667b1u;
    n ^= n >> 15;
    n *= 0x2c1b3c6du;
    n ^= n >> 12;
    n *= 0x297a2d39u;
    n ^= n >> 15;
    return float(n) * (1.0 / 4294967295.0);
}

float Noise(vec2 p, float period) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = Lattice(i, period);
    float b = Lattice(i + vec2(1.0, 0.0), period);
    float c = Lattice(i + vec2(0.0, 1.0), period);
    float d = Lattice(i + vec2(1.0, 1.0), period);
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

void main() {
    vec2 uv = vTexCoord.xy;
    vec3 scene = texture(DrawSampler, uv).rgb;
    vec4 light = texture(LightSampler, uv);
    vec3 colour = SkyScene(scene, light.rgb);
    vec2 p = uv * SkyFogPlace.xy + SkyFogPlace.zw;
    float n1 = Noise(p + SkyFogDrift.xy, 64.0);
    float n2 = Noise(2.0 * p + SkyFogDrift.zw, 128.0);
    float f = clamp((0.62 * n1 + 0.38 * n2 - 0.34) * 2.17391, 0.0, 1.0);
    f = f * f * (3.0 - 2.0 * f);
    float e = clamp((2.0 * distance(uv, vec2(0.5)) - (0.25 * SkyFogClear + 0.1)) / 0.85, 0.0, 1.0);
    e = e * e * (3.0 - 2.0 * e);
    float c1 = 0.4 * (1.0 - SkyFogClear);
    float c2 = 1.0 - c1;
    float fog = clamp(f * SkyFog * light.a * 0.32 * (c1 + c2 * e), 0.0, 1.0);
    colour = mix(colour, vec3(0.8, 0.84, 0.9), fog);
    FragColor = vec4(light.rgb * colour, 1.0);
}
)";

// Tree sway: every pixel's column is rebuilt from the normal and shifted by the wave.
constexpr const char* SwayMain = R"(
uniform sampler2D DrawSampler;
uniform float SwayTime;
uniform vec2 SwayTexel;

vec4 Column(ivec2 texel, int column, int width) {
    if (column < 0 || column >= width) {
        return vec4(0.0);
    }
    return texelFetch(DrawSampler, texel + ivec2(column, 0), 0);
}

void main() {
    float width = floor(vTexCoord.z);
    float fraction = vTexCoord.z - width;
    float phase = floor(fraction * 64.0);
    float strength = fraction * 64.0 - phase;
    float hgt = clamp(vNormal.y, 0.0, 150.0);
    float ramp = clamp((hgt - 28.0) / 67.0, 0.0, 1.0);
    ramp = ramp * ramp * (3.0 - 2.0 * ramp);
    float textureHeight = 1.0 / SwayTexel.y;
    float row = vTexCoord.y * textureHeight;
    float col = floor(vNormal.x);
    float a1 = 0.166897 * phase + 6.97041 * SwayTime - 0.47 * row + 0.13 * col;
    float a2 = 0.0981748 * phase + 4.12334 * SwayTime + 0.21 * row + 0.05 * col;
    float offset = (0.6 * sin(a2) + 0.4 * sin(a1)) * (0.3 + 0.95 * strength) * ramp +
                   hgt * hgt * vNormal.z / 14400.0;
    offset = clamp(offset, -7.0, 7.0);

    // Sampled at column col + 0.5 - offset, between the two nearest texel centres.
    float x = col - offset;
    float k = floor(x);
    float t = x - k;
    ivec2 size = textureSize(DrawSampler, 0);
    ivec2 origin = ivec2(int(floor(vTexCoord.x / SwayTexel.x + 0.5)),
                         clamp(int(floor(row)), 0, size.y - 1));
    int w = int(width);
    vec4 c = mix(Column(origin, int(k), w), Column(origin, int(k) + 1, w), t);
    if (c.a < 0.004) {
        discard;
    }
    float z = vAlpha;
    float a = z <= 1.0 ? z : z - 1.0;
    if (a == 0.0) {
        discard;
    }
    int m = int(vHue.y);
    vec3 rgb = c.rgb;
    vec3 straight = c.rgb / c.a;
    if (m == 1 || (m == 2 && straight.r == straight.g && straight.g == straight.b)) {
        rgb = HueColor(vHue.x, straight.r) * c.a;
    }
    float weight = Circle(z, a);
    FragColor = vec4(rgb, c.a) * weight;
}
)";

// Water: the pass packs its per-tile values into the hue x, the texture z and the normal.
constexpr const char* WaterVertex = R"(
out vec2 vTexCoord;
out vec2 vWater;
out float vDepth;
out float vAlpha;
flat out float vFlow;
flat out float vValue;
flat out float vFlags;
flat out vec4 vShore;
flat out vec4 vStill;
void main() {
    gl_Position = ClipPosition();
    uint x = uint(Hue.x + 0.5);
    uint z = uint(TexCoord.z + 0.5);
    vValue = float(x & 511u);
    vStill = vec4(float((x >> 9) & 7u), float((x >> 12) & 7u), float((x >> 15) & 7u),
                  float((x >> 18) & 7u)) / 7.0;
    vFlags = float(2u * ((x >> 22) & 1u) + ((x >> 21) & 1u));
    vShore = vec4(float(z & 63u), float((z >> 6) & 63u), float((z >> 12) & 63u), float(x & 63u)) / 10.5 -
             1.0;
    vTexCoord = TexCoord.xy;
    vDepth = Hue.y;
    vAlpha = Hue.z;
    vWater = Normal.xy;
    vFlow = Normal.z;
}
)";

// The look: three travelling waves in the world's repeating 64-tile pattern, stronger with the
// wind and damped in still water; depth darkens from the shore out; foam lines run towards
// the shore; the edge fades out a little inland so that water meets the land art softly.
constexpr const char* WaterMain = R"(#version 330 core
in vec2 vTexCoord;
in vec2 vWater;
in float vDepth;
in float vAlpha;
flat in float vFlow;
flat in float vValue;
flat in float vFlags;
flat in vec4 vShore;
flat in vec4 vStill;
out vec4 FragColor;
uniform sampler2D DrawSampler;
uniform float WaterTime;
uniform float WaterWind;
uniform float WaterWander;
uniform vec2 SwayTexel;

const vec3 Foam = vec3(0.92, 0.95, 0.97);

float Corners(vec4 v, vec2 q) {
    return mix(mix(v.x, v.y, q.x), mix(v.z, v.w, q.x), q.y);
}

float Wave(vec2 p, float t) {
    return 0.5 * sin(dot(p, vec2(1.7, 0.9)) * 2.0 - t * 1.9) +
           0.3 * sin(dot(p, vec2(-0.8, 1.9)) * 2.6 - t * 2.3 + 1.3) +
           0.2 * sin(dot(p, vec2(2.9, -1.3)) * 3.1 - t * 3.1 + 2.1);
}

vec4 Mark(float t, float wind) {
    // Ring coordinates: the ring of radius 1 round the swimmer, the wake behind its heading.
    float r = length(vWater);
    vec2 heading = (vShore.xy + 1.0) / 3.0 - 1.0;
    float motion = (vShore.z + 1.0) / 6.0;
    float wet = (vShore.w + 1.0) / 6.0;
    float ph = fract(t * 0.6 + vFlow / 64.0);
    float radius = 0.35 + 0.65 * ph;
    float ring = exp(-pow((r - radius) * 8.0, 2.0)) * (1.0 - ph);
    float behind = -dot(vWater, heading);
    float side = abs(vWater.x * heading.y - vWater.y * heading.x);
    float wake = motion * clamp(behind, 0.0, 1.0) * exp(-side * side * 5.0) *
                 (0.6 + 0.4 * sin(behind * 11.0 - t * 6.0));
    float a = clamp(wet * (0.8 * ring + 0.6 * wake) * (1.0 - smoothstep(1.5, 1.9, r)), 0.0, 1.0) *
              (0.45 + 0.2 * wind) * vAlpha;
    return vec4(Foam * a, a);
}

void main() {
    float t = WaterTime;
    float wind = clamp(WaterWind, 0.0, 1.0);
    int kind = (int(vValue) >> 6) & 7;
    if (kind == 3) {
        FragColor = Mark(t, wind);
        return;
    }
    vec2 q = clamp(vWater, 0.0, 1.0);
    vec2 p = vec2(mod(vFlow, 64.0), floor(vFlow / 64.0)) + vWater;
    if (WaterWander > 0.0) {
        float s = WaterWander / 7.0;
        p += s * 0.35 * vec2(sin(p.y * 0.9 + t * 0.31), cos(p.x * 0.8 - t * 0.27));
    }
    float wave = Wave(p, t);
    if (kind == 7) {
        float foam = Corners((vShore + 1.0) / 6.0, q);
        float grain = 0.5 + 0.5 * sin(p.x * 7.0 + t * 2.0) * sin(p.y * 6.3 - t * 1.7);
        float a = smoothstep(0.1, 0.9, foam * (0.6 + 0.6 * grain)) * 0.8 * vAlpha;
        FragColor = vec4(Foam * a, a);
        return;
    }
    float shore = Corners(vShore, q);
    float still = Corners(vStill, q);
    float amplitude = (0.25 + 0.75 * wind) * (1.0 - 0.85 * still);

    vec2 uv = vTexCoord;
    bool ownArt = (int(vFlags) & 1) != 0;
    if (ownArt) {
        uv += SwayTexel * vec2(2.0, 5.0) * wave * amplitude * 0.5;
    }
    vec4 c = texture(DrawSampler, uv);
    if (c.a == 0.0) {
        discard;
    }
    vec3 colour = c.rgb / c.a;
    float deep = clamp(shore / 4.0, 0.0, 1.0);
    colour *= mix(1.08, 0.74, deep);
    colour = mix(colour, vec3(0.04, 0.15, 0.25), deep * 0.25);
    if ((int(vFlags) & 2) != 0) {
        colour *= 0.8;
    }
    colour *= 1.0 + 0.1 * amplitude * wave;
    colour += vec3(0.9, 0.95, 1.0) * pow(max(wave, 0.0), 6.0) * 0.35 * amplitude;

    float near = 1.0 - smoothstep(0.0, 0.9, shore);
    float band = 0.5 + 0.5 * sin(shore * 10.0 - t * 1.6 + wave * 1.5);
    float foam = near * smoothstep(0.55, 0.95, band) * (0.45 + 0.4 * wind) * (1.0 - 0.6 * still);
    colour = mix(colour, Foam, foam);

    float a = c.a * vAlpha * smoothstep(-0.55, -0.1, shore);
    if (vDepth < 99.5) {
        // Corner depths of a bank: shallow water lets the bed show, dry corners fade out.
        float depth = clamp(vDepth, -60.0, 60.0);
        a *= smoothstep(0.0, 4.0, depth);
        colour = mix(colour * 1.1, colour, clamp(depth / 20.0, 0.0, 1.0));
    }
    if (a <= 0.0) {
        discard;
    }
    FragColor = vec4(clamp(colour, 0.0, 1.0) * a, a);
}
)";

// Concatenates the parts in the order given. GLSL needs declarations before their use, so the
// order is the caller's responsibility: inputs, then shared functions, then main.
std::string Join(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) {
        s += p;
    }
    return s;
}

} // namespace

// Builds a fresh copy on each call, so a caller may alter the result without changing what later
// effects are built from.
Platform::EffectSource BasicEOEffect::BuiltInSource() {
    Platform::EffectSource source;
    // One vertex stage serves five techniques, so a change to its outputs has to suit each
    // fragment stage that starts with SpriteInputs.
    const std::string sprite = Join({VertexInputs, SpriteVertex});
    // Each entry is a name, a vertex source and a fragment source. The constructor finds
    // techniques by these exact names: a misspelt optional one just stays null, a misspelt
    // HueTechnique throws. WaterMain goes in without Join because it has its own #version line and
    // inputs.
    source.techniques = {
        {"HueTechnique", sprite, Join({SpriteInputs, HueFunctions, HueMain})},
        {"ShadeTechnique", sprite, Join({SpriteInputs, ShadeMain})},
        {"SkyTechnique", sprite, Join({SpriteInputs, SkyFunctions, SkyMain})},
        {"SkyFogTechnique", sprite, Join({SpriteInputs, SkyFunctions, SkyFogMain})},
        {"SwayTechnique", sprite, Join({SpriteInputs, HueFunctions, SwayMain})},
        {"WaterTechnique", Join({VertexInputs, WaterVertex}), WaterMain},
    };
    // Slots must agree with where the textures are bound. HueColor reads slot 1 as 16 hues of 32
    // texels per row: hue 35 starts at column 96 of row 2, and its clamp stops at half a texel
    // from either end so that filtering cannot reach the neighbouring hue. In slot 2, mode 9 takes
    // hue x 2 as the centre of row 0 and 64 as that of row 62.
    source.samplers = {{"DrawSampler", 0}, {"HueSampler0", 1}, {"HueSampler1", 2}, {"LightSampler", 3}};
    return source;
}

// Effects that already exist keep their programs. Passing an empty optional clears the
// replacement.
void BasicEOEffect::SetOverride(std::optional<Platform::EffectSource> source) {
    Override() = std::move(source);
}

BasicEOEffect::BasicEOEffect(Platform::GraphicsDevice& device) {
    const std::optional<Platform::EffectSource>& replacement = Override();
    // The conditional yields a copy of the replacement, so the stored one stays intact for the
    // next construction.
    effect_ = std::make_unique<Platform::Effect>(device, replacement ? *replacement : BuiltInSource());
    Platform::Effect& e = *effect_;
    // Parameters are looked up once and kept as plain pointers that this class does not free.
    // Apart from HueTechnique nothing is checked here, so users test for null or ask the get_Has
    // methods first.
    matrixTransform_ = e.Parameter("MatrixTransform");
    worldMatrix_ = e.Parameter("WorldMatrix");
    // ClipPosition divides by both components in every built-in technique, so neither may be 0
    // when drawing. Circle also uses it to turn clip positions into pixels from the centre.
    viewport_ = e.Parameter("Viewport");
    // Scales only the departure from flat ground: the normal (0, 0, 1) gives s = 0.353553, so flat
    // land keeps the factor 0.853553 at any setting.
    brightlight_ = e.Parameter("Brightlight");
    // In pixels; 0 switches the circle off. With radius 100, pixels nearer than 85 to the centre
    // are discarded, and at 92.5 the weight is 0.5 cubed, 0.125 of the normal one.
    circleRadius_ = e.Parameter("CircleOfTransparencyRadius");
    waterTime_ = e.Parameter("WaterTime");
    // Clamped to 0..1 in the shader. Wind 0 still leaves an amplitude of 0.25, while fully still
    // water at wind 1 drops to 0.15.
    waterWind_ = e.Parameter("WaterWind");
    // Optional, and so not part of get_HasWater. At 7 the wave pattern is displaced by up to 0.35
    // of a tile on each axis; at 0 the step is skipped.
    waterWander_ = e.Parameter("WaterWander");
    swayTime_ = e.Parameter("SwayTime");
    // One over the width and height of the bound texture: SwayMain recovers the height from it.
    // The water program uses it too, to shift its own art by texels, so it must be set for both.
    swayTexel_ = e.Parameter("SwayTexel");
    skyDesaturation_ = e.Parameter("SkyDesaturation");
    // Fog strength. With this and the light's alpha at 1, the blend towards the fog colour peaks
    // at 0.32.
    skyFog_ = e.Parameter("SkyFog");
    // At 1 there is no fog within 0.175 of the centre in texture coordinates; at 0 at least 0.4 of
    // the local fog remains everywhere.
    skyFogClear_ = e.Parameter("SkyFogClear");
    // xy scales the texture coordinate and zw offsets it. The second noise layer runs at twice the
    // scale with twice the period, so both repeat after 64 units and an offset may wrap by 64
    // without a visible jump.
    skyFogPlace_ = e.Parameter("SkyFogPlace");
    // xy moves the first layer and may wrap at 64, zw moves the second and may wrap at 128.
    skyFogDrift_ = e.Parameter("SkyFogDrift");
    hueTechnique_ = e.Technique("HueTechnique");
    // HueTechnique is the fallback for every selection, so construction fails without it. The null
    // test must come before the look at its passes.
    if (hueTechnique_ == nullptr || hueTechnique_->Passes().empty()) {
        throw std::runtime_error("BasicEOEffect: the effect has no HueTechnique");
    }
    for (const auto& technique : e.Techniques()) {
        // SetCurrentTechnique takes the first pass unchecked, so a technique without passes is
        // left null and counts as absent.
        if (technique->Passes().empty()) {
            continue;
        }
        const std::string& name = technique->Name();
        if (name == "WaterTechnique") {
            // WaterVertex unpacks whole numbers from floats. The highest bit used in hue x is 22,
            // within the 24 bits a float holds exactly. Bits 6 to 8 choose the kind: 192 gives 3,
            // a ring and wake mark; 448 gives 7, foam only. A 6-bit shore value of 21 decodes to
            // 21 / 10.5 - 1 = 1.
            waterTechnique_ = technique.get();
        } else if (name == "SwayTechnique") {
            // SwayMain reads the image width and the wave from texture z: 44.5078125 means width
            // 44, and 0.5078125 * 64 = 32.5 gives phase 32 and strength 0.5. The wave is nil up to
            // height 28 and full from 95.
            swayTechnique_ = technique.get();
        } else if (name == "SkyTechnique") {
            skyTechnique_ = technique.get();
        } else if (name == "SkyFogTechnique") {
            skyFogTechnique_ = technique.get();
        } else if (name == "ShadeTechnique") {
            shadeTechnique_ = technique.get();
        }
    }
    // Runs last, once the fallback is known to have a pass, so CurrentPass can be dereferenced
    // from here on.
    SetCurrentTechnique(hueTechnique_);
}

BasicEOEffect::~BasicEOEffect() = default;

// Releases the effect but keeps the object, so IsDisposed can still be asked afterwards.
void BasicEOEffect::Dispose() {
    effect_->Dispose();
}

// The technique must belong to this effect and have at least one pass, which holds for those the
// getters return.
void BasicEOEffect::SetCurrentTechnique(Platform::EffectTechnique* technique) {
    currentTechnique_ = technique != nullptr ? technique : hueTechnique_;
    currentPass_ = &currentTechnique_->Passes()[0];
    effect_->SetCurrentTechnique(currentTechnique_);
}

// Without SkyTechnique even a fog request gives HueTechnique. If only a fog parameter such as
// SkyFogDrift is absent, UseSky(true, true) falls back to SkyTechnique.
void BasicEOEffect::UseSky(bool on, bool fog) {
    if (!on || skyTechnique_ == nullptr) {
        SetCurrentTechnique(hueTechnique_);
    } else if (fog && get_HasSkyFog()) {
        SetCurrentTechnique(skyFogTechnique_);
    } else {
        SetCurrentTechnique(skyTechnique_);
    }
}
