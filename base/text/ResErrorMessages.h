// The ResErrorMessages text table: one getter a key, in the interface language.
// The texts live in base/text/data/ResErrorMessages.tsv; the build checks that this
// header and that file name the same keys.
#pragma once

#include "base/text/ResTable.h"

#include <string>

class ResErrorMessages {
public:
    // The table's lookup object, made on first use and kept for the run.
    static const ResTable& get_ResourceManager();

    static std::u16string get_AnotherCharacterOnline();
    static std::u16string get_CharacterAlreadyExists();
    static std::u16string get_CharacterDoesNotExist();
    static std::u16string get_CharacterIsNotOldEnough();
    static std::u16string get_CharacterIsQueuedForBackup();
    static std::u16string get_CharacterPasswordInvalid();
    static std::u16string get_CharacterTransferInProgress();
    static std::u16string get_ClientCouldNotAttachToServer();
    static std::u16string get_ClientPathIsNotAValidEODirectory();
    static std::u16string get_CommunicationProblem();
    static std::u16string get_CouldNotAttachServer();
    static std::u16string get_CouldntCarryOutYourRequest();
    static std::u16string get_CouldntConnectToEO();
    static std::u16string get_ErrorInSynchronization();
    static std::u16string get_GeneralIGRAuthenticationFailure();
    static std::u16string get_IdleTooLong();
    static std::u16string get_IncorrectNamePassword();
    static std::u16string get_IncorrectPassword();
    static std::u16string get_NameIsInvalid();
    static std::u16string get_SomeoneIsAlreadyUsingThisAccount();
    static std::u16string get_ThatCharacterDoesNotExist();
    static std::u16string get_ThatCharacterIsBeingPlayed();
    static std::u16string get_ThatIsOutOfSight();
    static std::u16string get_ThatIsTooFarAway();
    static std::u16string get_ThatItemDoesNotBelongToYou();
    static std::u16string get_TheIGRConcurrencyLimitHasBeenMet();
    static std::u16string get_TheIGRTimeLimitHasBeenMet();
    static std::u16string get_YouAreAlreadyHoldingAnItem();
    static std::u16string get_YouCanNotPickThatUp();
    static std::u16string get_YourAccountCredentialsAreInvalid();
    static std::u16string get_YourAccountHasBeenBlocked();
};
