// Libraries that keep what they allocate for the life of the process, on purpose: the font
// configuration, and the desktop bus that the window library opens. The leak checker of
// sanitizer builds is told so, and still reports every other leak. Linked into every program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
