// VesmarSnapshotShader: the snapshot run's program file.
#include "snapshot/VesmarSnapshotShader.h"

#include <stdexcept>
#include <string>

#include "snapshot/VesmarSnapshotText.h"

namespace {

using Text = VesmarSnapshotText;

// Reads a program file line by line into an EffectSource. Parse keeps a pointer to the program
// text that is open, and a line that is no directive is appended there. A technique is checked for
// both programs when the next one begins, and the last one after the loop, so a bad file ends in
// std::runtime_error and never in a half-filled source.
void Check(const Platform::EffectSource::Technique& technique) {
    if (technique.vertexShader.empty() || technique.fragmentShader.empty())
        throw std::runtime_error("shader file: technique " + technique.name + " lacks a program");
}

} // namespace

Platform::EffectSource VesmarSnapshotShader::Parse(std::string_view text) {
    Platform::EffectSource source;
    std::string* section = nullptr;
    const std::vector<std::string_view> lines = Text::Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view trimmed = Text::Trim(line);
        // The end of the last line is not an empty line of its own.
        if (i + 1 == lines.size() && line.empty())
            break;
        if (trimmed.starts_with("@technique")) {
            if (!source.techniques.empty())
                Check(source.techniques.back());
            const std::string_view name = Text::Trim(trimmed.substr(10));
            if (name.empty())
                throw std::runtime_error("shader file: a technique without a name");
            source.techniques.push_back({std::string(name), {}, {}});
            // The pointer aims into an element of techniques, which push_back may have moved.
            // Clearing it also makes the new technique open its own program before it takes source
            // lines.
            section = nullptr;
        } else if (trimmed == "@vertex" || trimmed == "@fragment") {
            if (source.techniques.empty())
                throw std::runtime_error("shader file: a program before the first technique");
            auto& technique = source.techniques.back();
            section = trimmed == "@vertex" ? &technique.vertexShader : &technique.fragmentShader;
        } else if (trimmed.starts_with("@sampler")) {
            const std::vector<std::string_view> fields = Text::Entries(trimmed.substr(8), ' ');
            const std::optional<int32_t> slot = fields.size() == 2 ? Text::Int(fields[1]) : std::nullopt;
            if (!slot || *slot < 0 || *slot > 15)
                throw std::runtime_error("shader file: bad sampler line");
            // The open section stays open, so a sampler line between two source lines does not end
            // the program.
            source.samplers.emplace_back(std::string(fields[0]), *slot);
        } else if (section) {
            // The untrimmed line goes in, which keeps its indentation, and the newline that Split
            // took away is put back.
            section->append(line);
            section->push_back('\n');
        } else if (!trimmed.empty()) {
            throw std::runtime_error("shader file: a line outside any program");
        }
    }
    if (source.techniques.empty())
        throw std::runtime_error("shader file: no technique");
    Check(source.techniques.back());
    return source;
}
