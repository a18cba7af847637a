// Effect: GLSL compilation, parameter discovery and technique lookup.
#include "platform/Effect.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "platform/GraphicsDevice.h"

namespace Platform {

namespace {

// Every target keeps its rows top first, so clip-space y is turned round after the
// technique's own vertex stage.
std::string WithFlip(const std::string& source) {
    std::string head;
    std::string body = source;
    const size_t version = source.find("#version");
    // GLSL wants the version directive ahead of other code, so the source is split after that line
    // and the macro goes between the halves. With no line break after the directive, the whole
    // source is the head and the body is empty.
    if (version != std::string::npos) {
        const size_t end = source.find('\n', version);
        head = source.substr(0, end == std::string::npos ? source.size() : end + 1);
        body = end == std::string::npos ? std::string() : source.substr(end + 1);
    } else {
        head = "#version 330 core\n";
    }
    if (!head.empty() && head.back() != '\n') {
        head += '\n';
    }
    // The macro renames the technique's main, and the new main calls it and then negates y, so 0.5
    // becomes -0.5. The #undef is needed, or the added main would be renamed as well.
    return head + "#define main PlatformTechniqueMain\n" + body +
           "\n#undef main\nvoid main() {\n    PlatformTechniqueMain();\n    gl_Position.y = "
           "-gl_Position.y;\n}\n";
}

// Returns a shader the caller must delete, or throws with the driver's log after deleting it; the
// technique name serves only the message.
GLuint Compile(GLenum kind, const std::string& source, const std::string& technique) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing null and is 0 when there is no log, so at least
        // one byte is kept; c_str() below then ends the text at that null.
        std::string log(size_t(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("Effect: " + technique +
                                 (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log.c_str());
    }
    return shader;
}

// Builds one program from a technique's two stages. Only the vertex stage gets the flip, and every
// failure path deletes the GL objects made so far before the exception leaves.
GLuint Link(const EffectSource::Technique& technique) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, WithFlip(technique.vertexShader), technique.name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, technique.fragmentShader, technique.name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so deleting here only hands both over to
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(size_t(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("Effect: " + technique.name + " does not link: " + log.c_str());
    }
    return program;
}

// Returns false, leaving the output untouched, for types without a parameter counterpart, such as
// a 3 x 3 matrix.
bool ParameterType(GLenum glType, EffectParameterType& type) {
    switch (glType) {
    case GL_BOOL:
        type = EffectParameterType::Bool;
        return true;
    case GL_INT:
        type = EffectParameterType::Int;
        return true;
    case GL_FLOAT:
        type = EffectParameterType::Float;
        return true;
    case GL_FLOAT_VEC2:
        type = EffectParameterType::Vector2;
        return true;
    case GL_FLOAT_VEC3:
        type = EffectParameterType::Vector3;
        return true;
    case GL_FLOAT_VEC4:
        type = EffectParameterType::Vector4;
        return true;
    case GL_FLOAT_MAT4:
        type = EffectParameterType::Matrix;
        return true;
    case GL_SAMPLER_2D:
        type = EffectParameterType::Texture;
        return true;
    default:
        return false;
    }
}

} // namespace

// Links one program with one pass per technique, then reads its active uniforms. Parameters are
// shared by name across techniques, so setting a value once serves each program that uses it.
Effect::Effect(GraphicsDevice& device, const EffectSource& source) : GraphicsResource(device) {
    if (source.techniques.empty()) {
        throw std::runtime_error("Effect: no technique");
    }
    // A constructor that throws does not get its own destructor run, so the programs already
    // linked are released in the catch block.
    try {
        for (const EffectSource::Technique& t : source.techniques) {
            auto technique = std::make_unique<EffectTechnique>(t.name);
            const GLuint program = Link(t);
            technique->passes_.emplace_back(*this, t.name, program);
            // Stored before the uniforms are read, so that a later throw finds this program among
            // the techniques to release.
            techniques_.push_back(std::move(technique));
            EffectPass& pass = techniques_.back()->passes_.back();
            // glUniform1i below writes to the program in use, so this one must be current first.
            device.UseProgram(program);

            GLint count = 0;
            glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
            for (GLint i = 0; i < count; ++i) {
                char nameBuffer[256] = {};
                GLint size = 0;
                GLenum glType = 0;
                glGetActiveUniform(program, GLuint(i), sizeof(nameBuffer), nullptr, &size, &glType,
                                   nameBuffer);
                std::string name = nameBuffer;
                EffectParameterType type{};
                // Arrays, whose size is above 1, and unmapped types are skipped with a warning and
                // get no parameter.
                if (size != 1 || !ParameterType(glType, type)) {
                    Log::Warn("Effect: uniform " + name + " of " + t.name +
                              " has a type the effect cannot set");
                    continue;
                }
                const GLint location = glGetUniformLocation(program, name.c_str());
                // A sampler missing from the source's list uses unit 0; if a name is listed twice,
                // the last entry wins.
                int slot = 0;
                for (const auto& [sampler, unit] : source.samplers) {
                    if (sampler == name) {
                        slot = unit;
                    }
                }
                EffectParameter* parameter = Parameter(name);
                if (parameter == nullptr) {
                    parameters_.push_back(std::make_unique<EffectParameter>(name, type, slot));
                    parameter = parameters_.back().get();
                } else if (parameter->Type() != type) {
                    throw std::runtime_error("Effect: uniform " + name +
                                             " has different types in the techniques");
                }
                if (type == EffectParameterType::Texture) {
                    // The sampler's unit is set once here and stays in the program; Apply then
                    // only has to bind the texture to that unit.
                    glUniform1i(location, parameter->TextureSlot());
                }
                pass.bindings_.push_back({parameter, location, 0});
            }
        }
    } catch (...) {
        Dispose();
        throw;
    }
    // The check for an empty list at the top guarantees a first technique.
    current_ = techniques_.front().get();
}

Effect::~Effect() {
    Dispose();
}

// Compares names exactly and returns null for an unknown one. The effect keeps ownership, so the
// pointer must not outlive it.
EffectParameter* Effect::Parameter(std::string_view name) {
    for (auto& p : parameters_) {
        if (p->Name() == name) {
            return p.get();
        }
    }
    return nullptr;
}

EffectTechnique* Effect::Technique(std::string_view name) {
    for (auto& t : techniques_) {
        if (t->Name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

void Effect::SetCurrentTechnique(EffectTechnique* technique) {
    // Null is ignored, so passing on the result of a failed Technique lookup keeps the current
    // technique.
    if (technique != nullptr) {
        current_ = technique;
    }
}

void Effect::ReleaseNative() {
    GraphicsDevice& device = *Device();
    for (auto& t : techniques_) {
        for (EffectPass& pass : t->passes_) {
            // The device is told before the deletion, because GL may give the freed number to a
            // later program.
            device.ForgetProgram(pass.program_);
            glDeleteProgram(pass.program_);
            // GL ignores deletion of program 0, so a second pass over these techniques would
            // delete nothing twice.
            pass.program_ = 0;
        }
    }
}

// Keeps the effect's address, so the effect must stay in place for as long as the pass is used.
EffectPass::EffectPass(Effect& effect, std::string name, unsigned program)
    : effect_(&effect), name_(std::move(name)), program_(program) {}

// Makes the program current, binds the textures that are set and uploads only the values changed
// since this pass last sent them. Call it after setting parameters, as later changes wait for the
// next Apply.
void EffectPass::Apply() {
    GraphicsDevice& device = effect_->LiveDevice();
    device.UseProgram(program_);
    for (Binding& b : bindings_) {
        EffectParameter& p = *b.parameter;
        if (p.Type() == EffectParameterType::Texture) {
            // Texture units belong to the context, not the program, so textures are bound on every
            // Apply; a null one leaves its unit as it is.
            if (p.GetValueTexture() != nullptr) {
                device.SetTexture(p.TextureSlot(), p.GetValueTexture());
            }
            continue;
        }
        // A program keeps its uniform values, so an unchanged version needs no upload. Each
        // binding has its own record: after a change, applying one technique does not mark the
        // value as sent for another.
        if (p.Version() == b.uploadedVersion) {
            continue;
        }
        const float* v = p.Values().data();
        switch (p.Type()) {
        case EffectParameterType::Bool:
        case EffectParameterType::Int:
            glUniform1i(b.location, p.GetValueInt());
            break;
        case EffectParameterType::Float:
            glUniform1f(b.location, v[0]);
            break;
        case EffectParameterType::Vector2:
            glUniform2fv(b.location, 1, v);
            break;
        case EffectParameterType::Vector3:
            glUniform3fv(b.location, 1, v);
            break;
        case EffectParameterType::Vector4:
            glUniform4fv(b.location, 1, v);
            break;
        // Row order as stored: GLSL's `M * v` then equals the row-vector product v x M.
        case EffectParameterType::Matrix:
            glUniformMatrix4fv(b.location, 1, GL_FALSE, v);
            break;
        // Textures were handled above and never get here; the case only completes the switch.
        case EffectParameterType::Texture:
            break;
        }
        b.uploadedVersion = p.Version();
    }
}

} // namespace Platform
