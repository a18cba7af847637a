// VesmarSnapshot: the steps of character creation, through the creation wizard of the login scene.
#include <stdexcept>
#include <string>

#include "base/clilocs/ProfessionInfo.h"
#include "base/clilocs/ProfessionLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "login/CharCreationGump.h"
#include "login/CreateCharTradeGump.h"
#include "login/LoadingGump.h"
#include "login/LoginGump.h"
#include "login/VesmarCreationRules.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using namespace Game::UI::Gumps;

// The last profession whose skills the player picks.
std::shared_ptr<ProfessionInfo> Picked(World& world) {
    // Walks the loaded professions and takes those with a negative DescriptionIndex. A missing
    // file manager or loader gives null, the same as no match, so the caller has one case to
    // check.
    const EOFileManager* files = world.Services().FileManager();
    const ProfessionLoader* professions = files ? files->get_Professions() : nullptr;
    std::shared_ptr<ProfessionInfo> found;
    if (professions)
        for (const auto& [profession, members] : professions->get_Professions())
            if (profession && profession->DescriptionIndex < 0)
                found = profession;
    return found;
}

} // namespace

// Steps from 3 up return a message box alone, step 2 prepares a character before showing its page,
// and lower values go straight to the wizard's SetStep.
std::shared_ptr<Gump> VesmarSnapshot::CreationStep(VesmarSnapshotScenes& scenes, World& world, std::int32_t step) {
    // Both feature sets are written before any creation window is built, so the wizard is created
    // with them already in place.
    world.ClientFeatures.SetFlags(static_cast<CharacterListFlags>(0x180), world.Services().ClientVersion());
    world.LockedFeatures.Flags = 0x100D0;
    UIManager& windows = scenes.WindowManager();
    if (const auto login = windows.GetGump<LoginGump>())
        login->Dispose();
    // Step 3 shows the name rule in the current language; a higher step shows the refusal text for
    // a sample name. These boxes return early and therefore work without a login scene.
    if (step >= 3) {
        const bool portuguese = Vesmar::IsPortuguese();
        const std::u16string text =
            step == 3 ? (portuguese ? u"O nome deve ter de 2 a 16 letras, sem acentos, números nem símbolos, e no "
                                      u"máximo um espaço entre as palavras."
                                    : u"A name has 2 to 16 letters, with no accents, digits or symbols, and one "
                                      u"space at most between words.")
                      : VesmarCreationRules::Refused(u"Ardan Lobo");
        const auto box = LoadingGump::Create(world, text, LoadingGump::OK, nullptr);
        windows.Add(box);
        return box;
    }
    // Only the wizard needs the scene, which is why this check comes after the message boxes.
    LoginScene* scene = scenes.Login ? scenes.Login() : nullptr;
    if (!scene)
        throw std::runtime_error("character creation needs the login scene");
    const auto wizard = CharCreationGump::Create(world, *scene);
    windows.Add(wizard);
    if (step == 2) {
        // The trade page gets a player and a profession before SetStep reaches it. A null
        // profession stops the scene here rather than on the page.
        wizard->Player = std::make_shared<PlayerMobile>(world, PlayerSerial);
        wizard->Profession = Picked(world);
        if (!wizard->Profession)
            throw std::runtime_error("no profession whose skills the player picks");
        wizard->SetStep(CharCreationGump::TradeStepIndex);
        // The log line lets a run be checked without looking at the picture. If the step is not of
        // this type, only the log is skipped and the page is still returned.
        if (const auto trade = std::dynamic_pointer_cast<CreateCharTradeGump>(wizard->TradeStep)) {
            std::string skills;
            // Joins number and name with commas: numbers 7 and 9 give "7 A, 9 B". The separator
            // depends on the text so far, so none comes before the first skill.
            for (const CreateCharTradeGump::OfferedSkill& skill : trade->Offered)
                skills += (skills.empty() ? "" : ", ") + std::to_string(skill.Number) + " " + Utf::ToUtf8(skill.Name);
            Log::Info("Snapshot: creation offers " + std::to_string(trade->Offered.size()) + " skills: " + skills);
        }
    } else {
        wizard->SetStep(step);
    }
    return wizard;
}
