# cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=.../tread -DINCLUDE=tread.h2m -DOUT=.../tread.6.gz -P ManPage.cmake
# The page is `tread --help`. Run as plain "tread" from PATH with a neutral
# home, so the page names neither the build folder nor the builder's home.
get_filename_component(dir "${PROGRAM}" DIRECTORY)
set(ENV{PATH} "${dir}:$ENV{PATH}")
set(ENV{HOME} "~")
unset(ENV{XDG_DATA_HOME})
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
string(REGEX REPLACE "\\.gz$" "" page "${OUT}")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=6 "--name=a two-lane terrain racing game" --include=${INCLUDE} --output=${page} tread
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed (${rc})")
endif()
execute_process(COMMAND "${GZIP}" -9nf "${page}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed (${rc})")
endif()
