// A published release on a loopback HTTP server for the set-up tests: data files and client builds
// in the store, the manifest that lists them at "/client/manifest.json".
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Sha256Hex.h"
#include "support/TestHttpServer.h"

namespace TestSupport {

// Collects data files and client builds, then serves them over HTTP together with a JSON manifest
// that describes them. The Add methods only store contents in memory; nothing is served until
// Publish, which builds the manifest and lets Entry put each file on the server while writing its
// record. Files are served under the hash of their content, so the manifest is what links a path
// to its download. Anything added after Publish needs another call to appear.
class ManifestServer {
public:
    struct Listed {
        std::string path;
        std::string content;
        bool exec = false;
    };

    static std::string Sha256(const std::string& content) { return Sha256Hex(content); }

    void AddData(const std::string& path, std::string content) { data.push_back({path, std::move(content)}); }
    // Every file below the folder as a data file.
    void AddFolder(const std::filesystem::path& folder) {
        // Descends into subfolders; the order of the entries is up to the file system, so the
        // manifest's order may vary too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            // Binary mode keeps the bytes unchanged, which the size and hash in the manifest
            // depend on.
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << file.rdbuf();
            // Paths are relative to the folder and use forward slashes on every platform.
            AddData(entry.path().lexically_relative(folder).generic_string(), content.str());
        }
    }
    // A build for the platform with files below "Vesmar Shard.app/".
    void AddClient(const std::string& version, std::vector<Listed> files, const std::string& platform = "macos-x64") {
        // There is one build per platform: a second call for the same one replaces the first.
        clients[platform] = {version, std::move(files)};
    }

    // Serves the files and the manifest; its address.
    std::string Publish() {
        std::string json = R"({"format": 1, "published": "2026-12-28T05:00:00Z", "files_url": "/files/", "data": [)";
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (i > 0)
                json += ",";
            json += Entry(data[i]);
        }
        json += R"(], "clients": {)";
        bool first = true;
        // The map yields platforms sorted by name, whatever order they were added in.
        for (const auto& [platform, build] : clients) {
            if (!first)
                json += ",";
            json += "\"" + platform + R"(": {"version": ")" + build.first + R"(", "files": [)";
            for (std::size_t i = 0; i < build.second.size(); ++i) {
                if (i > 0)
                    json += ",";
                json += Entry(build.second[i]);
            }
            json += "]}";
            first = false;
        }
        json += "}}";
        // Comes after the loops because Entry has by then served each file the manifest names.
        server.Serve(ManifestTarget, json);
        return server.Url(ManifestTarget);
    }

    // Counts data files only, not client builds; equal contents under two paths count twice.
    std::int64_t DataBytes() const {
        std::int64_t total = 0;
        for (const Listed& file : data)
            total += std::int64_t(file.content.size());
        return total;
    }

    static constexpr const char* ManifestTarget = "/client/manifest.json";
    TestHttpServer server;
    std::vector<Listed> data;
    std::map<std::string, std::pair<std::string, std::vector<Listed>>> clients;

private:
    std::string Entry(const Listed& file) {
        const std::string hash = Sha256(file.content);
        // Files with equal content share one address, since only the hash goes into it.
        server.Serve("/files/" + hash, file.content);
        // Path and hash go into the JSON unescaped, so a path must not contain quotes or
        // backslashes.
        return R"({"path": ")" + file.path + R"(", "size": )" + std::to_string(file.content.size()) +
               R"(, "sha256": ")" + hash + R"(", "exec": )" + (file.exec ? "true" : "false") + "}";
    }
};

} // namespace TestSupport
