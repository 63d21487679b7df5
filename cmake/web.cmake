# The web build: the course's core compiled to WebAssembly with emscripten, for the browser
# (the page under web/) and for node (the simulator and the core's test programs, which read
# the package and the narration straight from the disk). The libraries it links are built
# from Debian's source packages by scripts/web/build-libs into COURSE_WEB_LIBS.
set(COURSE_WEB_LIBS "" CACHE PATH "Where scripts/web/build-libs installed the web libraries")
if(NOT COURSE_WEB_LIBS)
  message(FATAL_ERROR "the web build needs -DCOURSE_WEB_LIBS=DIR (scripts/web/build-libs DIR/..)")
endif()
# The desktop build beside it: its narration is what the web build's programs play, and its
# simulator is what the web's is held against.
set(COURSE_DESKTOP_BUILD "" CACHE PATH "The desktop build the web build's tests use")
if(COURSE_DESKTOP_BUILD)
  set(COURSE_NARRATION_DIR "${COURSE_DESKTOP_BUILD}/narration" CACHE PATH "The built narration")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${COURSE_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${COURSE_WEB_LIBS}")

# Exceptions as WebAssembly's own: smaller code and faster tests than emscripten's emulation.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# Programs run under node read the disk as it is (the package, the narration, the profile).
set(COURSE_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# GoogleTest from the sources Debian ships with libgtest-dev, built for the web (its own
# CMake names the GTest:: targets the tests link).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
