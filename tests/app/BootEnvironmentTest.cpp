/*
 * Checks how the client's environment helpers turn locale names into three-letter language codes,
 * choose the system language, report the version and keep thread names. The language test changes
 * the process's real locale variables, so it saves them first and puts them back at the end. The
 * other tests call the helpers directly and leave those variables alone.
 */
#include "config/CRVEnviroment.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"

namespace {

TEST(BootEnvironment, LocaleNamesMapToWindowsLanguageCodes) {
    // Letter case, "-" or "_", and whatever follows "." or "@" make no difference. The region
    // decides between PTB and PTG and between CHT and CHS, while en_GB still gives ENU. C, POSIX,
    // an empty name and an unknown language give no code.
    const struct {
        const char* locale;
        std::optional<std::string> code;
    } cases[] = {
        {"pt_BR.UTF-8", "PTB"}, {"pt_BR", "PTB"},        {"pt-br", "PTB"},        {"pt_PT.UTF-8", "PTG"},
        {"en_US.UTF-8", "ENU"}, {"en_GB", "ENU"},        {"en", "ENU"},           {"de_DE@euro", "DEU"},
        {"fr_CA.UTF-8", "FRA"}, {"es_ES", "ESP"},        {"zh_TW.UTF-8", "CHT"},  {"zh_CN", "CHS"},
        {"ja_JP", "JPN"},       {"C", std::nullopt},     {"POSIX", std::nullopt}, {"C.UTF-8", std::nullopt},
        {"", std::nullopt},     {"xx_YY", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRVEnviroment::WindowsLanguageCode(c.locale), c.code) << c.locale;
}

TEST(BootEnvironment, SystemLanguageComesFromTheFirstSetLocaleVariable) {
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The value is copied because a later setenv or unsetenv may invalidate the pointer getenv
        // returned.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The columns are in order of precedence. A null pointer means unset; the empty LC_ALL of the
    // second case is set but passed over, so LC_MESSAGES decides.
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        std::optional<std::string> code;
    } cases[] = {
        {"pt_BR.UTF-8", "en_US", "de_DE", "PTB"},  {"", "en_US.UTF-8", "pt_BR", "ENU"},
        {nullptr, nullptr, "pt_BR.UTF-8", "PTB"},  {nullptr, nullptr, "C", std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Same order as the names in saved, so one index serves both.
        const char* values[] = {c.all, c.messages, c.lang};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i])
                ::setenv(saved[i].first, values[i], 1);
            else
                ::unsetenv(saved[i].first);
        }
        EXPECT_EQ(CRVEnviroment::OsLanguage(), c.code) << (c.lang ? c.lang : "<unset>");
    }
    // Reached even after a mismatch, since EXPECT_EQ does not leave the test.
    for (const auto& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST(BootEnvironment, VersionHasFourParts) {
    EXPECT_EQ(CRVEnviroment::Version(), "0.4.62.0");
}

TEST(BootEnvironment, ThreadNamesBelongToTheThreadThatSetThem) {
    CRVEnviroment::NameCurrentThread("CRV_MAIN_THREAD");
    std::string seen = "unset";
    // The join makes seen readable here, and its starting text shows that the thread really wrote
    // the empty name.
    std::thread([&] { seen = CRVEnviroment::CurrentThreadName(); }).join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(CRVEnviroment::CurrentThreadName(), "CRV_MAIN_THREAD");
}

} // namespace
