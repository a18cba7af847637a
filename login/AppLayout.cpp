// Where the running application bundle lies, and the bundle copies that an update uses.
#include "login/AppLayout.h"

namespace VesmarInstall {

std::optional<std::filesystem::path> AppLayout::Map(std::string_view path) const {
    if (!path.starts_with(ManifestPrefix))
        return std::nullopt;
    return Bundle / path.substr(ManifestPrefix.size());
}

std::string AppLayout::ToString() const {
    return "AppLayout { Dir = " + Dir.string() + ", Bundle = " + Bundle.string() + " }";
}

std::filesystem::path StagedBundle(const AppLayout& layout) {
    return layout.Dir / ("." + layout.Bundle.filename().string() + ".update");
}

std::filesystem::path OldBundle(const AppLayout& layout) {
    return layout.Dir / ("." + layout.Bundle.filename().string() + ".old");
}

} // namespace VesmarInstall
