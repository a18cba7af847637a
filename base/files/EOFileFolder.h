// What a data-file loader reads of its game folder: the paths, the client version, the kind of
// installation, and the loaders whose tables another one draws from (hues, verdata, clilocs,
// skills). The file manager fills it, so that loaders never include the manager.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

class ClilocLoader;
class HuesLoader;
class SkillsLoader;
class VerdataLoader;

class EOFileFolder {
public:
    virtual ~EOFileFolder() = default;

    virtual std::int32_t get_Version() const = 0;
    // The game folder exactly as configured.
    virtual const std::filesystem::path& get_BasePath() const = 0;
    // A packed installation (EOP containers) rather than MUL files.
    virtual bool get_IsEOPInstallation() const = 0;
    // The path of a data file; never fails, the path need not exist.
    virtual std::filesystem::path GetEOFilePath(std::string_view fileName) const = 0;

    // Sibling loaders; null while the folder has none of that family.
    virtual HuesLoader* get_Hues() const = 0;
    virtual VerdataLoader* get_Verdata() const = 0;
    virtual ClilocLoader* get_Clilocs() const = 0;
    virtual SkillsLoader* get_Skills() const = 0;

protected:
    EOFileFolder() = default;
    EOFileFolder(const EOFileFolder&) = default;
    EOFileFolder& operator=(const EOFileFolder&) = default;
};
