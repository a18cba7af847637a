# Every library the program links comes from a Debian package listed in
# tools/install-deps. Targets here are the only place they are named.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(fmt REQUIRED)
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FAUDIO REQUIRED IMPORTED_TARGET FAudio)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
# The voice library's echo cancellation, gain control and noise suppression.
pkg_check_modules(WEBRTC_APM REQUIRED IMPORTED_TARGET webrtc-audio-processing)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# stb's rectangle packer packs the texture atlas pages.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Header and link dependencies shared by every folder except platform/.
add_library(vesmar_common_deps INTERFACE)
target_link_libraries(vesmar_common_deps INTERFACE
    Threads::Threads ZLIB::ZLIB PNG::PNG Freetype::Freetype nlohmann_json::nlohmann_json pugixml::pugixml
    CURL::libcurl OpenSSL::SSL OpenSSL::Crypto ICU::uc ICU::i18n ICU::data fmt::fmt Boost::headers
    PkgConfig::MPG123 PkgConfig::PCRE2 PkgConfig::OPUS PkgConfig::NETTLE PkgConfig::STB ${CMAKE_DL_LIBS})
target_compile_definitions(vesmar_common_deps INTERFACE PCRE2_CODE_UNIT_WIDTH=8)

# Only platform/ sees SDL, GL and FAudio headers.
add_library(vesmar_platform_deps INTERFACE)
target_link_libraries(vesmar_platform_deps INTERFACE PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::FAUDIO)

# Only login/ sees the Secret Service (libsecret, GLib) headers: the saved-password store.
add_library(vesmar_secret_deps INTERFACE)
target_link_libraries(vesmar_secret_deps INTERFACE PkgConfig::LIBSECRET)
