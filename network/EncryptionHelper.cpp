// Picks the cipher kind and login keys from the client version, starts the
// ciphers of each connection and encrypts outgoing packets.
#include "network/EncryptionHelper.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t Version(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                                std::uint32_t revision) {
    return major << 24 | minor << 16 | build << 8 | revision;
}

EncryptionType KindFor(std::uint32_t version) {
    if (version <= Version(2, 0, 0, 0)) {
        if (version < Version(1, 25, 35, 0))
            return EncryptionType::OLD_BFISH;
        if (version == Version(1, 25, 36, 0))
            return EncryptionType::BLOWFISH__1_25_36;
        return EncryptionType::BLOWFISH;
    }
    if (version <= Version(2, 0, 3, 0))
        return EncryptionType::BLOWFISH__2_0_3;
    return EncryptionType::TWOFISH_MD5;
}

// The revision takes no part, so versions differing only there share their keys. All arithmetic is
// unsigned and wraps at 32 bits, which the result relies on.
EncryptionHelper::LoginKeys DeriveKeys(std::uint32_t version, const CipherTables::LoginKeyConstants& c) {
    const std::uint32_t major = (version >> 24) & 0xFF;
    const std::uint32_t minor = (version >> 16) & 0xFF;
    const std::uint32_t build = (version >> 8) & 0xFF;
    const auto& m = c.multipliers;

    // For 2.0.3 this starts as 0x100003; the next two steps give 0x100123 and then 0x1001230. The
    // shift must stay between the XORs, since those after it are not shifted.
    std::uint32_t key2 = (major << 9 | minor) << 10 | build;
    key2 ^= (build * build) << 5;
    key2 <<= 4;
    key2 ^= minor * minor;
    key2 ^= minor * m[0];
    key2 ^= build * m[1];
    key2 ^= c.masks[0];

    // Minor and build swap places compared with key 2, so 2.0.3 starts as 0x806000.
    std::uint32_t key3 = ((major << 9 | build) << 10 | minor) << 3;
    key3 ^= build * build * m[2];
    key3 ^= minor * minor;
    key3 ^= minor * m[3];
    key3 ^= build * m[4];
    key3 ^= c.masks[1];

    return {key2 - 1, key2, key3};
}

bool UsesBlowfish(EncryptionType kind) {
    return kind == EncryptionType::OLD_BFISH || kind == EncryptionType::BLOWFISH__1_25_36 ||
           kind == EncryptionType::BLOWFISH || kind == EncryptionType::BLOWFISH__2_0_3;
}

bool UsesTwofish(EncryptionType kind) {
    return kind == EncryptionType::BLOWFISH__2_0_3 || kind == EncryptionType::TWOFISH_MD5;
}

} // namespace

EncryptionHelper::Selection EncryptionHelper::CalculateEncryption(std::uint32_t version,
                                                                  const CipherTables& tables) {
    Selection selection;
    // KindFor would give the same kind for this version; only the keys differ. Without the fixed
    // keys they stay absent, even if the derivation constants are present.
    if (version == FixedKeysVersion) {
        selection.kind = EncryptionType::BLOWFISH__2_0_3;
        if (tables.loginFixedKeys)
            selection.keys = *tables.loginFixedKeys;
        return selection;
    }
    selection.kind = KindFor(version);
    if (tables.loginKeys)
        selection.keys = DeriveKeys(version, *tables.loginKeys);
    return selection;
}

EncryptionHelper::EncryptionHelper(std::uint32_t version, const CipherTables& tables) : version_(version) {
    Selection selection = CalculateEncryption(version, tables);
    kind_ = selection.kind;
    keys_ = selection.keys;
    if (kind_ == EncryptionType::NONE)
        return;

    // Gathers every absent entry before giving up, so one message names them all.
    std::vector<std::string> lacking;
    if (!keys_)
        lacking.emplace_back(version == FixedKeysVersion ? "login_fixed_keys"
                                                         : "login_key_multipliers and login_key_masks");
    if (!tables.loginRegisterMasks)
        lacking.emplace_back("login_register_masks");
    if (kind_ == EncryptionType::BLOWFISH__1_25_36 && !tables.loginStep12536)
        lacking.emplace_back("login_step_1_25_36");
    if (UsesBlowfish(kind_) && !tables.blowfish)
        lacking.emplace_back("the Blowfish tables");

    if (!lacking.empty()) {
        std::string list;
        for (std::size_t i = 0; i < lacking.size(); ++i)
            list += (i == 0 ? "" : ", ") + lacking[i];
        missing_ = "the cipher kind " + std::string(EncryptionTypeName(kind_)) + " needs " + list +
                   " from the cipher tables";
        if (!tables.problem.empty())
            missing_ += ", but " + tables.problem;
        return;
    }

    // The step constants are required only for BLOWFISH__1_25_36, which was checked above; other
    // kinds get zeros.
    login_.emplace(*tables.loginRegisterMasks,
                   tables.loginStep12536.value_or(CipherTables::LoginStep12536{}));
    if (UsesBlowfish(kind_))
        blowfish_ = std::make_unique<BlowfishEncryption>(*tables.blowfish);
}

void EncryptionHelper::Initialize(bool isLogin, std::uint32_t seed) {
    if (kind_ == EncryptionType::NONE)
        return;
    // Must precede any use of login_, blowfish_ or keys_, which may be empty when tables are
    // lacking.
    if (!missing_.empty())
        throw EncryptionError("Encryption: " + missing_);
    if (isLogin) {
        login_->Initialize(seed, (*keys_)[0], (*keys_)[1], (*keys_)[2]);
        loginStarted_ = true;
        return;
    }
    // Not an either-or: BLOWFISH__2_0_3 passes both tests and starts both ciphers.
    if (UsesBlowfish(kind_))
        blowfish_->Initialize();
    if (UsesTwofish(kind_))
        twofish_.Initialize(seed, kind_ == EncryptionType::TWOFISH_MD5);
    gameStarted_ = true;
}

void EncryptionHelper::Encrypt(bool isLogin, const std::uint8_t* source, std::uint8_t* destination,
                               std::size_t size) {
    if (kind_ == EncryptionType::NONE) {
        if (source != destination)
            std::copy(source, source + size, destination);
        return;
    }
    // Each mode has its own flag, so starting the login cipher does not allow game packets. A kind
    // that lacks tables never sets either flag and so ends here instead of passing bytes through.
    if (!(isLogin ? loginStarted_ : gameStarted_))
        throw EncryptionError(std::string("Encryption: the ") + (isLogin ? "login" : "game") +
                              " cipher was not started");
    if (isLogin) {
        switch (kind_) {
        case EncryptionType::OLD_BFISH:
            login_->Encrypt_OLD(source, destination, size);
            return;
        case EncryptionType::BLOWFISH__1_25_36:
            login_->Encrypt_1_25_36(source, destination, size);
            return;
        default:
            login_->Encrypt(source, destination, size);
            return;
        }
    }
    switch (kind_) {
    case EncryptionType::BLOWFISH__2_0_3:
        // Blowfish runs first and Twofish then works in place on its output. The order determines
        // the bytes sent, and both streams advance by the same size.
        blowfish_->Encrypt(source, destination, size);
        twofish_.Encrypt(destination, destination, size);
        return;
    case EncryptionType::TWOFISH_MD5:
        twofish_.Encrypt(source, destination, size);
        return;
    // OLD_BFISH, BLOWFISH__1_25_36 and BLOWFISH differ only in the login cipher; their game stream
    // is the same.
    default:
        blowfish_->Encrypt(source, destination, size);
        return;
    }
}
