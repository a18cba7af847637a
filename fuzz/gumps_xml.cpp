// Fuzz target: gumps.xml, the saved layout of the open windows, read at every login through the
// real loader (GumpLayoutFile::ReadGumps) from the character folder. The windows are records of
// their saved attributes (support/GumpRecords.h), since most real window kinds do not exist yet.
//
// The contract: no crash, hang or leak; a document that does not parse restores nothing, logs
// why and is kept whole as gumps.xml.bad; one that parses stays in place unchanged. Every window
// restored is open, stems from a "gump" element of its own, and, when it sits in an anchored
// group, is one of the windows handed back. What was restored saves and reads back as the same
// windows.
#include "config/CRVEnviroment.h"
#include "config/ProfileManager.h"
#include "game/World.h"
#include "game/NullWorldServices.h"
#include "network/NetClient.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzLog.h"
#include "support/GumpRecords.h"
#include "ui/AnchorManager.h"
#include "ui/GumpLayoutFile.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::multiset<std::int32_t> Kinds(const std::vector<std::shared_ptr<Game::UI::Controls::Control>>& windows) {
    std::multiset<std::int32_t> kinds;
    for (const auto& window : windows)
        kinds.insert(static_cast<std::int32_t>(dynamic_cast<const ISavableGump&>(*window).get_GumpType()));
    return kinds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::FuzzFolder folder;
    CRVEnviroment::SetProgramFolderForTests(folder.Path());
    static NullWorldServices services;
    static NetClient client;
    static World world(services, client);

    const std::filesystem::path character = folder.Path() / "character";
    std::filesystem::remove_all(character);
    std::filesystem::create_directories(character);
    ProfileManager::CharacterFolder = character;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(character / "gumps.xml", std::ios::binary) << text;

    std::vector<Platform::Point> remembered;
    const GumpKinds kinds = Fuzz::RecordKinds(remembered);
    Fuzz::FuzzLog log;
    UIManager ui;
    const auto windows = GumpLayoutFile::ReadGumps(ui, world, kinds);

    const bool setAside = !std::filesystem::exists(character / "gumps.xml");
    if (setAside) {
        Fuzz::Require(windows.empty() && remembered.empty(), "a file that does not parse restores nothing");
        Fuzz::Require(log.Count("Error") + log.Count("Warning") > 0, "a file set aside says why");
        Fuzz::Require(ReadAll(character / "gumps.xml.bad") == text, "a file set aside is kept whole");
    } else {
        Fuzz::Require(ReadAll(character / "gumps.xml") == text, "a file that parses stays as it was");
        Fuzz::Require(!std::filesystem::exists(character / "gumps.xml.bad"), "nothing is set aside");
    }
    Fuzz::Require(windows.size() + remembered.size() <= Occurrences(text, "<gump"),
                  "every window stems from a gump element of its own");
    for (const auto& window : windows) {
        Fuzz::Require(!window->get_IsDisposed(), "a restored window is open");
        Fuzz::Require(Occurrences(text, "<gump") > 0 && dynamic_cast<ISavableGump*>(window.get()) != nullptr,
                      "a restored window is a saved kind");
    }

    // What came back saves and reads back as the same windows.
    if (!setAside) {
        for (const auto& window : windows)
            ui.Add(window, false);
        GumpLayoutFile::SaveGumps(ui, world);
        const std::string saved = ReadAll(character / "gumps.xml");
        std::vector<Platform::Point> rememberedAgain;
        const GumpKinds kindsAgain = Fuzz::RecordKinds(rememberedAgain);
        UIManager again;
        const auto windowsAgain = GumpLayoutFile::ReadGumps(again, world, kindsAgain);
        Fuzz::Require(std::filesystem::exists(character / "gumps.xml"), "a written file parses");
        Fuzz::Require(Kinds(windowsAgain) == Kinds(windows), "the restored windows save and read back");
        for (const auto& window : windowsAgain)
            window->Dispose();
    }
    for (const auto& window : windows)
        window->Dispose();
    ProfileManager::CharacterFolder.clear();
    return 0;
}
