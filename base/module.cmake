# Compiles the text tables and the embedded product files of base/text/data/ into
# vesmar_base. The generator also checks them (see tools/TextTableGen.cpp).
add_executable(vesmar_textgen "${CMAKE_SOURCE_DIR}/tools/TextTableGen.cpp")
target_compile_options(vesmar_textgen PRIVATE ${VESMAR_WARNINGS})

set(vesmar_texts "${CMAKE_SOURCE_DIR}/base/text/data")
set(vesmar_texts_cpp "${CMAKE_BINARY_DIR}/generated/base/VesmarTexts.cpp")
set(vesmar_text_args)
set(vesmar_text_inputs)
foreach(table IN ITEMS ResErrorMessages ResGeneral ResGumps)
    list(APPEND vesmar_text_args --table ${table} "${vesmar_texts}/${table}.tsv" "${CMAKE_SOURCE_DIR}/base/text/${table}.h")
    list(APPEND vesmar_text_inputs "${vesmar_texts}/${table}.tsv" "${CMAKE_SOURCE_DIR}/base/text/${table}.h")
endforeach()
foreach(resource IN ITEMS vesmar.clilocs.en-US.txt vesmar.clilocs.pt-BR.txt vesmar.names.pt-BR.txt)
    list(APPEND vesmar_text_args --embed ${resource} "${vesmar_texts}/${resource}")
    list(APPEND vesmar_text_inputs "${vesmar_texts}/${resource}")
endforeach()

add_custom_command(
    OUTPUT "${vesmar_texts_cpp}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated/base"
    COMMAND vesmar_textgen --out "${vesmar_texts_cpp}" ${vesmar_text_args}
    DEPENDS vesmar_textgen ${vesmar_text_inputs}
    COMMENT "Compiling the text tables"
    VERBATIM)
target_sources(${target} PRIVATE "${vesmar_texts_cpp}")
