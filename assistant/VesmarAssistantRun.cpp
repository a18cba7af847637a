// VesmarAssistant: starting and stopping scripts, the command host, the routines and the settings.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantJournal.h"
#include "assistant/AssistantTexts.h"
#include "assistant/VesmarAssistant.h"
#include "assistant/VesmarAssistantParts.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

namespace {

using namespace VesmarAssistantParts;

// How long after a successful start the same script is refused, which absorbs a doubled click or
// key press.
constexpr std::int64_t StartGuardMs = 400;
// The shortest time between two looks at routines.json made through get_Routines.
constexpr std::int64_t RoutinesLookMs = 2000;
// The largest routine script that is read, in bytes: 262144, or 256 KiB.
constexpr std::uintmax_t MaxRoutineScript = 0x40000;

// Without a world in the game or without a player the answer is false, so the caller needs no
// check of its own.
bool Dead(World* world) {
    return InGame(world) && world->Player && world->Player->get_IsDead();
}

} // namespace

// Refusals -------------------------------------------------------------------------------------

std::optional<std::u16string> VesmarAssistant::CannotRun(World* world, bool routine) {
    // The checks run from the most basic to the most specific, and the first that fails gives the
    // text shown. Callers rely on the first one: with no refusal the world is not null.
    const bool pt = get_Portuguese();
    if (!InGame(world))
        return Pick(pt, u"Enter the game with a character first.",
                    u"Entre no jogo com um personagem primeiro.");
    if (!get_Enabled())
        return Pick(pt, u"Vesmar's Assistant is off.", u"O Assistente da Vesmar está desligado.");
    // A recording and a script never start over each other from here; the recording has to end
    // first.
    if (recorder_.Recording)
        return Pick(pt, u"Stop recording first.", u"Pare a gravação primeiro.");
    // Routines and scripts are allowed by separate features. Ready-made library scripts ask with
    // routine false, so they fall under the scripts feature.
    if (routine && !Allows(AssistantFeatures::Routines))
        return Pick(pt, u"This server does not allow routines.", u"Este servidor não permite rotinas.");
    if (!routine && !Allows(AssistantFeatures::Scripts))
        return Pick(pt, u"This server does not allow scripts.", u"Este servidor não permite scripts.");
    return std::nullopt;
}

// Adds the guard against quick repeats to CannotRun. The key carries a prefix (s:, r: or l:), so a
// script and a routine of the same name do not count as the same start.
std::optional<std::u16string> VesmarAssistant::CannotStart(World* world, bool routine,
                                                           const std::u16string& key) {
    std::optional<std::u16string> refusal = CannotRun(world, routine);
    // Compared before the key is overwritten. The key is remembered even when the start is
    // refused, so trying another script in between lifts the guard for the first.
    const bool same = lastStartKey_ && *lastStartKey_ == key;
    lastStartKey_ = key;
    if (!refusal && same && lastStartAt_ != Unset) {
        // With a start at 10000, the same key is refused up to 10399 and passes at 10400. A
        // negative difference means the clock went back, and then the guard does not apply.
        const std::int64_t since = Now() - lastStartAt_;
        if (since >= 0 && since < StartGuardMs)
            refusal = Pick(get_Portuguese(), u"Wait a moment before starting again.",
                           u"Espere um instante antes de iniciar de novo.");
    }
    return refusal;
}

// Starting ---------------------------------------------------------------------------------------

bool VesmarAssistant::Run(World* world, std::u16string title, const std::optional<std::u16string>& text,
                          std::u16string& error) {
    // The world must not be null here; each caller has passed CannotStart, which sees to it. Host
    // may replace the command host and stop what ran on the old one, so this comes before the
    // runner starts.
    AssistantHost& host = Host(*world);
    // The host gets the frame's time before the runner starts, so both begin from the same clock.
    host.set_Now(Now());
    if (const std::optional<ScriptError> failed =
            runner_.Start(std::move(title), text, host, Dead(world), Now())) {
        // The error is put into the player's language here, so callers can show it as it is.
        error = failed->Text(get_Portuguese());
        return false;
    }
    return true;
}

bool VesmarAssistant::StartScript(World* world, const std::u16string& name,
                                  const std::optional<std::u16string>& text, std::u16string& error) {
    if (const std::optional<std::u16string> refusal = CannotStart(world, false, u"s:" + name)) {
        error = *refusal;
        return false;
    }
    // The running names and the host's choices are left alone until the start has succeeded, so a
    // failed start does not label anything as running.
    if (!Run(world, name, text, error))
        return false;
    // Cleared before Started, which builds the resume record from these names: with both empty,
    // get_ResumeName falls back to the script's title.
    runningRoutine_.reset();
    runningLibrary_.reset();
    // The host is reused from one script to the next, so the choices and the callback of an
    // earlier routine have to be removed, or this script would see them and change them.
    host_->Choices.reset();
    host_->ChoiceChanged = nullptr;
    Started(world);
    return true;
}

bool VesmarAssistant::StartRoutine(World* world, const AssistantRoutine* routine,
                                   const std::optional<std::u16string>& text, std::u16string& error) {
    const bool pt = get_Portuguese();
    // A missing routine still passes through the usual refusals, under the key of an empty id, so
    // the player reads the more basic reason first.
    if (const std::optional<std::u16string> refusal =
            CannotStart(world, true, u"r:" + (routine ? routine->Id : std::u16string()))) {
        error = *refusal;
        return false;
    }
    if (!routine || !text) {
        error = Pick(pt, u"This routine's script is not in the game's files yet. Update the game.",
                     u"O script desta rotina ainda não está nos arquivos do jogo. Atualize o jogo.");
        return false;
    }
    // Copied: the routine set may be replaced while the routine runs.
    const AssistantRoutine kept = *routine;
    // The choices are taken once, at the start; a change made later in the settings does not go
    // through this copy.
    const AssistantChoices choices = RoutineChoices(kept);
    if (!Run(world, kept.Name.Of(pt), text, error))
        return false;
    // The id is kept apart from the translated name given to Run as title, because resuming must
    // find the routine whatever the language is.
    runningRoutine_ = kept.Id;
    runningLibrary_.reset();
    host_->Choices = std::map<std::u16string, std::u16string>(choices.begin(), choices.end());
    // The callback outlives this call, so it holds its own copy of the routine and not the
    // caller's pointer.
    host_->ChoiceChanged = [this, kept](const std::u16string& option, const std::u16string& value) {
        KeepAnswer(kept, option, value);
    };
    Started(world);
    return true;
}

bool VesmarAssistant::StartLibrary(World* world, const AssistantLibraryEntry& entry, std::u16string& error) {
    const bool pt = get_Portuguese();
    const AssistantRoutine& routine = entry.Routine;
    // Asks as a script and not as a routine, so a shard that forbids routines but allows scripts
    // still lets this run.
    if (const std::optional<std::u16string> refusal = CannotStart(world, false, u"l:" + routine.Id)) {
        error = *refusal;
        return false;
    }
    // The script text is built from these choices, and the same choices go to the host below, so
    // both agree.
    const AssistantChoices choices = RoutineChoices(routine);
    if (!Run(world, routine.Name.Of(pt), AssistantLibrary::Script(entry, choices, pt), error))
        return false;
    runningRoutine_.reset();
    // Kept apart from the routine id, so get_ResumeName can mark it and Resume looks in the
    // library instead of the routine set.
    runningLibrary_ = routine.Id;
    host_->Choices = std::map<std::u16string, std::u16string>(choices.begin(), choices.end());
    host_->ChoiceChanged = [this, kept = routine](const std::u16string& option, const std::u16string& value) {
        KeepAnswer(kept, option, value);
    };
    Started(world);
    return true;
}

void VesmarAssistant::Started(World* world) {
    // Only a successful start gets here, so a failed one can be tried again without waiting for
    // the guard.
    lastStartAt_ = Now();
    // Needs the runner running and the running names already set, since the record is made from
    // both.
    RenewResume();
    {
        // The send path uses the gate from other threads. The lock covers only the change of pace
        // and is released before the state report is sent.
        std::lock_guard lock(gateLock_);
        gate_.set_Pace(get_Pace());
    }
    journal_.Clear();
    ++Version;
    report_.Pending = true;
    SendStateIfDue();
    if (world && get_ShowStrip() && services_.showStrip)
        services_.showStrip(*world);
}

// The script's answer is matched to one of the option's known choices, and that choice's id is
// stored, not the text the script used. An unknown option or value changes nothing.
void VesmarAssistant::KeepAnswer(const AssistantRoutine& routine, const std::u16string& option,
                                 const std::u16string& value) {
    for (const AssistantOption& candidate : routine.Options) {
        if (ScriptText::Compare(candidate.Id, option) != 0)
            continue;
        const std::int32_t index = candidate.IndexOf(value);
        if (index < 0)
            continue;
        SetRoutineChoice(routine, candidate.Id, candidate.Choices[std::size_t(index)].Id);
        ++Version;
    }
}

// Stopping ---------------------------------------------------------------------------------------

void VesmarAssistant::OnStopped(AssistantStop reason) {
    // The world pointer is used only while a host exists for it, so a stop without a host prints
    // nothing.
    World* world = host_ ? hostWorld_ : nullptr;
    // When the player leaves, the record and the names are still put in order below, but nothing
    // is reported, printed or toasted.
    const bool shown = reason != AssistantStop::Left && InGame(world);
    // Read now because the id is cleared before the message that depends on it is built.
    const bool routine = runningRoutine_.has_value();
    if (host_)
        host_->Stopped(shown);
    // Only leaving the game keeps the record, stamped with the present time, so the script can be
    // taken up after reconnecting. Any other end drops it, and the save below makes that last
    // beyond this session.
    if (reason == AssistantStop::Left && resume_)
        resume_ = AssistantResume::Seen(*resume_, WallNow());
    else
        resume_.reset();
    SaveResume();
    runningRoutine_.reset();
    runningLibrary_.reset();
    ++Version;
    if (!shown)
        return;
    report_.Pending = true;
    SendStateIfDue();
    const ScriptError* error = runner_.Error ? &*runner_.Error : nullptr;
    const std::u16string text =
        AssistantTexts::Stopped(reason, runner_.Title, error, get_Portuguese(), routine);
    // An end the player expects is printed in the normal hue and gets no toast. Others are printed
    // as a warning, and all of those but a stop by the server raise a toast too.
    const bool calm = reason == AssistantStop::Finished || reason == AssistantStop::Player;
    Print(world, text, calm ? NormalHue : WarningHue);
    if (!calm && reason != AssistantStop::Server && services_.toast)
        services_.toast(*world, text, "assistant-stopped", 4);
}

// The command host -------------------------------------------------------------------------------

AssistantHost& VesmarAssistant::Host(World& world) {
    // The host is reused while both the world and the profile are the same objects. A profile that
    // has been destroyed locks to null and so compares as no profile.
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (host_ && hostWorld_ == &world && hostProfile_.lock() == profile &&
        (profile || hostProfile_.expired()))
        return *host_;
    // Must come before the host is replaced: OnStopped still uses the old host and its world. The
    // reason Left keeps the resume record, so a change of login does not lose it.
    if (host_ && runner_.Run)
        runner_.Stop(AssistantStop::Left);
    // The reader asks for the store at each call instead of holding one, so it does not depend on
    // a store that was replaced.
    host_ = std::make_unique<AssistantHost>(
        world, gate_, journal_, [this](const std::u16string& name) { return get_Store().Read(name); },
        services_.hold ? services_.hold() : nullptr);
    host_->GateLock = &gateLock_;
    if (services_.windows)
        host_->Ui = services_.windows();
    hostWorld_ = &world;
    hostProfile_ = profile;
    host_->Portuguese = get_Portuguese();
    // Looks into the set current at the time of the call, so a host made earlier sees routines
    // loaded later.
    host_->ResourceByName = [this](std::u16string_view id) { return routines_->Resource(id); };
    if (profile)
        host_->UseProfile(profile);
    return *host_;
}

// Routines --------------------------------------------------------------------------------------

std::filesystem::path VesmarAssistant::get_RoutinesFolder() const {
    // Without the service the folder is relative to the working directory.
    return services_.routinesFolder ? services_.routinesFolder() : std::filesystem::path("assistant");
}

std::shared_ptr<const AssistantRoutineSet> VesmarAssistant::get_Routines() {
    // While a set given through SetRoutines is in force, the file is not looked at.
    if (!serverRoutines_) {
        // The file is looked at when it never was, when 2000 ms have passed, or when the clock
        // went back; without the last case a reset clock could hold off the next look for a long
        // time.
        if (routinesCheckedAt_ == Unset || Now() - routinesCheckedAt_ >= RoutinesLookMs ||
            Now() < routinesCheckedAt_)
            LoadRoutines();
    }
    return routines_;
}

void VesmarAssistant::LoadRoutines() {
    // Noted before the look, so a missing or broken file also waits for the next turn instead of
    // being tried at every call.
    routinesCheckedAt_ = Now();
    const std::filesystem::path path = get_RoutinesFolder() / "routines.json";
    std::error_code failed;
    const bool exists = std::filesystem::is_regular_file(path, failed);
    if (!exists) {
        // A remembered path without a length means the file was already found missing. Returning
        // here keeps Version still, so readers do not refresh for nothing.
        if (routinesPath_ == path && !routinesLength_)
            return;
        routinesPath_ = path;
        routinesLength_.reset();
        routines_ = AssistantRoutineSet::Empty();
        ++Version;
        return;
    }
    const std::uintmax_t length = std::filesystem::file_size(path, failed);
    // The write time is asked for only if the size was read, and the error code then speaks for
    // both. A failure in either leaves the set empty below.
    const std::filesystem::file_time_type written =
        failed ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, failed);
    // Same path, length and write time count as the same file, and it is not parsed again.
    if (routinesPath_ == path && routinesLength_ == length && routinesWritten_ == written)
        return;
    // Remembered before the reading, so a file that cannot be used is warned about once and not
    // again until it changes.
    routinesPath_ = path;
    routinesLength_ = length;
    routinesWritten_ = written;
    // Stays empty when the file is too large or cannot be read, so an earlier set does not live on
    // after its file went bad.
    std::shared_ptr<const AssistantRoutineSet> set = AssistantRoutineSet::Empty();
    if (!failed && length <= AssistantRoutineSet::MaxFileBytes)
        if (const std::optional<std::string> bytes =
                AssistantStore::ReadBytes(path, AssistantRoutineSet::MaxFileBytes)) {
            set = AssistantRoutineSet::Parse(*bytes);
            // A set that carries an error is logged and still put in place.
            if (set->Error)
                Log::Warn("assistant: " + path.string() + " was not read: " + *set->Error);
        }
    routines_ = std::move(set);
    ++Version;
}

void VesmarAssistant::SetRoutines(std::shared_ptr<const AssistantRoutineSet> set) {
    // Must be read before the set is moved from on the next line.
    serverRoutines_ = set != nullptr;
    routines_ = set ? std::move(set) : AssistantRoutineSet::Empty();
    // Back to the file: the next look reads it again.
    routinesPath_.reset();
    // With no length and no time of the last look, the next get_Routines cannot take the file for
    // unchanged, even if it is the same as before.
    routinesLength_.reset();
    routinesCheckedAt_ = Unset;
    ++Version;
}

std::optional<std::u16string> VesmarAssistant::RoutineScript(const AssistantRoutine* routine) const {
    // The file name comes from the routine's data, so it is checked before it is joined to the
    // folder.
    if (!routine || !AssistantRoutineSet::ValidScriptFile(routine->Script))
        return std::nullopt;
    const std::optional<std::string> bytes = AssistantStore::ReadBytes(
        get_RoutinesFolder() / std::filesystem::path(Utf::ToUtf8(routine->Script)), MaxRoutineScript);
    if (!bytes)
        return std::nullopt;
    std::u16string text = Utf::ToUtf16(*bytes);
    std::u16string out;
    out.reserve(text.size());
    // Both CR LF and a lone CR become one LF, so line numbers do not depend on how the file was
    // saved: "a", CR LF, "b", CR, "c" becomes three lines.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.push_back(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

AssistantChoices VesmarAssistant::RoutineChoices(const AssistantRoutine& routine) const {
    // Without a profile the saved text is empty, so the routine is resolved with no saved choices.
    const std::shared_ptr<Profile> profile = CurrentProfile();
    const AssistantChoices saved = AssistantRoutineSet::ParseChoices(
        profile ? Utf::ToUtf16(profile->VesmarAssistantRoutineChoices) : std::u16string());
    return AssistantRoutineSet::ChoicesOf(routine, &saved);
}

void VesmarAssistant::SetRoutineChoice(const AssistantRoutine& routine, const std::u16string& option,
                                       const std::u16string& choice) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile)
        return;
    // The one profile text holds the choices of all routines, so it is parsed, changed in one
    // entry and written back whole.
    AssistantChoices saved =
        AssistantRoutineSet::ParseChoices(Utf::ToUtf16(profile->VesmarAssistantRoutineChoices));
    // The key joins both ids with a dot: option "ore" of routine "mine" is kept as "mine.ore".
    saved[routine.Id + u"." + option] = choice;
    profile->VesmarAssistantRoutineChoices = Utf::ToUtf8(AssistantRoutineSet::SaveChoices(saved));
}

// Settings --------------------------------------------------------------------------------------

void VesmarAssistant::set_Enabled(bool on) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    // Setting the value it already has does nothing, so no extra state report is sent.
    if (!profile || profile->VesmarAssistantOn == on)
        return;
    profile->VesmarAssistantOn = on;
    ++Version;
    report_.Pending = true;
    SendStateIfDue();
}

bool VesmarAssistant::get_Resume() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return profile && profile->VesmarAssistantResume;
}

void VesmarAssistant::set_Resume(bool on) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile || profile->VesmarAssistantResume == on)
        return;
    profile->VesmarAssistantResume = on;
    ++Version;
    // Written to disk at once, so the setting survives a session that ends abruptly. The record is
    // then made or dropped to match, even in the middle of a run.
    SaveProfile(profile);
    RenewResume();
}

AssistantGate::ScriptPace VesmarAssistant::get_Pace() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    const std::int32_t pace = profile ? profile->VesmarAssistantPace : 1;
    // A number outside 0 to 2, as a profile edited by hand may hold, gives the normal pace instead
    // of an invalid enum value.
    return pace >= 0 && pace <= 2 ? AssistantGate::ScriptPace(pace) : AssistantGate::ScriptPace::Normal;
}

void VesmarAssistant::set_Pace(AssistantGate::ScriptPace pace) {
    {
        // The gate gets the pace before the profile is looked at, so it applies even without a
        // profile; it is just not kept then.
        std::lock_guard lock(gateLock_);
        gate_.set_Pace(pace);
    }
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile || profile->VesmarAssistantPace == std::int32_t(pace))
        return;
    profile->VesmarAssistantPace = std::int32_t(pace);
    ++Version;
}

std::int32_t VesmarAssistant::get_StopBelowLife() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    // Limited on reading as well, because the profile's value may not have come through the
    // setter. 0 is the answer without a profile.
    return profile ? std::clamp(profile->VesmarAssistantStopLife, 0, 100) : 0;
}

void VesmarAssistant::set_StopBelowLife(std::int32_t percent) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    // Limited before the comparison, so asking for 130 while 100 is stored counts as no change.
    percent = std::clamp(percent, 0, 100);
    if (!profile || profile->VesmarAssistantStopLife == percent)
        return;
    profile->VesmarAssistantStopLife = percent;
    ++Version;
}

bool VesmarAssistant::get_ShowStrip() const {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    return !profile || profile->VesmarAssistantStrip;
}

void VesmarAssistant::set_ShowStrip(bool on) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile || profile->VesmarAssistantStrip == on)
        return;
    profile->VesmarAssistantStrip = on;
    ++Version;
    // Switched on during a run, the strip appears now, since Started has already passed.
    if (on && runner_.Run && hostWorld_ && services_.showStrip)
        services_.showStrip(*hostWorld_);
}

void VesmarAssistant::SetPaused(bool paused) {
    if (!runner_.Run || runner_.Held == paused)
        return;
    runner_.Hold(paused);
    ++Version;
    // A walk under way is run by the pathfinder and not by the script, so holding the runner alone
    // would leave the character walking. The path is thrown away, and going on later does not
    // bring it back.
    if (paused && InGame(hostWorld_) && hostWorld_->Player && hostWorld_->Player->Pathfinder) {
        Pathfinder& walk = *hostWorld_->Player->Pathfinder;
        walk.Path.clear();
        walk.PathSize = 0;
        walk.AutoWalking = false;
    }
}

bool VesmarAssistant::Forget(std::string Profile::*key) {
    // Refused while a script runs, because the host it works with is destroyed below.
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile || runner_.Run)
        return false;
    ((*profile).*key).clear();
    // The next host starts clean.
    host_.reset();
    // Cleared with the host, since SetPaused and set_ShowStrip look at this pointer without asking
    // whether a host exists.
    hostWorld_ = nullptr;
    ++Version;
    return true;
}

bool VesmarAssistant::ForgetNames() {
    return Forget(&Profile::VesmarAssistantAliases);
}

bool VesmarAssistant::ForgetRoutes() {
    return Forget(&Profile::VesmarAssistantRoutes);
}

void VesmarAssistant::SaveProfile(const std::shared_ptr<Profile>& profile) const {
    const std::filesystem::path folder =
        services_.profileFolder ? services_.profileFolder() : std::filesystem::path();
    if (!profile || folder.empty())
        return;
    // A failed write is logged and goes no further; the changed settings stay in the profile in
    // memory.
    try {
        ProfileManager::SaveOrThrow(*profile, folder, "profile.json");
    } catch (const std::exception& failure) {
        Log::Warn(std::string("assistant: the profile was not saved: ") + failure.what());
    }
}

// The agents' lists ------------------------------------------------------------------------------

void VesmarAssistant::VendorListsChanged(bool save) {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    // Lists that were never read are still empty, and writing them would wipe the player's saved
    // ones. Lists given from outside must not end up in the profile either.
    if (listsOverridden_ || !profile || !listsRead_)
        return;
    profile->VesmarAssistantBuyList = Utf::ToUtf8(buyList_.Write());
    profile->VesmarAssistantSellList = Utf::ToUtf8(sellList_.Write());
    if (save)
        SaveProfile(profile);
}

void VesmarAssistant::UseVendorLists(std::optional<AssistantVendorList> buy,
                                     std::optional<AssistantVendorList> sell) {
    // Only both lists together count as an override. With one missing, the lists are marked
    // unread, so the profile's take over at the next load.
    listsOverridden_ = buy && sell;
    buyList_ = buy ? std::move(*buy) : AssistantVendorList{};
    sellList_ = sell ? std::move(*sell) : AssistantVendorList{};
    listsRead_ = listsOverridden_;
    listsProfile_.reset();
    ++Version;
}

// Resume after reconnection ----------------------------------------------------------------------

std::int64_t VesmarAssistant::WallNow() const {
    // The record is compared with this clock in a later session, so it must be wall time and not
    // the frame clock.
    if (services_.wallClock)
        return services_.wallClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::u16string VesmarAssistant::get_ResumeName() const {
    // The form of the name tells Resume where to look: a routine's bare id, a library script's id
    // behind "@", or a player script's title. Both sides must change together.
    if (runningRoutine_)
        return *runningRoutine_;
    if (runningLibrary_)
        return u"@" + *runningLibrary_;
    return runner_.Title;
}

void VesmarAssistant::RenewResume() {
    if (runner_.Run && get_Resume())
        resume_ = AssistantResume{runningRoutine_.has_value(), get_ResumeName(), WallNow()};
    else
        resume_.reset();
    // Starts the refresh interval anew, so ResumeFrame does not write the record again right after
    // this save.
    resumeRefreshAt_ = Now();
    SaveResume();
}

void VesmarAssistant::SaveResume() {
    const std::filesystem::path folder =
        services_.profileFolder ? services_.profileFolder() : std::filesystem::path();
    if (!folder.empty())
        AssistantResume::Save(folder, resume_);
}

void VesmarAssistant::ResumeFrame(World& world) {
    if (runner_.Run) {
        // Whatever runs now takes the place of a resume still waiting, which must not start over
        // it later.
        pendingResume_.reset();
        // The record's time is renewed every 30 seconds during a run, so after a crash it still
        // shows roughly when the script last ran. A clock that went back also causes a refresh.
        if (resume_ && (resumeRefreshAt_ == Unset || Now() - resumeRefreshAt_ >= ResumeRefreshMs ||
                        Now() < resumeRefreshAt_)) {
            resumeRefreshAt_ = Now();
            resume_ = AssistantResume::Seen(*resume_, WallNow());
            SaveResume();
        }
        return;
    }
    if (!world.get_InGame() || !world.Player)
        return;
    std::int32_t connection;
    {
        // The send path changes the number from other threads, so it is copied under the lock and
        // only the copy is used.
        std::lock_guard lock(gateLock_);
        connection = connection_;
    }
    // The record is loaded once for each connection, when the player is first seen in the game on
    // it. A script that ends later on the same connection is therefore not taken up again.
    if (connection != resumeConnection_) {
        resumeConnection_ = connection;
        resumeSince_ = Now();
        pendingResume_.reset();
        const std::filesystem::path folder =
            services_.profileFolder ? services_.profileFolder() : std::filesystem::path();
        if (get_Resume() && !folder.empty())
            if (std::optional<AssistantResume> record = AssistantResume::Load(folder);
                record && AssistantResume::Due(*record, WallNow()))
                pendingResume_ = std::move(record);
    }
    if (!pendingResume_)
        return;
    // Seen in the game at 20000, the resume waits until 25000, is tried up to 80000 and is dropped
    // after that. The delay gives the world time to fill.
    const std::int64_t since = Now() - resumeSince_;
    if (since < ResumeDelayMs)
        return;
    if (!get_Resume() || since > ResumeWindowMs) {
        pendingResume_.reset();
        return;
    }
    // Here the record is kept, so a passing obstacle such as a dead character or a recording only
    // puts the resume off to a later frame within the window.
    if (CannotRun(&world, pendingResume_->Routine) || world.Player->get_IsDead())
        return;
    // Copied and cleared before the attempt, so there is a single try whatever its outcome.
    const AssistantResume record = *pendingResume_;
    pendingResume_.reset();
    std::u16string shown;
    const std::optional<std::u16string> error = Resume(world, record, shown);
    Resumed(world, shown, error);
}

std::optional<std::u16string> VesmarAssistant::Resume(World& world, const AssistantResume& record,
                                                      std::u16string& shown) {
    const bool pt = get_Portuguese();
    std::u16string error;
    // The stored name is the fallback for the message, replaced below by a translated one when
    // there is one.
    shown = record.Name;
    if (record.Routine) {
        // Holding the set keeps the routine pointer valid through the start, even if the
        // controller's set is replaced meanwhile.
        const std::shared_ptr<const AssistantRoutineSet> set = get_Routines();
        const AssistantRoutine* routine = set->Routine(record.Name);
        if (routine && !routine->Name.Of(pt).empty())
            shown = routine->Name.Of(pt);
        if (routine && StartRoutine(&world, routine, RoutineScript(routine), error))
            return std::nullopt;
        // When the routine exists but did not start, StartRoutine has already filled in the
        // reason; only a missing one needs its own text.
        if (!routine)
            error = Pick(pt, u"the routine is no longer in the game's files.",
                         u"a rotina não está mais nos arquivos do jogo.");
        return error;
    }
    if (record.Name.starts_with(u'@')) {
        // The mark is cut off before the search: "@fish" looks for "fish".
        const AssistantLibraryEntry* entry =
            AssistantLibrary::Entry(std::u16string_view(record.Name).substr(1));
        if (entry && !entry->Routine.Name.Of(pt).empty())
            shown = entry->Routine.Name.Of(pt);
        if (entry && StartLibrary(&world, *entry, error))
            return std::nullopt;
        if (!entry)
            error = Pick(pt, u"this version of the game no longer has that ready script.",
                         u"esta versão do jogo não tem mais esse script pronto.");
        return error;
    }
    AssistantStore& store = get_Store();
    // The name was read from a file, so it is checked before the store is asked for it.
    const std::optional<std::u16string> text =
        AssistantStore::ValidName(record.Name) ? store.Read(record.Name) : std::nullopt;
    if (text && StartScript(&world, record.Name, text, error))
        return std::nullopt;
    if (!text)
        error = Pick(pt, u"the script is no longer saved.", u"o script não está mais salvo.");
    return error;
}

void VesmarAssistant::Resumed(World& world, const std::u16string& name,
                              const std::optional<std::u16string>& error) {
    const bool pt = get_Portuguese();
    const std::u16string quoted = u"\"" + name + u"\"";
    std::u16string text;
    if (!error)
        text = pt ? u"O assistente voltou para " + quoted + u" depois da reconexão."
                  : u"The assistant went back to " + quoted + u" after the reconnection.";
    else
        text = (pt ? u"O assistente não pôde voltar para " : u"The assistant could not go back to ") +
               quoted + u": " + *error;
    Print(&world, text, error ? WarningHue : NormalHue);
    if (services_.toast)
        services_.toast(world, text, "assistant-resumed", error ? 4 : 1);
    // A failed resume drops the record on disk too, or each new connection would repeat the same
    // failure. After a success, Started has already written a fresh one.
    if (error) {
        resume_.reset();
        SaveResume();
    }
}
