// The entry points of Node that the room client's add-on binds when it is loaded. The library
// loads this stand-in first, so that the add-on loads without a Node runtime in the process. Only
// the add-on's plain C interface is used: none of these is ever called, and each reports a failure
// (Node's generic failure status) should one be.
#define STAND_IN_FAILURE 9

#define STAND_IN(name) \
    __attribute__((visibility("default"))) int name(void); \
    int name(void) { return STAND_IN_FAILURE; }

STAND_IN(napi_add_env_cleanup_hook)
STAND_IN(napi_call_function)
STAND_IN(napi_call_threadsafe_function)
STAND_IN(napi_coerce_to_string)
STAND_IN(napi_create_arraybuffer)
STAND_IN(napi_create_bigint_words)
STAND_IN(napi_create_error)
STAND_IN(napi_create_external_arraybuffer)
STAND_IN(napi_create_function)
STAND_IN(napi_create_object)
STAND_IN(napi_create_promise)
STAND_IN(napi_create_reference)
STAND_IN(napi_create_string_utf8)
STAND_IN(napi_create_threadsafe_function)
STAND_IN(napi_create_typedarray)
STAND_IN(napi_define_class)
STAND_IN(napi_delete_reference)
STAND_IN(napi_fatal_error)
STAND_IN(napi_fatal_exception)
STAND_IN(napi_get_and_clear_last_exception)
STAND_IN(napi_get_cb_info)
STAND_IN(napi_get_global)
STAND_IN(napi_get_named_property)
STAND_IN(napi_get_reference_value)
STAND_IN(napi_get_typedarray_info)
STAND_IN(napi_get_undefined)
STAND_IN(napi_get_value_bigint_words)
STAND_IN(napi_get_value_bool)
STAND_IN(napi_get_value_string_utf8)
STAND_IN(napi_get_value_uint32)
STAND_IN(napi_is_error)
STAND_IN(napi_is_exception_pending)
STAND_IN(napi_reference_unref)
STAND_IN(napi_reject_deferred)
STAND_IN(napi_release_threadsafe_function)
STAND_IN(napi_resolve_deferred)
STAND_IN(napi_set_named_property)
STAND_IN(napi_throw)
STAND_IN(napi_throw_error)
STAND_IN(napi_typeof)
STAND_IN(napi_unref_threadsafe_function)
STAND_IN(napi_unwrap)
STAND_IN(napi_wrap)
