// Owns the current character's profile and the global profile, and their files.
//
// Layout under the root: globalprofile.json, default.json and one folder per
// <account>/<server>/<character> holding profile.json.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "config/GlobalProfile.h"
#include "config/Profile.h"

class ProfileManager {
public:
    // A profile without its names, or a name that cannot name a folder.
    class InvalidProfile : public std::runtime_error {
    public:
        InvalidProfile() : std::runtime_error("Invalid profile data") {}
    };

    // The character in the world; none before the first load and after the
    // game scene unloads.
    static inline std::shared_ptr<Profile> Current;
    static inline std::shared_ptr<GlobalProfile> Global;
    // The folder of the character loaded last; kept after unload.
    static inline std::filesystem::path CharacterFolder;

    // The settings' ProfilesPath, or <program folder>/Data/Profiles when it is
    // empty; fixed for the run at first use.
    static const std::filesystem::path& RootPath();

    // Loads the global profile, then the character's profile (falling back to
    // default.json and then to built-in defaults), checks it and applies the
    // one-time product defaults. Throws InvalidProfile, before any folder is
    // made, for a missing name or one that is empty, "." or ".." once cleaned;
    // Current then stays as it was. Creates folders but writes no file.
    static void Load(const std::string& server, const std::string& account, const std::string& character);
    static std::shared_ptr<Profile> NewFromDefault();
    static void ValidateFields(Profile& profile);
    static void ApplyVesmarDefaults(Profile& profile);
    // Writes <folder>/<fileName>, then globalprofile.json while a global
    // profile is loaded. Failures are logged; the caller goes on.
    static void Save(const Profile& profile, const std::filesystem::path& folder,
                     const std::string& fileName);
    // The same, but a failed write of the profile throws (the old file stays as it was).
    static void SaveOrThrow(const Profile& profile, const std::filesystem::path& folder,
                            const std::string& fileName);
    static void SetProfileAsDefault(const Profile& profile);

    // A folder name from a login name: NUL characters and "/" removed.
    static std::string CleanName(const std::string& name);

    // Forgets the root, both records and the character folder (tests only).
    static void ResetForTests();
};

// The character's profile; none outside the world.
inline Profile* CurrentProfile() {
    return ProfileManager::Current.get();
}

// Without a character profile the caller runs on the defaults.
inline const Profile& CurrentProfileOrDefaults() {
    static const Profile defaults;
    return ProfileManager::Current ? *ProfileManager::Current : defaults;
}
