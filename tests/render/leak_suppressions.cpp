// The font library keeps its font configuration for the life of the process, on purpose; the
// leak checker of sanitizer builds is told so, and still reports every other leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
