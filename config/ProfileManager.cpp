// Owns the current character's profile and the global profile, and their files.
#include "config/ProfileManager.h"

#include <algorithm>
#include <optional>

#include "config/CRVEnviroment.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/Settings.h"
#include "core/FileSystemHelper.h"
#include "base/text/StringHelper.h"
#include "core/Utf.h"

namespace {

std::optional<std::filesystem::path>& Root() {
    // Built on first use, so it does not depend on the initialisation order of other globals. The
    // optional lets ResetForTests return it to the unset state.
    static std::optional<std::filesystem::path> root;
    return root;
}

// Used only to test for blank text: a path of three spaces counts as unset, but any other path is
// used untrimmed.
bool IsEmptyOrWhiteSpace(const std::string& text) {
    return StringHelper::TrimWhiteSpace(Utf::ToUtf16(text)).empty();
}

// A cleaned name that stays inside its parent folder.
bool IsUsableFolderName(const std::string& cleaned) {
    return !cleaned.empty() && cleaned != "." && cleaned != "..";
}

} // namespace

const std::filesystem::path& ProfileManager::RootPath() {
    auto& root = Root();
    // Once a non-empty root is stored, later changes to ProfilesPath are not looked at.
    if (root && !root->empty())
        return *root;
    const std::string& configured = Settings::Current->ProfilesPath;
    if (IsEmptyOrWhiteSpace(configured))
        root = CRVEnviroment::ProgramFolder() / "Data" / "Profiles";
    else
        root = std::filesystem::path(configured);
    return *root;
}

std::string ProfileManager::CleanName(const std::string& name) {
    std::string cleaned;
    cleaned.reserve(name.size());
    // Going byte by byte cannot damage UTF-8, because the bytes of a multi-byte character are all
    // 0x80 or higher. For example, "a/../b" becomes "a..b", a single folder name.
    for (char c : name)
        if (c != '\0' && c != '/')
            cleaned += c;
    return cleaned;
}

void ProfileManager::Load(const std::string& server, const std::string& account,
                          const std::string& character) {
    const std::filesystem::path root = RootPath();

    auto global = ConfigurationResolver::TryLoad(root / "globalprofile.json",
                                                 ProfileJsonContext::get_GlobalProfile(), false);
    // Global is replaced before the names are checked, so it stays replaced even when Load throws
    // below. A failed read gives a default record.
    Global = std::make_shared<GlobalProfile>(global.value_or(GlobalProfile{}));

    const std::string accountFolder = CleanName(account);
    const std::string serverFolder = CleanName(server);
    const std::string characterFolder = CleanName(character);
    // The cleaned names are tested, not the raw ones, because cleaning can create a bad name:
    // "/.." turns into "..", which would lead out of the parent folder.
    if (!IsUsableFolderName(accountFolder) || !IsUsableFolderName(serverFolder) ||
        !IsUsableFolderName(characterFolder))
        throw InvalidProfile();

    const std::filesystem::path folder =
        FileSystemHelper::CreateFolderIfNotExists(root, accountFolder, serverFolder, characterFolder);
    CharacterFolder = folder;

    std::shared_ptr<Profile> profile;
    if (auto read =
            ConfigurationResolver::TryLoad(folder / "profile.json", ProfileJsonContext::get_Profile(), false))
        profile = std::make_shared<Profile>(std::move(*read));
    else
        profile = NewFromDefault();

    // These three have no JSON key, so they must be set here before ValidateFields looks for empty
    // names. That check cannot fail at this point, since a usable folder name implies a non-empty
    // original.
    profile->Username = account;
    profile->ServerName = server;
    profile->CharacterName = character;
    ValidateFields(*profile);
    ApplyVesmarDefaults(*profile);
    // Published last, so Current never points to a profile that is still being checked or
    // adjusted.
    Current = std::move(profile);
}

std::shared_ptr<Profile> ProfileManager::NewFromDefault() {
    if (auto read = ConfigurationResolver::TryLoad(RootPath() / "default.json",
                                                   ProfileJsonContext::get_Profile(), false))
        return std::make_shared<Profile>(std::move(*read));
    return std::make_shared<Profile>();
}

void ProfileManager::ValidateFields(Profile& profile) {
    if (profile.ServerName.empty() || profile.Username.empty() || profile.CharacterName.empty())
        throw InvalidProfile();
    // Each side is raised on its own: 500 by 900 becomes 600 by 900.
    if (profile.WindowClientBounds.X < 600)
        profile.WindowClientBounds.X = 600;
    if (profile.WindowClientBounds.Y < 480)
        profile.WindowClientBounds.Y = 480;
}

void ProfileManager::ApplyVesmarDefaults(Profile& profile) {
    // The stamp tells which steps a profile has already had. With stamp 1 and CloseHealthBarType
    // 0, the lights are left alone, resume is turned on, the bar type becomes 2 and the stamp ends
    // at 3. The new stamp reaches the file only through a later save.
    const int applied = profile.VesmarDefaults;
    if (applied <= 0) {
        profile.UseColoredLights = true;
        profile.UseDarkNights = true;
    }
    if (applied < 2)
        profile.VesmarAssistantResume = true;
    // Only 0 is replaced, so another choice of the player survives.
    if (applied < 3 && profile.CloseHealthBarType == 0)
        profile.CloseHealthBarType = 2;
    // The maximum keeps a stamp above 3 from being lowered. A new step needs a higher number here
    // as well as in its own test, or it would run on every load.
    profile.VesmarDefaults = std::max(applied, 3);
}

void ProfileManager::Save(const Profile& profile, const std::filesystem::path& folder,
                          const std::string& fileName) {
    ConfigurationResolver::Save(profile, folder / fileName, ProfileJsonContext::get_Profile());
    if (Global)
        ConfigurationResolver::Save(*Global, RootPath() / "globalprofile.json",
                                    ProfileJsonContext::get_GlobalProfile());
}

void ProfileManager::SaveOrThrow(const Profile& profile, const std::filesystem::path& folder,
                                 const std::string& fileName) {
    const auto& description = ProfileJsonContext::get_Profile();
    // The profile goes first, so a throw here leaves globalprofile.json untouched. The last
    // argument passes on the file access that the description asks for.
    ConfigurationResolver::WriteFile(folder / fileName, ConfigurationResolver::Serialize(profile, description),
                                     description.Access() == JsonTypeInfo<Profile>::FileAccess::OwnerOnly);
    if (Global)
        ConfigurationResolver::Save(*Global, RootPath() / "globalprofile.json",
                                    ProfileJsonContext::get_GlobalProfile());
}

void ProfileManager::SetProfileAsDefault(const Profile& profile) {
    // Stores the record where NewFromDefault looks for it. The three names are not written, so the
    // defaults carry no character's identity.
    Save(profile, RootPath(), "default.json");
}

void ProfileManager::ResetForTests() {
    Root().reset();
    // Drops only this class's reference; a shared_ptr held elsewhere keeps its record alive.
    Current.reset();
    Global.reset();
    CharacterFolder.clear();
}
