# fb_add_test(NAME SOURCES ... [LIBS ...] [GUI] [MAIN])
#   GUI:  the test needs a display; it runs under Xvfb and is left out of the sanitizer build.
#   MAIN: the sources bring their own main (GUI tests initialise the toolkit themselves).
find_package(GTest REQUIRED)
# The corpus sits beside the repository; a clone elsewhere on this machine finds it at /work.
set(fb_corpus_default "${CMAKE_SOURCE_DIR}/../shared/corpus")
if(NOT EXISTS ${fb_corpus_default} AND EXISTS /work/shared/corpus)
  set(fb_corpus_default /work/shared/corpus)
endif()
set(FB_CORPUS_DIR "${fb_corpus_default}" CACHE PATH "Corpus of foreign TIFFs (optional)")

function(fb_add_test name)
  cmake_parse_arguments(T "GUI;MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(T_GUI AND NOT FB_GUI_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${T_LIBS})
  endif()
  if(T_GUI)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  # The tests compare English texts whatever the user's language; those of another language set
  # their own.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=;FB_SOURCE_DIR=${CMAKE_SOURCE_DIR};FB_BUILD_DIR=${CMAKE_BINARY_DIR};FB_PLUGIN_DIR=${FB_PLUGIN_DIR};FB_CORPUS_DIR=${FB_CORPUS_DIR}")
endfunction()
