// Collects the console log of one test: as plain text or as (level, text) lines.
#pragma once

#include "core/Log.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// Everything logged while it lives, stamped with a fixed time.
class LogCapture {
public:
    struct Line {
        std::string level; // "Trace", "Warning", "Error", ...
        std::string text;
    };

    LogCapture() {
        Log::ResetForTests();
        Log::SetOutput(&out_);
        Log::SetTimeSource([] { return std::chrono::system_clock::from_time_t(0); });
        Log::Start(255);
    }
    ~LogCapture() {
        Log::ResetForTests();
        Log::SetOutput(nullptr);
        Log::SetTimeSource(nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The whole output as written.
    std::string Text() const { return out_.str(); }
    bool Contains(const std::string& part) const { return out_.str().find(part) != std::string::npos; }

    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        std::istringstream in(out_.str());
        std::string raw;
        while (std::getline(in, raw)) {
            // "date time | <label> | text"
            const auto first = raw.find(" | ");
            const auto second = first == std::string::npos ? std::string::npos : raw.find(" | ", first + 3);
            if (second == std::string::npos) {
                lines.push_back({"", raw});
                continue;
            }
            std::string label = raw.substr(first + 3, second - first - 3);
            label.erase(0, label.find_first_not_of(' '));
            label.erase(label.find_last_not_of(' ') + 1);
            lines.push_back({label, raw.substr(second + 3)});
        }
        return lines;
    }

    std::vector<std::string> Texts(const std::string& level) const {
        std::vector<std::string> texts;
        for (const Line& line : Lines()) {
            if (line.level == level)
                texts.push_back(line.text);
        }
        return texts;
    }

    void Clear() { out_.str(""); }

private:
    std::ostringstream out_;
};

} // namespace TestSupport
