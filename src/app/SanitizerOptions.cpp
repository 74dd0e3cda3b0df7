// Defaults of the address sanitizer for every program built with it (the
// client, its tools and the test programs). Other builds compile nothing
// here.
#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's record of dynamically loaded libraries' thread-local
// blocks (the GL driver's) can hold a stale entry once a driver thread has
// come and gone, and the leak checker then crashes walking it, at an address
// that moves with the environment's size. Leak checking does not need that
// record: without it those blocks are simply not scanned for pointers.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

#endif
