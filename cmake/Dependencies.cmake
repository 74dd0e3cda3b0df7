# Every library the client uses, gathered into one interface target.
find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The interpreter itself rather than a launcher in front of it (a version
# manager's shim costs seconds of CPU per start; the tests start servers and
# bundle steps often).
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
  OUTPUT_VARIABLE K5_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE k5_python_result)
if(NOT k5_python_result EQUAL 0 OR NOT EXISTS "${K5_PYTHON}")
  set(K5_PYTHON ${Python3_EXECUTABLE})
endif()
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
# A window on X takes its context from GLX (its swaps go through shared memory).
pkg_check_modules(GLX REQUIRED IMPORTED_TARGET glx x11)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(HTMLCXX REQUIRED IMPORTED_TARGET htmlcxx)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
find_package(SDL2 CONFIG REQUIRED)
find_package(DevIL REQUIRED)
find_package(Freetype REQUIRED)
find_package(Iconv REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Threads REQUIRED)

add_library(k5_deps INTERFACE)
target_link_libraries(k5_deps INTERFACE
  PkgConfig::GLES PkgConfig::EGL PkgConfig::GLX PkgConfig::PCRE2 PkgConfig::MINIZIP PkgConfig::HTMLCXX PkgConfig::MPG123 PkgConfig::LIBSECRET
  SDL2::SDL2 DevIL::IL Freetype::Freetype Iconv::Iconv JsonCpp::JsonCpp
  PNG::PNG JPEG::JPEG ZLIB::ZLIB CURL::libcurl OpenAL::OpenAL Threads::Threads)
