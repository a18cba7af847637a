// Test helper: collects what the console log writes while it lives.
#pragma once

#include "base/Log.h"

#include <sstream>
#include <string>

namespace NetClientExtTest {

class WarningLog {
public:
    WarningLog() {
        Log::ResetForTests();
        Log::SetOutput(&lines_);
        Log::Start(std::uint8_t{255});
    }
    ~WarningLog() {
        Log::ResetForTests();
        Log::SetOutput(nullptr);
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    [[nodiscard]] bool HasWarning() const { return lines_.str().find("Warning") != std::string::npos; }

private:
    std::ostringstream lines_;
};

} // namespace NetClientExtTest
