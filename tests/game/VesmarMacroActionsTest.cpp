// Which macro steps may run: offered actions with an offered sub-code.
#include "game/VesmarMacroActions.h"

#include <gtest/gtest.h>

#include "game/MacroObject.h"

namespace {

using T = MacroType;
using S = MacroSubType;

// A sub-code is judged together with its action: 14 works for Close and not for Open. The cast
// codes end at 204, the sub-type of spell 706, and the bare action numbers 85 and -1 are refused.
TEST(VesmarMacroActionsTest, WorksOnlyForOfferedActionsAndSubCodes) {
    struct Case {
        T code;
        int sub;
        bool works;
    };
    const Case cases[] = {
        {T::None, 0, true},
        {T::Say, 0, true},
        {T::Walk, 8, true},
        {T::Walk, 9, false},
        {T::Open, 14, false},
        {T::Close, 14, true},
        {T::Minimize, 9, false},
        {T::Maximize, 16, true},
        {T::UseSkill, 44, false},
        {T::UseSkill, 56, true},
        {T::CastSpell, 204, true},
        {T::CastSpell, 205, false},
        {T::ArmDisarm, 242, true},
        {T::ArmDisarm, 59, false},
        {T::UsePotion, 215, false},
        {T::UsePotion, 222, true},
        {T::SelectNearest, 209, true},
        {T::Zoom, 226, false},
        {T::LookAtMouse, 241, true},
        {T::EquipLastWeapon, 0, false},
        {T::INVALID, 1, false},
        {T::UseObject, 0, false},
        {T::RerivMacro, 0, false},
        {static_cast<T>(85), 0, false},
        {static_cast<T>(-1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.code) << " " << c.sub);
        // Built with None and then overwritten, so the constructor does not see the odd codes of
        // the table.
        MacroObject step(T::None, S::MSC_NONE);
        step.Code = c.code;
        step.SubCode = static_cast<S>(c.sub);
        EXPECT_EQ(VesmarMacroActions::Works(&step), c.works);
        // The overload for a pair of codes has to agree with the one for a step.
        EXPECT_EQ(VesmarMacroActions::Works(c.code, static_cast<S>(c.sub)), c.works);
    }
    // A null step counts as one that cannot run.
    EXPECT_FALSE(VesmarMacroActions::Works(nullptr));
}

} // namespace
