# The snapshot runs start the client program itself with the harness on.
add_dependencies(${target} vesmar-shard)
target_compile_definitions(${target} PRIVATE VESMAR_SHARD_PROGRAM="$<TARGET_FILE:vesmar-shard>")
