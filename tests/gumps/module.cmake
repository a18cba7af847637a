# The world map's cache names are checked against OpenSSL's MD5.
target_link_libraries(${target} PRIVATE OpenSSL::Crypto)
