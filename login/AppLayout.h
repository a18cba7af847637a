// Where the running application bundle lies, and the bundle copies that an update uses.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace VesmarInstall {

struct AppLayout {
    // The folder that holds the bundle.
    std::filesystem::path Dir;
    // The bundle folder, Dir joined with a name ending ".app".
    std::filesystem::path Bundle;

    // The manifest's paths of bundle files begin with this name, whatever the
    // installed bundle is called.
    static constexpr std::string_view ManifestPrefix = "Vesmar Shard.app/";

    // Where a manifest path of the bundle ends up; nothing for a path that
    // is not part of the application.
    std::optional<std::filesystem::path> Map(std::string_view path) const;

    std::string ToString() const;
    friend bool operator==(const AppLayout&, const AppLayout&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AppLayout& layout) {
        return out << layout.ToString();
    }
};

// Dir + "/." + bundle name + ".update": the copy that an update is staged into.
std::filesystem::path StagedBundle(const AppLayout& layout);
// Dir + "/." + bundle name + ".old": the bundle that an update replaced.
std::filesystem::path OldBundle(const AppLayout& layout);

} // namespace VesmarInstall
