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

// A run that ends with one line on standard error (a failed start) keeps
// to that line: the table of suppressions that held says nothing wrong.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// Mesa's driver keeps a few small blocks until exit, and so does the D-Bus
// connection SDL opens for a window; they are not ours. The driver stays
// loaded to the end (platform/GLView.cpp), so its frames keep their names.
// The image library's PNG reader loses its list of rows when a picture
// fails to decode; the library keeps no frame pointers, so the block's
// stack ends in its allocator and the library is named by its file.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:libglapi\nleak:dri2_\n"
         "leak:libdbus-1\nleak:libIL.so\n";
}

#endif
