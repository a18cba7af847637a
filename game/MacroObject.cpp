// MacroObject: one step of a macro, an action code with its sub-code.
#include "game/MacroObject.h"

// Builds a macro step and works out what kind of argument its action takes. The constructor
// classifies the action through ArgumentKind, and only when that gives kind 1 and the sub-code is
// MSC_NONE does it ask DefaultSubCode for a starting value. Walk with MSC_NONE thus becomes Walk
// with NW, while Say with MSC_NONE keeps it. Any other sub-code is kept as given.
MacroObject::MacroObject(MacroType code, MacroSubType subCode) : Code(code), SubCode(subCode) {
    SubMenuType = ArgumentKind(code);
    if (SubMenuType == 1 && SubCode == MacroSubType::MSC_NONE)
        SubCode = DefaultSubCode(code);
}

// Decides by the code alone. An action that returns 1 here also needs a case in DefaultSubCode, or
// a step made without a sub-code would keep MSC_NONE.
std::uint8_t MacroObject::ArgumentKind(MacroType code) {
    switch (code) {
    case MacroType::Say:
    case MacroType::Emote:
    case MacroType::Whisper:
    case MacroType::Yell:
    case MacroType::Delay:
    case MacroType::SetUpdateRange:
    case MacroType::ModifyUpdateRange:
    case MacroType::RerivMacro:
    case MacroType::UseCounterBarSlot:
        return 2;
    case MacroType::AssistantRunScript:
        return 3;
    case MacroType::AssistantRunRoutine:
        return 4;
    case MacroType::Walk:
    case MacroType::Open:
    case MacroType::Close:
    case MacroType::Minimize:
    case MacroType::Maximize:
    case MacroType::UseSkill:
    case MacroType::CastSpell:
    case MacroType::ArmDisarm:
    case MacroType::InvokeVirtue:
    case MacroType::SelectNext:
    case MacroType::SelectPrevious:
    case MacroType::SelectNearest:
    case MacroType::Zoom:
    case MacroType::UsePotion:
    case MacroType::UseObject:
    case MacroType::LookAtMouse:
        return 1;
    // An action not listed above, a newly added one included, counts as taking no argument.
    default:
        return 0;
    }
}

MacroSubType MacroObject::DefaultSubCode(MacroType code) {
    // The first entry of each list the editor offers; UseObject, which it does not
    // offer, starts its family.
    switch (code) {
    case MacroType::Walk:
        return MacroSubType::NW;
    case MacroType::Open:
    case MacroType::Close:
        return MacroSubType::Configuration;
    case MacroType::Minimize:
    case MacroType::Maximize:
        return MacroSubType::Paperdoll;
    case MacroType::UseSkill:
        return MacroSubType::Anatomy;
    case MacroType::CastSpell:
        return MacroSubType::Clumsy;
    case MacroType::ArmDisarm:
        return MacroSubType::BothHands;
    case MacroType::InvokeVirtue:
        return MacroSubType::Honor;
    case MacroType::SelectNext:
    case MacroType::SelectPrevious:
    case MacroType::SelectNearest:
        return MacroSubType::Hostile;
    case MacroType::Zoom:
        return MacroSubType::DefaultZoom;
    case MacroType::UsePotion:
        return MacroSubType::CurePotion;
    case MacroType::UseObject:
        return MacroSubType::BestHealPotion;
    case MacroType::LookAtMouse:
        return MacroSubType::LookForwards;
    default:
        return MacroSubType::MSC_NONE;
    }
}
