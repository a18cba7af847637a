// The login session kept across an update restart: resume.json in the game root.
#include "login/VesmarResume.h"

#include "core/Log.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "login/OwnerOnlyFile.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::int64_t UnixSeconds(VesmarResume::TimePoint time) {
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(Digits[b >> 4]);
        text.push_back(Digits[b & 0x0F]);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = StringHelper::HexDigitValue(static_cast<unsigned char>(text[i]));
        const int low = StringHelper::HexDigitValue(static_cast<unsigned char>(text[i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

// The member, or null when it is missing.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A JSON integer within T's range; floating-point numbers never count.
template <typename T>
std::optional<T> Integer(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(n);
    }
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 &&
             static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return std::nullopt;
        return static_cast<T>(n);
    }
    return std::nullopt;
}

std::optional<std::string> Text(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

// A string, or a null that reads as an empty text.
std::optional<std::string> TextOrNull(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value != nullptr && value->is_null())
        return std::string();
    return Text(object, key);
}

std::optional<VesmarResume::Record> Parse(const std::string& text) {
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;

    const std::optional<std::int64_t> format = Integer<std::int64_t>(document, "format");
    if (format != 1)
        return std::nullopt;

    const std::optional<std::string> tokenText = Text(document, "token");
    const std::optional<std::string> host = Text(document, "host");
    const std::optional<std::string> account = Text(document, "account");
    const std::optional<std::uint16_t> port = Integer<std::uint16_t>(document, "port");
    const std::optional<std::uint32_t> serial = Integer<std::uint32_t>(document, "serial");
    if (!tokenText || !host || !account || !port || !serial)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> token = FromHex(*tokenText);
    if (!token || token->empty() || token->size() > VesmarResume::MaxTokenLength || host->empty() ||
        account->empty() || *port == 0 || *serial == 0)
        return std::nullopt;

    const std::optional<std::uint32_t> key = Integer<std::uint32_t>(document, "key");
    const std::optional<std::string> server = TextOrNull(document, "server");
    const std::optional<std::string> character = TextOrNull(document, "character");
    const std::optional<std::uint32_t> flags = Integer<std::uint32_t>(document, "flags");
    const std::optional<std::int64_t> expires = Integer<std::int64_t>(document, "expires");
    if (!key || !server || !character || !flags || !expires)
        return std::nullopt;

    VesmarResume::Record record;
    record.Token = std::move(*token);
    record.Expires = *expires;
    record.Session.Host = *host;
    record.Session.Port = *port;
    record.Session.Key = *key;
    record.Session.Account = Utf::ToUtf16(*account);
    record.Session.ServerName = Utf::ToUtf16(*server);
    record.Session.Character = Utf::ToUtf16(*character);
    record.Session.ListFlags = *flags;
    record.Serial = *serial;
    return record;
}

std::string ToJson(const VesmarResume::Record& record) {
    nlohmann::ordered_json document;
    document["format"] = 1;
    document["token"] = ToHex(record.Token);
    document["expires"] = record.Expires;
    document["host"] = record.Session.Host;
    document["port"] = record.Session.Port;
    document["key"] = record.Session.Key;
    document["serial"] = record.Serial;
    document["account"] = Utf::ToUtf8(record.Session.Account);
    document["server"] = Utf::ToUtf8(record.Session.ServerName);
    document["character"] = Utf::ToUtf8(record.Session.Character);
    document["flags"] = record.Session.ListFlags;
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

VesmarResume::Record VesmarResume::Create(std::vector<std::uint8_t> token, std::uint32_t seconds,
                                          TimePoint now, VesmarResume::Session session,
                                          std::uint32_t serial) {
    Record record;
    record.Token = std::move(token);
    // Whole seconds: adding them after flooring gives the same second.
    record.Expires = UnixSeconds(now) + seconds;
    record.Session = std::move(session);
    record.Serial = serial;
    return record;
}

void VesmarResume::Save(const std::filesystem::path& folder, const Record& record) {
    OwnerOnlyFile::Write(folder / FileName, ToJson(record));
}

std::optional<VesmarResume::Record> VesmarResume::Load(const std::filesystem::path& folder, TimePoint now) {
    if (!Pending(folder))
        return std::nullopt;
    std::optional<Record> record = Read(folder / FileName);
    if (!record) {
        Log::Warn("Resume: resume.json is broken, ignoring it");
        Delete(folder);
        return std::nullopt;
    }
    if (IsExpired(*record, now)) {
        Log::Info("Resume: the token has expired, ignoring it");
        Delete(folder);
        return std::nullopt;
    }
    return record;
}

std::optional<VesmarResume::Record> VesmarResume::Read(const std::filesystem::path& path) {
    try {
        return Parse(OwnerOnlyFile::Read(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool VesmarResume::IsExpired(const Record& record, TimePoint now) {
    return UnixSeconds(now) >= record.Expires;
}

bool VesmarResume::Pending(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(folder / FileName, error);
}

void VesmarResume::Delete(const std::filesystem::path& folder) {
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::remove(folder / FileName, error);
    if (error)
        Log::Warn("Resume: could not delete resume.json: " + error.message());
}
