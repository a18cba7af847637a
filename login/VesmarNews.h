// VesmarNews: the product's changelog, fetched in the background, cached beside settings.json,
// with the read mark that tells the top bar whether there is unread news.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "login/Cancellation.h"

namespace VesmarInstall {
class HttpClient;
}

// One for the run, owned by the production wiring. The fetch runs on a thread of its own; the
// entries are published whole, so the main thread reads them without the lock.
class VesmarNews {
public:
    struct Bilingual {
        std::optional<std::u16string> Pt;
        std::optional<std::u16string> En;

        // Both texts null, empty or white space.
        bool IsEmpty() const;
        // The wanted language's text, else the other one, trimmed; empty when both are blank.
        std::u16string Pick(bool portuguese) const;
        friend bool operator==(const Bilingual&, const Bilingual&) = default;
    };

    struct Entry {
        std::string Id;
        std::optional<std::string> Date;
        std::optional<std::string> ClientVersion;
        std::optional<std::string> ServerVersion;
        Bilingual Title;
        std::vector<Bilingual> Items;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    using List = std::shared_ptr<const std::vector<Entry>>;

    static constexpr std::size_t MaxBytes = 524288;
    static constexpr std::chrono::milliseconds TimeLimit{12000};
    static constexpr const char* CacheName = "news.json";
    static constexpr const char* SeenName = "news.seen";

    struct Options {
        // The feed's whole address.
        std::string Address;
        // The folder of settings.json; none when it cannot be resolved.
        std::function<std::optional<std::filesystem::path>()> Folder;
        // The HTTP client for the run's fetches; the installer's by default.
        std::function<std::unique_ptr<VesmarInstall::HttpClient>()> NewClient;
    };

    // The site's feed: `webAddress` + "/api/changelog", VESMAR_NEWS_URL when that is set.
    static std::string FeedAddress(std::string_view webAddress);
    // The folder that holds settings.json, or none.
    static std::optional<std::filesystem::path> SettingsFolder();

    explicit VesmarNews(Options options);
    // Cancels a running fetch and waits for it, which the time limit bounds.
    ~VesmarNews();
    VesmarNews(const VesmarNews&) = delete;
    VesmarNews& operator=(const VesmarNews&) = delete;

    // Starts a fetch unless one is running.
    void Start();
    // Starts a fetch when one was started before and the interval has passed since.
    void RefreshIfOlder(std::chrono::milliseconds interval);
    static bool IsDue(std::int64_t startedAt, std::int64_t now, std::chrono::milliseconds interval);
    // The fetch itself, on the caller's thread: the cache first, then the site.
    void Refresh(const std::optional<std::filesystem::path>& folder);
    // Waits for a running fetch to end.
    void Wait();

    // The entries of a schema 1 feed; none for anything else. Malformed JSON throws.
    static std::optional<std::vector<Entry>> Parse(std::string_view bytes);
    // The (pt, en) pair of a two-language value.
    static Bilingual Text(const nlohmann::json& element);

    List get_Entries() const { return entries_.load(); }
    bool get_Running();
    bool get_Unread();
    static bool IsUnread(const std::vector<Entry>& entries, const std::optional<std::string>& seenId);
    // Marks the newest entry read, in memory and in news.seen.
    void MarkRead();
    std::optional<std::string> SeenId();
    std::optional<std::filesystem::path> Folder() const;

    // The interface culture is exactly "pt-BR".
    static bool get_Portuguese();
    // "yyyy-MM-dd" as "dd/MM/yyyy" in Portuguese; anything else unchanged; empty for a blank date.
    static std::u16string FormatDate(const std::optional<std::string>& date, bool portuguese);

private:
    std::unique_ptr<VesmarInstall::HttpClient> NewClient();
    void Publish(std::vector<Entry> entries);

    Options options_;
    std::atomic<List> entries_;
    std::unique_ptr<VesmarInstall::HttpClient> client_; // the fetch thread's only
    VesmarInstall::Cancellation stop_;

    std::mutex lock_;
    std::optional<std::string> lastSeen_;
    bool seenLoaded_ = false;
    bool running_ = false;
    std::int64_t startedAt_ = 0;
    std::thread task_;
};
