# The capture pump is the voice library's own code.
target_link_libraries(${target} PRIVATE vesmar_voice_internal)
