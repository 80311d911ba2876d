// Under AddressSanitizer, the window tests run without the leak check: the GL driver unloads itself at
// exit and leaves allocations that no symbol can name, so no suppression can single them out. Address
// and undefined-behaviour checks stay on here, and every other test binary keeps the leak check.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
