// MacroManager: the character's macros, as its children, and macros.xml.
#include "game/managers/MacroManager.h"

#include "base/text/ResGeneral.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/Macro.h"
#include "game/MacroObject.h"

namespace {

// Owns a character's macros as children of a linked list and moves them between that list and an
// XML file. Load, Save and AutoSave leave the file handling to ProfileListFile and give it
// callbacks that clear, fill or write the list. PushToBack takes ownership of a macro; Delete and
// Clear unlink and free it. The children must be Macro objects, because the walks cast them
// without a check. The FindMacro overloads share one search, where the first match in list order
// wins.
template <typename Match>
Macro* FindFirst(const LinkedObject& list, Match match) {
    for (LinkedObject* node = list.FirstChild; node; node = node->Next) {
        auto* macro = static_cast<Macro*>(node);
        if (match(*macro))
            return macro;
    }
    return nullptr;
}

} // namespace

// SkillTable is indexed by sub-code minus 33, so its order is fixed by the sub-codes. SpellIdOf
// has its own copy of the school sizes; change both together.
MacroManager::MacroManager(World& world)
    : world(world), SkillTable{1,  2, 35, 4, 6,  12, 14, 15, 16, 19, 21, 56,
                               23, 3, 46, 9, 30, 22, 48, 32, 33, 47, 36, 38},
      SpellSchoolSizes{64, 17, 10, 6, 8, 16, 30} {}

MacroManager::~MacroManager() {
    Clear();
}

void MacroManager::Load() {
    // Without a profile there is no place to read from, and the list stays as it is.
    if (!file_.HasProfile())
        return;
    if (!file_.Exists()) {
        Log::Trace("No macros.xml file. Creating a default file.");
        // Emptied first, so a repeated Load does not add the defaults behind older macros.
        Clear();
        CreateDefaultMacros();
        file_.SaveNew([this] { Write(); });
        return;
    }
    std::string error;
    // Clear is passed in, not called beforehand, which lets ReadList keep the present list when
    // the file cannot be parsed.
    const bool read = file_.ReadList(
        {"macros", "macro", "macros"}, error, [this] { Clear(); },
        [this](const pugi::xml_node& root) {
            for (const pugi::xml_node& element : root.children("macro")) {
                auto macro = std::make_unique<Macro>(Utf::ToUtf16(element.attribute("name").value()));
                macro->Load(element);
                PushToBack(std::move(macro));
            }
        });
    if (!read) {
        Log::Error(std::string(FileName) + ": " + error);
        // Makes AutoSave hold back until the user saves on purpose.
        file_.set_ReadInFull(false);
    }
}

void MacroManager::Save() {
    file_.Save([this] { Write(); });
}

void MacroManager::AutoSave() {
    file_.AutoSave("the macros are", [this] { Write(); });
}

void MacroManager::Write() {
    pugi::xml_document document;
    pugi::xml_node root = ProfileListFile::Begin(document, "macros");
    // The file keeps the list order, which decides between macros with the same key.
    for (LinkedObject* node = FirstChild; node; node = node->Next)
        static_cast<const Macro*>(node)->Save(root);
    file_.Write(document);
}

void MacroManager::CreateDefaultMacros() {
    struct Default {
        std::u16string name;
        std::int32_t key;
        bool alt;
        MacroType code;
        MacroSubType subCode;
    };
    const Default defaults[] = {
        {ResGeneral::get_Paperdoll(), 112, true, MacroType::Open, MacroSubType::Paperdoll},
        {ResGeneral::get_Options(), 111, true, MacroType::Open, MacroSubType::Configuration},
        {ResGeneral::get_Journal(), 106, true, MacroType::Open, MacroSubType::Journal},
        {ResGeneral::get_Backpack(), 105, true, MacroType::Open, MacroSubType::Backpack},
        {ResGeneral::get_Radar(), 114, true, MacroType::Open, MacroSubType::Overview},
        {ResGeneral::get_Bow(), 98, false, MacroType::Bow, MacroSubType::MSC_NONE},
        {ResGeneral::get_Salute(), 115, false, MacroType::Salute, MacroSubType::MSC_NONE},
    };
    for (const Default& entry : defaults) {
        auto macro = Macro::CreateFastMacro(entry.name, entry.code, entry.subCode);
        macro->Key = entry.key;
        macro->Alt = entry.alt;
        // Each default uses exactly one of Alt and Ctrl: key 98 has alt false and therefore gets
        // Ctrl.
        macro->Ctrl = !entry.alt;
        PushToBack(std::move(macro));
    }
}

// The pointers still belong to the list and end with Delete or Clear.
std::vector<Macro*> MacroManager::GetAllMacros() const {
    std::vector<Macro*> macros;
    for (LinkedObject* node = FirstChild; node; node = node->Next)
        macros.push_back(static_cast<Macro*>(node));
    return macros;
}

// The modifiers must match exactly: a macro on Ctrl is not found while Shift is held too.
Macro* MacroManager::FindMacro(std::int32_t key, bool alt, bool ctrl, bool shift) const {
    return FindFirst(*this, [&](const Macro& m) {
        return m.Key == key && m.Alt == alt && m.Ctrl == ctrl && m.Shift == shift;
    });
}

Macro* MacroManager::FindMacro(MouseButtonType button, bool alt, bool ctrl, bool shift) const {
    return FindFirst(*this, [&](const Macro& m) {
        return m.MouseButton == button && m.Alt == alt && m.Ctrl == ctrl && m.Shift == shift;
    });
}

Macro* MacroManager::FindMacro(bool wheelUp, bool alt, bool ctrl, bool shift) const {
    return FindFirst(*this, [&](const Macro& m) {
        // WheelScroll is tested as well, since WheelUp being false alone would also match macros
        // not bound to the wheel.
        return m.WheelScroll && m.WheelUp == wheelUp && m.Alt == alt && m.Ctrl == ctrl && m.Shift == shift;
    });
}

Macro* MacroManager::FindMacro(std::u16string_view name) const {
    return FindFirst(*this, [&](const Macro& m) { return m.Name == name; });
}

Macro* MacroManager::PushToBack(std::unique_ptr<Macro> macro) {
    Macro* raw = macro.release();
    LinkedObject::PushToBack(raw);
    return raw;
}

void MacroManager::Delete(Macro* macro) {
    if (!macro)
        return;
    // Unlinked first, because the node's links are gone once it is deleted.
    Remove(macro);
    delete macro;
}

void MacroManager::Clear() {
    // FirstChild is read anew in each round, as Remove moves it on. The base destructor is
    // virtual, so deleting through LinkedObject destroys the whole macro.
    while (LinkedObject* node = FirstChild) {
        Remove(node);
        delete node;
    }
}
