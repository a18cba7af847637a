// Reading the published update manifest, and the order of dotted versions.
#include "login/VesmarInstallManifest.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "base/text/InvariantNumber.h"
#include "base/text/Vesmar.h"
#include "login/VesmarUpdates.h"

namespace VesmarInstall {

namespace {

using Json = nlohmann::json;
using Kind = InstallError::Kind;

// The text after the last dot is pushed as well, so even an empty version gives one part. A part
// that does not parse becomes 0 and does not shift the parts after it.
std::vector<std::int32_t> VersionParts(std::string_view version) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = version.find('.', start);
        std::int32_t part = 0;
        // The last part has no dot after it, so npos goes to substr as the count and takes the
        // rest. "0.4.62" is read at starts 0, 2 and 4, with counts 1, 1 and npos.
        if (!InvariantNumber::TryParse(
                version.substr(start, end == std::string_view::npos ? end : end - start), part))
            part = 0;
        parts.push_back(part);
        if (end == std::string_view::npos)
            return parts;
        // After a trailing dot, start equals the length of the text. substr accepts that position
        // and gives an empty part, so such a version does not throw.
        start = end + 1;
    }
}

// The reference points into `object`, so the document must outlive it and stay unchanged. Callers
// check with ObjectOf first; on a value that is no object, find gives end() and the error would
// speak of a missing key instead of the wrong kind.
const Json& Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        throw InstallError(Kind::KeyNotFound, std::string("the manifest has no \"") + key + "\"");
    return *found;
}

// Hands its argument back so that the check can stand inside an expression, as in the loop over
// the clients.
const Json& ObjectOf(const Json& value, const char* what) {
    if (!value.is_object())
        throw InstallError(Kind::WrongKind, std::string("the manifest's ") + what + " is not an object");
    return value;
}

std::string StringOf(const Json& value, const char* what) {
    if (!value.is_string())
        throw InstallError(Kind::WrongKind, std::string("the manifest's \"") + what + "\" is not a string");
    return value.get<std::string>();
}

std::int64_t Int64Of(const Json& value, const char* what) {
    // Unsigned goes first because is_number_integer is also true for unsigned values, and reading
    // one above the signed maximum as int64 would turn it negative. 9223372036854775808 is refused
    // here, while -5 passes on to the signed branch.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw InstallError(Kind::Format, std::string("the manifest's \"") + what + "\" is too large");
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // Only floating-point values are left. 1.0 and 1e3 are refused too, although their value is
    // whole, and so is an integer too long for 64 bits, which the parser stores as a double.
    if (value.is_number())
        throw InstallError(Kind::Format,
                           std::string("the manifest's \"") + what + "\" is not a whole number");
    throw InstallError(Kind::WrongKind, std::string("the manifest's \"") + what + "\" is not a number");
}

// One bad entry refuses the whole manifest, so no caller ever plans from part of a list. The
// entries keep their order in the JSON.
std::vector<FileEntry> Files(const Json& value, const char* what) {
    if (!value.is_array())
        throw InstallError(Kind::WrongKind, std::string("the manifest's \"") + what + "\" is not a list");
    std::vector<FileEntry> files;
    files.reserve(value.size());
    for (const Json& element : value) {
        ObjectOf(element, "file entry");
        FileEntry entry;
        entry.Path = StringOf(Member(element, "path"), "path");
        entry.Size = Int64Of(Member(element, "size"), "size");
        entry.Sha256 = StringOf(Member(element, "sha256"), "sha256");
        // "exec" is the one optional member: without it the entry keeps FileEntry's own default. A
        // null counts as present and is refused.
        if (const auto exec = element.find("exec"); exec != element.end()) {
            if (!exec->is_boolean())
                throw InstallError(Kind::WrongKind, "the manifest's \"exec\" is not true or false");
            entry.Exec = exec->get<bool>();
        }
        // PlanData joins this path to the data folder without a check of its own, so a path that
        // leads elsewhere has to stop here. A size of 0 is accepted, for an empty file.
        if (!VesmarUpdates::SafePath(entry.Path) || !VesmarUpdates::IsSha256(entry.Sha256) || entry.Size < 0)
            throw InstallError(Kind::InvalidData, "the manifest lists a bad file: " + entry.Path);
        files.push_back(std::move(entry));
    }
    return files;
}

std::string Resolve(std::string_view base, const std::string& reference) {
    std::optional<std::string> resolved = ResolveAddress(base, reference);
    if (!resolved)
        throw InstallError(Kind::InvalidData, "the manifest's \"files_url\" is not an address: " + reference);
    return std::move(*resolved);
}

} // namespace

std::optional<std::string> ResolveAddress(std::string_view base, std::string_view reference) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url)
        throw std::bad_alloc();
    // curl reads up to a terminating zero, which a string_view need not have, so both texts are
    // copied.
    const std::string baseText(base);
    const std::string referenceText(reference);
    // Without a usable base only an absolute reference resolves.
    if (curl_url_set(url.get(), CURLUPART_URL, baseText.c_str(), 0) != CURLUE_OK)
        url.reset(curl_url());
    char* resolved = nullptr;
    // Setting an address on a handle that already holds one resolves it against the one held: with
    // a base path of /a/m.json, "files/" becomes /a/files/. An absolute reference replaces the
    // base.
    if (curl_url_set(url.get(), CURLUPART_URL, referenceText.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        return std::nullopt;
    // curl allocated this text and curl_free must release it, so it is copied first.
    std::string text(resolved);
    curl_free(resolved);
    return text;
}

bool Newer(std::string_view a, std::string_view b) {
    const std::vector<std::int32_t> left = VersionParts(a);
    const std::vector<std::int32_t> right = VersionParts(b);
    // Runs to the end of the longer version: "1.2" against "1.2.1" compares 0 with 1 at the third
    // part and is older.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::int32_t x = i < left.size() ? left[i] : 0;
        const std::int32_t y = i < right.size() ? right[i] : 0;
        // The first difference decides, whatever follows: "1.0.9" is newer than "0.9.10". Equal
        // versions fall through to false, so neither is newer than the other.
        if (x != y)
            return x > y;
    }
    return false;
}

Manifest ParseManifest(std::string_view bytes, std::string_view address) {
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        // The library's exception is turned into InstallError, the type that the other checks here
        // throw.
        throw InstallError(Kind::Json, std::string("the manifest is not valid JSON: ") + e.what());
    }
    ObjectOf(document, "document");

    // The format is settled before any other member is read, so a manifest of another layout gives
    // the "too old" text and not an error about some missing member. A manifest without "format"
    // gives that text as well.
    const auto format = document.find("format");
    bool current = false;
    if (format != document.end()) {
        const std::int64_t value = Int64Of(*format, "format");
        // A number outside 32 bits is a malformed document, not another format: 2 gives the "too
        // old" text, 3000000000 gives Format.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            throw InstallError(Kind::Format, "the manifest's \"format\" is too large");
        current = value == 1;
    }
    if (!current)
        throw InstallError(
            Kind::InvalidData,
            Vesmar::Text("This client is too old for the server; download it again from the site.",
                         "Este cliente é antigo demais para o servidor; baixe-o de novo no site."));

    Manifest manifest;
    // "clients" may be missing, which leaves the map empty; a build that is present must be
    // complete.
    if (const auto clients = document.find("clients"); clients != document.end()) {
        for (const auto& [platform, value] : ObjectOf(*clients, "\"clients\"").items()) {
            ObjectOf(value, "client build");
            ClientBuild build;
            build.Version = StringOf(Member(value, "version"), "version");
            build.Files = Files(Member(value, "files"), "files");
            manifest.Clients[platform] = std::move(build);
        }
    }
    manifest.Published = StringOf(Member(document, "published"), "published");
    // The manifest's own address is the base, so a relative "files_url" follows the manifest to
    // wherever it was fetched from.
    manifest.FilesUrl = Resolve(address, StringOf(Member(document, "files_url"), "files_url"));
    manifest.Data = Files(Member(document, "data"), "data");
    return manifest;
}

} // namespace VesmarInstall
