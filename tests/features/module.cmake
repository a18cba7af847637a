# The voice chat tests load the voice library itself once, headless.
add_dependencies(${target} vesmar_voice)
