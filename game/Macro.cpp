// Macro: a named binding of a key, mouse button or wheel direction to a list of steps.
#include "game/Macro.h"

#include <limits>

#include "core/Utf.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/ProfileListFile.h"

namespace {

// The bounds given to ReadInteger for key, button and step codes, so that its 64-bit result fits
// the 32-bit casts in Load.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Optional truth value: false when absent, a format error when present and not a truth value.
bool ReadOptionalBool(const pugi::xml_node& element, const char* attribute) {
    return element.attribute(attribute) ? ProfileListFile::ReadBool(element, attribute) : false;
}

} // namespace

Macro::~Macro() {
    // The macro owns its steps, and they have to be deleted here: the base destructor runs later
    // and only detaches children, so they would leak.
    ClearSteps();
}

std::unique_ptr<MacroObject> Macro::Create(MacroType code) {
    // Kinds from 2 upwards carry a text. The choice of class matters later, because Save writes
    // the text attribute only for a MacroObjectString.
    if (MacroObject::ArgumentKind(code) >= 2)
        return std::make_unique<MacroObjectString>(code, MacroSubType::MSC_NONE);
    return std::make_unique<MacroObject>(code, MacroSubType::MSC_NONE);
}

std::unique_ptr<Macro> Macro::CreateEmptyMacro(std::u16string name) {
    // "Empty" still means one step, of type None, so FirstStep is not null for a new macro.
    return CreateFastMacro(std::move(name), MacroType::None, MacroSubType::MSC_NONE);
}

std::unique_ptr<Macro> Macro::CreateFastMacro(std::u16string name, MacroType code, MacroSubType subCode) {
    auto macro = std::make_unique<Macro>(std::move(name));
    macro->PushStep(std::make_unique<MacroObject>(code, subCode));
    return macro;
}

bool Macro::Equals(const Macro* other) const {
    // Mouse button, wheel settings and steps are not compared: two macros with the same name, key
    // and modifiers are equal even if they do different things.
    return other != nullptr && Key == other->Key && Alt == other->Alt && Ctrl == other->Ctrl &&
           Shift == other->Shift && Name == other->Name;
}

void Macro::Save(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("macro");
    // Load does not read the name back; it has to be given to the constructor.
    element.append_attribute("name") = Utf::ToUtf8(Name).c_str();
    element.append_attribute("key") = std::to_string(Key).c_str();
    element.append_attribute("mousebutton") = std::to_string(static_cast<std::int32_t>(MouseButton)).c_str();
    element.append_attribute("wheelscroll") = TrueFalse(WheelScroll);
    element.append_attribute("wheelup") = TrueFalse(WheelUp);
    element.append_attribute("alt") = TrueFalse(Alt);
    element.append_attribute("ctrl") = TrueFalse(Ctrl);
    element.append_attribute("shift") = TrueFalse(Shift);

    pugi::xml_node actions = element.append_child("actions");
    for (LinkedObject* node = FirstChild; node; node = node->Next) {
        // The cast relies on the list holding nothing but MacroObject nodes, which is what
        // PushStep takes.
        const auto& step = static_cast<const MacroObject&>(*node);
        pugi::xml_node action = actions.append_child("action");
        action.append_attribute("code") = std::to_string(static_cast<std::int32_t>(step.Code)).c_str();
        action.append_attribute("subcode") = std::to_string(static_cast<std::int32_t>(step.SubCode)).c_str();
        action.append_attribute("submenutype") = std::to_string(step.SubMenuType).c_str();
        // The attribute is written even for an empty text, because its presence tells Load which
        // class to create.
        if (const auto* text = dynamic_cast<const MacroObjectString*>(&step))
            action.append_attribute("text") = Utf::ToUtf8(text->Text).c_str();
    }
}

void Macro::Load(const pugi::xml_node& element) {
    // Key and modifiers are read without a check for their presence, unlike the mouse button and
    // wheel attributes below. Steps are appended to those already held, so loading into a used
    // macro needs ClearSteps first.
    Key = static_cast<std::int32_t>(ProfileListFile::ReadInteger(element, "key", Int32Min, Int32Max));
    Alt = ProfileListFile::ReadBool(element, "alt");
    Ctrl = ProfileListFile::ReadBool(element, "ctrl");
    Shift = ProfileListFile::ReadBool(element, "shift");
    // Without the attribute MouseButton keeps its value, while the two wheel flags become false.
    if (element.attribute("mousebutton"))
        MouseButton = static_cast<MouseButtonType>(
            ProfileListFile::ReadInteger(element, "mousebutton", Int32Min, Int32Max));
    WheelScroll = ReadOptionalBool(element, "wheelscroll");
    WheelUp = ReadOptionalBool(element, "wheelup");

    // A missing actions element gives an empty node, whose loop runs zero times, so the macro gets
    // no steps from it.
    const pugi::xml_node actions = element.child("actions");
    for (const pugi::xml_node& action : actions.children("action")) {
        auto code = static_cast<MacroType>(ProfileListFile::ReadInteger(action, "code", Int32Min, Int32Max));
        auto subCode =
            static_cast<MacroSubType>(ProfileListFile::ReadInteger(action, "subcode", Int32Min, Int32Max));
        // Walk steps of old files: the invalid action with the diagonal markers.
        if (code == MacroType::INVALID) {
            // Any sub code other than the four markers is kept as it is, but the step still
            // becomes Walk.
            code = MacroType::Walk;
            switch (subCode) {
            case MacroSubType::INVALID_0:
                subCode = MacroSubType::NW;
                break;
            case MacroSubType::INVALID_1:
                subCode = MacroSubType::NE;
                break;
            case MacroSubType::INVALID_2:
                subCode = MacroSubType::SE;
                break;
            case MacroSubType::INVALID_3:
                subCode = MacroSubType::SW;
                break;
            default:
                break;
            }
        }
        const auto subMenuType =
            static_cast<std::uint8_t>(ProfileListFile::ReadInteger(action, "submenutype", 0, 255));
        std::unique_ptr<MacroObject> step;
        // The class follows the attribute and not the code, so a step saved with a text gets it
        // back whatever its type.
        if (const pugi::xml_attribute text = action.attribute("text"))
            step = std::make_unique<MacroObjectString>(code, subCode, Utf::ToUtf16(text.value()));
        else
            step = std::make_unique<MacroObject>(code, subCode);
        step->SubMenuType = subMenuType;
        PushStep(std::move(step));
    }
}

// Gives the sub codes of an action as a first value and a count. Walk yields NW and 8, the values
// NW to NW + 7, so reordering MacroSubType or adding to it can shift these ranges.
void Macro::GetBoundByCode(MacroType code, std::int32_t& count, std::int32_t& firstSubCode) {
    auto set = [&](MacroSubType first, std::int32_t n) {
        firstSubCode = static_cast<std::int32_t>(first);
        count = n;
    };
    switch (code) {
    case MacroType::Walk:
        set(MacroSubType::NW, 8);
        break;
    case MacroType::Open:
    case MacroType::Close:
    case MacroType::Minimize:
    case MacroType::Maximize:
        set(MacroSubType::Configuration, 24);
        break;
    case MacroType::UseSkill:
        set(MacroSubType::Anatomy, 24);
        break;
    case MacroType::CastSpell:
        set(MacroSubType::Clumsy, 143);
        break;
    case MacroType::ArmDisarm:
        set(MacroSubType::LeftHand, 2);
        break;
    case MacroType::InvokeVirtue:
        set(MacroSubType::Honor, 3);
        break;
    case MacroType::SelectNext:
    case MacroType::SelectPrevious:
    case MacroType::SelectNearest:
        set(MacroSubType::Hostile, 5);
        break;
    case MacroType::Zoom:
        set(MacroSubType::DefaultZoom, 3);
        break;
    case MacroType::UsePotion:
        set(MacroSubType::ConfusionBlastPotion, 8);
        break;
    case MacroType::UseObject:
        set(MacroSubType::BestHealPotion, 14);
        break;
    case MacroType::LookAtMouse:
        set(MacroSubType::LookForwards, 2);
        break;
    // Both outputs are left untouched for an action without sub codes, so the caller has to set
    // them beforehand.
    default:
        break;
    }
}

MacroObject* Macro::PushStep(std::unique_ptr<MacroObject> step) {
    // Ownership passes from the pointer to the list here, and ClearSteps is what deletes the step
    // again. The returned pointer is only borrowed.
    MacroObject* raw = step.release();
    PushToBack(raw);
    return raw;
}

void Macro::ClearSteps() {
    while (LinkedObject* node = FirstChild) {
        // Taking the node out moves FirstChild on to the next step, which is what ends the loop.
        // The virtual destructor of LinkedObject lets the delete free text steps properly.
        Remove(node);
        delete node;
    }
}

MacroObject* Macro::FirstStep() const {
    // Null when the macro has no steps; the cast rests on the same rule as the one in Save.
    return static_cast<MacroObject*>(FirstChild);
}
