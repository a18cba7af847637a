// InfoBarManager: the entries of the character's info bar and infobar.xml.
#include "game/managers/InfoBarManager.h"

#include "core/Log.h"
#include "base/text/ResGeneral.h"

void InfoBarManager::Load() {
    if (file_.Path().empty()) {
        Log::Error(std::string(FileName) + ": no character profile is loaded");
        return;
    }
    if (!file_.Exists()) {
        CreateDefault();
        file_.set_ReadInFull(true);
        try {
            Save();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        return;
    }

    pugi::xml_document document;
    std::string error;
    if (!file_.Read(document, error)) {
        Log::Error(std::string(FileName) + ": " + error);
        file_.set_ReadInFull(false);
        return;
    }

    Items.clear();
    file_.set_ReadInFull(true);
    const pugi::xml_node root = document.child("infos");
    if (!root) {
        Log::Error(std::string(FileName) + ": no \"infos\" element; no entry read");
        file_.set_ReadInFull(false);
        return;
    }
    try {
        for (const pugi::xml_node& element : root.children("info"))
            Items.emplace_back(element);
    } catch (const ProfileListFile::FormatError& e) {
        Log::Error(std::string(FileName) + ": " + e.what() + "; the entries before it are kept");
        file_.set_ReadInFull(false);
    }
}

void InfoBarManager::Save() {
    file_.Save([this] { Write(); });
}

void InfoBarManager::AutoSave() {
    file_.AutoSave("the info bar is", [this] { Write(); });
}

void InfoBarManager::Write() {
    pugi::xml_document document;
    pugi::xml_node root = ProfileListFile::Begin(document, "infos");
    for (const InfoBarItem& item : Items)
        item.Save(root);
    file_.Write(document);
}

void InfoBarManager::CreateDefault() {
    Items.clear();
    Items.emplace_back(std::u16string(), InfoBarVars::NameNotoriety, 978);
    Items.emplace_back(ResGeneral::get_Hits(), InfoBarVars::HP, 438);
    Items.emplace_back(ResGeneral::get_Mana(), InfoBarVars::Mana, 493);
    Items.emplace_back(ResGeneral::get_Stam(), InfoBarVars::Stamina, 558);
    Items.emplace_back(ResGeneral::get_Weight(), InfoBarVars::Weight, 978);
}
