# The loopback room server of the voice tests, and the same server as a program.
pkg_check_modules(GSTREAMER_WEBRTC REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-sdp-1.0 gstreamer-webrtc-1.0
    gstreamer-app-1.0)
pkg_check_modules(GSTREAMER_RTP REQUIRED IMPORTED_TARGET gstreamer-rtp-1.0)
add_library(vesmar_roomserver STATIC "${CMAKE_SOURCE_DIR}/tests/support/room/RoomServer.cpp")
target_include_directories(vesmar_roomserver PUBLIC "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}")
target_compile_options(vesmar_roomserver PRIVATE ${VESMAR_WARNINGS})
target_link_libraries(vesmar_roomserver PUBLIC vesmar_livekit_proto Threads::Threads Boost::headers
    PRIVATE OpenSSL::Crypto nlohmann_json::nlohmann_json PkgConfig::GSTREAMER_WEBRTC PkgConfig::GSTREAMER_RTP)

add_executable(test-room-server "${CMAKE_SOURCE_DIR}/tools/test-room-server/Main.cpp")
target_compile_options(test-room-server PRIVATE ${VESMAR_WARNINGS})
target_link_libraries(test-room-server PRIVATE vesmar_roomserver)
set_target_properties(test-room-server PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
