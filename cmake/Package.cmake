# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh).
# It holds what `cmake --install` puts under /usr; its dependencies are read
# from the program by dpkg-shlibdeps.

set(TREAD_PACKAGE_MAINTAINER "Tread developers <maintainers@tread.example.org>" CACHE STRING
    "Maintainer field of the Debian package")

# Installing and packaging take what was built; they never start a build
# (scripts/package.sh builds first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tread)
set(CPACK_PACKAGE_VENDOR "Tread developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-lane terrain racing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Race one computer rival down a chain of terrain tiles and keep your speed by\n"
    "swapping the car's wheel set to the one that suits the ground: asphalt, dirt,\n"
    "ice, snow, lava or water. Every fifth level swaps bumpers instead. Plays with\n"
    "a touch screen, a mouse, the keyboard or a gamepad.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL driver at run time, so no linked library names it: a
# window needs GLX (libgl1), Wayland and offscreen runs EGL, --gles GLES.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgles2")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TREAD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TREAD_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
