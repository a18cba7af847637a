// VesmarNews: the product's changelog, fetched in the background, cached beside settings.json.
#include "login/VesmarNews.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "base/text/VesmarNames.h"
#include "config/ConfigurationResolver.h"
#include "config/Settings.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "login/HttpClient.h"
#include "login/HttpError.h"
#include "login/VesmarInstallHttp.h"

namespace {

using Json = nlohmann::json;

std::u16string Trim(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && Unicode::IsWhiteSpace(text[first]))
        ++first;
    while (last > first && Unicode::IsWhiteSpace(text[last - 1]))
        --last;
    return std::u16string(text.substr(first, last - first));
}

bool Blank(const std::optional<std::u16string>& text) {
    return !text || Trim(*text).empty();
}

bool Blank(const std::optional<std::string>& text) {
    return !text || Trim(Utf::ToUtf16(*text)).empty();
}

std::optional<std::string> String(const Json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        throw std::runtime_error("cannot read " + path.string());
    return bytes.str();
}

} // namespace

bool VesmarNews::Bilingual::IsEmpty() const {
    return Blank(Pt) && Blank(En);
}

std::u16string VesmarNews::Bilingual::Pick(bool portuguese) const {
    const std::optional<std::u16string>& wanted = portuguese ? Pt : En;
    const std::optional<std::u16string>& other = portuguese ? En : Pt;
    if (!Blank(wanted))
        return Trim(*wanted);
    if (!Blank(other))
        return Trim(*other);
    return {};
}

std::string VesmarNews::FeedAddress(std::string_view webAddress) {
    if (const char* address = std::getenv("VESMAR_NEWS_URL"); address && *address)
        return address;
    return std::string(webAddress) + "/api/changelog";
}

std::optional<std::filesystem::path> VesmarNews::SettingsFolder() {
    try {
        const std::filesystem::path settings = Settings::GetSettingsFilepath();
        if (settings.empty())
            return std::nullopt;
        const std::filesystem::path folder = std::filesystem::absolute(settings).parent_path();
        return folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(folder);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

VesmarNews::VesmarNews(Options options)
    : options_(std::move(options)), entries_(std::make_shared<const std::vector<Entry>>()) {}

VesmarNews::~VesmarNews() {
    stop_.Cancel();
    Wait();
}

void VesmarNews::Start() {
    std::lock_guard guard(lock_);
    if (running_)
        return;
    running_ = true;
    // 0 means "never started".
    startedAt_ = std::max<std::int64_t>(1, Clock::MonotonicMilliseconds());
    // The last task has cleared its flag: it is ending or gone.
    if (task_.joinable())
        task_.join();
    task_ = std::thread([this, folder = Folder()] {
        try {
            Refresh(folder);
        } catch (const std::exception& error) {
            Log::Warn(std::string("News: ") + error.what());
        } catch (...) {
            Log::Warn("News: unknown failure");
        }
        std::lock_guard end(lock_);
        running_ = false;
    });
}

void VesmarNews::RefreshIfOlder(std::chrono::milliseconds interval) {
    std::int64_t startedAt = 0;
    {
        std::lock_guard guard(lock_);
        startedAt = startedAt_;
    }
    if (IsDue(startedAt, Clock::MonotonicMilliseconds(), interval))
        Start();
}

bool VesmarNews::IsDue(std::int64_t startedAt, std::int64_t now, std::chrono::milliseconds interval) {
    return startedAt != 0 && now - startedAt >= interval.count();
}

void VesmarNews::Wait() {
    if (task_.joinable())
        task_.join();
}

bool VesmarNews::get_Running() {
    std::lock_guard guard(lock_);
    return running_;
}

void VesmarNews::Publish(std::vector<Entry> entries) {
    entries_.store(std::make_shared<const std::vector<Entry>>(std::move(entries)));
}

void VesmarNews::Refresh(const std::optional<std::filesystem::path>& folder) {
    const std::optional<std::filesystem::path> cache =
        folder ? std::optional<std::filesystem::path>(*folder / CacheName) : std::nullopt;
    if (cache && std::filesystem::exists(*cache)) {
        try {
            if (std::optional<std::vector<Entry>> cached = Parse(*ReadAll(*cache)))
                Publish(std::move(*cached));
        } catch (const std::exception& error) {
            Log::Warn(std::string("News: could not read the cache: ") + error.what());
        }
    }

    try {
        if (!client_)
            client_ = NewClient();
        VesmarInstall::Cancellation limited = VesmarInstall::Cancellation::LinkedTo(stop_);
        limited.CancelAfter(TimeLimit);
        std::string body;
        client_->Get(
            options_.Address, 0, limited,
            VesmarInstall::HttpClient::HeadLengthHandler(
                [](int status, std::optional<std::int64_t> declared) {
                    if (status < 200 || status > 299)
                        throw VesmarInstall::HttpError(status, "the server answered " + std::to_string(status));
                    if (declared && *declared > std::int64_t(MaxBytes))
                        throw std::runtime_error("the feed is too large");
                    return true;
                }),
            [&body](std::span<const char> block) {
                if (block.size() > MaxBytes - body.size())
                    throw std::runtime_error("the feed is too large");
                body.append(block.data(), block.size());
                return true;
            });
        if (std::optional<std::vector<Entry>> entries = Parse(body)) {
            Publish(std::move(*entries));
            if (cache)
                ConfigurationResolver::WriteFile(*cache, body, false);
        } else {
            Log::Warn("News: ignoring a response that is not a schema 1 feed");
        }
    } catch (const std::exception& error) {
        Log::Info(std::string("News: not fetched: ") + error.what());
    }
}

VesmarNews::Bilingual VesmarNews::Text(const Json& element) {
    if (!element.is_object())
        return {};
    Bilingual text;
    if (const std::optional<std::string> pt = String(element, "pt"))
        text.Pt = Utf::ToUtf16(*pt);
    if (const std::optional<std::string> en = String(element, "en"))
        text.En = Utf::ToUtf16(*en);
    return text;
}

std::optional<std::vector<VesmarNews::Entry>> VesmarNews::Parse(std::string_view bytes) {
    const Json root = Json::parse(bytes.begin(), bytes.end());
    if (!root.is_object())
        return std::nullopt;
    const auto schema = root.find("schema");
    // An integer number 1; "1.0" is no 32-bit integer.
    if (schema == root.end() || !schema->is_number_integer() || schema->get<std::int64_t>() != 1)
        return std::nullopt;

    std::vector<Entry> entries;
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array())
        return entries;
    for (const Json& element : *list) {
        if (!element.is_object())
            continue;
        Entry entry;
        const std::optional<std::string> id = String(element, "id");
        if (Blank(id))
            continue;
        entry.Id = *id;
        const auto title = element.find("title");
        entry.Title = title == element.end() ? Bilingual{} : Text(*title);
        if (entry.Title.IsEmpty())
            continue;
        if (const auto version = element.find("version"); version != element.end() && version->is_object()) {
            entry.ClientVersion = String(*version, "client");
            entry.ServerVersion = String(*version, "server");
        }
        if (const auto items = element.find("items"); items != element.end() && items->is_array()) {
            for (const Json& item : *items) {
                Bilingual text = Text(item);
                if (!text.IsEmpty())
                    entry.Items.push_back(std::move(text));
            }
        }
        entry.Date = String(element, "date");
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool VesmarNews::get_Unread() {
    const List entries = get_Entries();
    return IsUnread(*entries, SeenId());
}

bool VesmarNews::IsUnread(const std::vector<Entry>& entries, const std::optional<std::string>& seenId) {
    return !entries.empty() && (!seenId || entries.front().Id != *seenId);
}

void VesmarNews::MarkRead() {
    const List entries = get_Entries();
    if (entries->empty())
        return;
    const std::string id = entries->front().Id;
    {
        std::lock_guard guard(lock_);
        lastSeen_ = id;
        seenLoaded_ = true;
    }
    if (const std::optional<std::filesystem::path> folder = Folder()) {
        try {
            ConfigurationResolver::WriteFile(*folder / SeenName, id, false);
        } catch (const std::exception& error) {
            Log::Warn(std::string("News: could not save what was read: ") + error.what());
        }
    }
}

std::optional<std::string> VesmarNews::SeenId() {
    std::lock_guard guard(lock_);
    if (!seenLoaded_) {
        seenLoaded_ = true;
        try {
            const std::optional<std::filesystem::path> folder = Folder();
            if (folder && std::filesystem::exists(*folder / SeenName)) {
                if (const std::optional<std::string> text = ConfigurationResolver::ReadFile(*folder / SeenName))
                    lastSeen_ = Utf::ToUtf8(Trim(Utf::ToUtf16(*text)));
            }
        } catch (const std::exception&) {
            lastSeen_.reset();
        }
    }
    return lastSeen_;
}

std::optional<std::filesystem::path> VesmarNews::Folder() const {
    return options_.Folder ? options_.Folder() : SettingsFolder();
}

bool VesmarNews::get_Portuguese() {
    return VesmarNames::get_Portuguese();
}

std::u16string VesmarNews::FormatDate(const std::optional<std::string>& date, bool portuguese) {
    if (Blank(date))
        return {};
    const std::string& text = *date;
    const auto digits = [&text](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    bool exact = text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4) && digits(5, 2) &&
                 digits(8, 2);
    if (exact) {
        const int year = std::stoi(text.substr(0, 4));
        const int month = std::stoi(text.substr(5, 2));
        const int day = std::stoi(text.substr(8, 2));
        static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        exact = year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
                day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
    }
    if (!exact || !portuguese)
        return Utf::ToUtf16(text);
    return Utf::ToUtf16(text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4));
}

std::unique_ptr<VesmarInstall::HttpClient> VesmarNews::NewClient() {
    return options_.NewClient ? options_.NewClient() : VesmarInstall::Http();
}
