// The log of one fuzz iteration, counted by level, so that targets can check "one warning".
#pragma once

#include "core/Log.h"

#include <chrono>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace Fuzz {

// Everything logged while it lives goes to memory, not to the terminal.
class FuzzLog {
public:
    FuzzLog() {
        Log::ResetForTests();
        Log::SetOutput(&out_);
        Log::SetTimeSource([] { return std::chrono::system_clock::from_time_t(0); });
        Log::Start(255);
    }
    ~FuzzLog() {
        Log::ResetForTests();
        Log::SetOutput(nullptr);
        Log::SetTimeSource(nullptr);
    }
    FuzzLog(const FuzzLog&) = delete;
    FuzzLog& operator=(const FuzzLog&) = delete;

    // Lines of the level ("Warning", "Error", ...) since the last Clear.
    std::size_t Count(std::string_view level) const {
        const std::string text = out_.str();
        std::size_t count = 0;
        // "date time | <label> | text": the label lies between the first two bars.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string_view line(text.data() + start, end - start);
            const std::size_t first = line.find(" | ");
            const std::size_t second = first == std::string_view::npos ? first : line.find(" | ", first + 3);
            if (second != std::string_view::npos) {
                std::string_view label = line.substr(first + 3, second - first - 3);
                while (!label.empty() && label.front() == ' ')
                    label.remove_prefix(1);
                while (!label.empty() && label.back() == ' ')
                    label.remove_suffix(1);
                count += label == level ? 1 : 0;
            }
            start = end + 1;
        }
        return count;
    }
    // Lines whose message (after the level) begins with `prefix`: a message of the code, not a
    // piece of the input that another line repeats.
    std::size_t Starting(std::string_view prefix) const {
        const std::string text = out_.str();
        std::size_t count = 0;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string_view line(text.data() + start, end - start);
            const std::size_t first = line.find(" | ");
            const std::size_t second = first == std::string_view::npos ? first : line.find(" | ", first + 3);
            if (second != std::string_view::npos && line.substr(second + 3).starts_with(prefix))
                ++count;
            start = end + 1;
        }
        return count;
    }
    // Lines whose message holds `part` anywhere.
    std::size_t Containing(std::string_view part) const {
        const std::string text = out_.str();
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size()))
            ++count;
        return count;
    }
    std::size_t Warnings() const { return Count("Warning"); }
    std::size_t Errors() const { return Count("Error"); }
    void Clear() { out_.str(""); }

private:
    std::ostringstream out_;
};

} // namespace Fuzz
