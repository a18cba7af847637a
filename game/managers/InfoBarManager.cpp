// InfoBarManager: the entries of the character's info bar and infobar.xml.
#include "game/managers/InfoBarManager.h"

#include "base/text/ResGeneral.h"
#include "core/Log.h"

// Without a profile the list stays untouched.
void InfoBarManager::Load() {
    if (!file_.HasProfile())
        return;
    if (!file_.Exists()) {
        CreateDefault();
        file_.SaveNew([this] { Write(); });
        return;
    }
    std::string error;
    // The old entries are cleared in a callback handed to ReadList rather than up front, so a file
    // that cannot be parsed does not cost the current list.
    const bool read = file_.ReadList(
        {"infos", "entry", "entries"}, error, [this] { Items.clear(); },
        [this](const pugi::xml_node& root) {
            for (const pugi::xml_node& element : root.children("info"))
                Items.emplace_back(element);
        });
    if (!read) {
        Log::Error(std::string(FileName) + ": " + error);
        // This is what makes AutoSave hold back, so a partly read list does not replace the file
        // on unloading.
        file_.set_ReadInFull(false);
    }
}

void InfoBarManager::Save() {
    file_.Save([this] { Write(); });
}

void InfoBarManager::AutoSave() {
    file_.AutoSave("the info bar is", [this] { Write(); });
}

// Shared by all three ways of saving. Errors of file_.Write pass through to them.
void InfoBarManager::Write() {
    pugi::xml_document document;
    pugi::xml_node root = ProfileListFile::Begin(document, "infos");
    for (const InfoBarItem& item : Items)
        item.Save(root);
    file_.Write(document);
}

void InfoBarManager::CreateDefault() {
    // Replaces the current entries, so a repeated call does not add the defaults twice.
    Items.clear();
    Items.emplace_back(std::u16string(), InfoBarVars::NameNotoriety, 978);
    Items.emplace_back(ResGeneral::get_Hits(), InfoBarVars::HP, 438);
    Items.emplace_back(ResGeneral::get_Mana(), InfoBarVars::Mana, 493);
    Items.emplace_back(ResGeneral::get_Stam(), InfoBarVars::Stamina, 558);
    Items.emplace_back(ResGeneral::get_Weight(), InfoBarVars::Weight, 978);
}
