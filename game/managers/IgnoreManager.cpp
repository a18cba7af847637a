// IgnoreManager: the players whose messages are ignored, and their list file.
#include "game/managers/IgnoreManager.h"

#include "core/Log.h"
#include "core/Utf.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"

namespace {

void Notice(World& world, const std::u16string& text) {
    GameActions::Print(world, text, GameActions::NoticeHue, 0, 3, true);
}

// Takes whole code points. The surrogate range lies outside the accepted ones, so XmlSafe must
// deal with pairs before asking here.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// A missing target, a non-mobile, a mobile with YellowBarFlag and the player's own character all
// get the same refusal. A name already listed is reported and changes nothing.
void IgnoreManager::AddIgnoredTarget(Entity* object) {
    auto* mobile =
        object != nullptr && SerialHelper::IsMobile(object->Serial) ? dynamic_cast<Mobile*>(object) : nullptr;
    if (mobile == nullptr || (mobile->Flags & Mobile::YellowBarFlag) != 0 ||
        (world.Player != nullptr && mobile->Serial == world.Player->Serial)) {
        Notice(world, ResGumps::get_AddToIgnoreListNotMobile());
        return;
    }
    if (IgnoredNames.contains(mobile->Name)) {
        Notice(world, Format::Composite(ResGumps::get_AddToIgnoreListExist(), mobile->Name));
        return;
    }
    IgnoredNames.insert(mobile->Name);
    // Called after the insertion so that the window rebuilds with the new name. The test is needed
    // because calling an empty std::function throws.
    if (ListChanged)
        ListChanged();
    Notice(world, Format::Composite(ResGumps::get_AddToIgnoreListSuccess(), mobile->Name));
}

// An unknown name is ignored. Unlike adding, this does not call ListChanged, nor does it write the
// file.
void IgnoreManager::RemoveIgnoredTarget(const std::u16string& name) {
    IgnoredNames.erase(name);
}

std::u16string IgnoreManager::XmlSafe(std::u16string_view name) {
    std::u16string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
                out.push_back(c);
                // Advancing i consumes the low half too; otherwise the next turn would take it for
                // a lone surrogate and drop it.
                out.push_back(name[++i]);
            }
            continue; // a lone high surrogate
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            continue; // a lone low surrogate
        if (IsXmlChar(c))
            out.push_back(c);
    }
    return out;
}

// XmlSafe is applied only to what is written, so IgnoredNames keeps the exact names. A WriteError
// ends in the log and does not reach the caller.
void IgnoreManager::SaveIgnoreList() {
    pugi::xml_document document;
    pugi::xml_node root = ProfileListFile::Begin(document, "ignore");
    for (const std::u16string& name : IgnoredNames)
        root.append_child("info").append_attribute("charname") = Utf::ToUtf8(XmlSafe(name)).c_str();
    try {
        file_.Write(document);
    } catch (const ProfileListFile::WriteError& e) {
        Log::Error(e.what());
    }
}
