/* A tiny shared library that the native-library test loads. */
__attribute__((visibility("default"))) int vesmar_test_answer(void) { return 42; }
