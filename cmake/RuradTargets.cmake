# Every folder of src/ is one library whose sources are the .cpp/.h files in it,
# so adding a file needs no edit here.
#
# A library exports only its own headers, so that a file sees the headers of
# the libraries it links (the layers below it) and an include of a layer above
# fails to compile. Its include root in the build tree holds a link to each of
# its files under the folder's path (src/platform/fb/Error.h as
# platform/fb/Error.h), so includes name the folder as they do in the sources.
# The library is compiled from these links, not from src/: an include is looked
# up beside the file that names it first, and beside a link there is nothing
# but the folder's own files, so "../sagres/X.h" finds nothing either.
# Compiler messages and the debugger therefore name a library's file by its
# link (build/include/<library>/<folder>/X.cpp), whose target is the file in src/.
# The root is made anew at every configure; a file added or removed
# re-configures through the glob.
#
# Every header is also compiled on its own with only what the library exports
# and links (CMake's header-set verification, part of the build): a header
# that includes a layer the library does not link fails there, even when only
# the layers above ever include it.
#
# DEPS names exactly the libraries whose headers the library's files include
# (tests/layers checks it), each defined before it in src/CMakeLists.txt, the
# order of the layers.
function(rurad_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  set(headers "")
  set(compiled "")
  foreach(source IN LISTS sources)
    get_filename_component(file ${source} NAME)
    set(link ${root}/${folder}/${file})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
    if(file MATCHES "\\.h$")
      list(APPEND headers ${link})
    else()
      list(APPEND compiled ${link})
    endif()
  endforeach()

  if(compiled)
    add_library(${name} STATIC ${compiled})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_sources(${name} ${scope} FILE_SET HEADERS BASE_DIRS ${root} FILES ${headers})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)

  string(REPLACE ";" "," deps "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY RURAD_LIBRARIES "${name}|${folder}|${deps}")
endfunction()

# One test program per folder of tests/: every .cpp in it, with the shared
# harness and a main that runs GoogleTest inside a QApplication.
#
# Each test runs in a process of its own, and the program also runs its
# tests together in a random order (GoogleTest prints the seed to replay it):
# a test that leans on what another left in the process, or leaves something
# behind for the next, fails there. A program whose tests take long together
# is cut into SHUFFLE_SHARDS parts, each a process running its share of the
# tests in a random order, so the suite's wall time stays that of its tests.
function(rurad_test_folder name)
  cmake_parse_arguments(ARG "" "SHUFFLE_SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS})
  # The fixtures' cache is the build tree's own (test_support's default).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)

  if(NOT ARG_SHUFFLE_SHARDS)
    set(ARG_SHUFFLE_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHUFFLE_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name}.embaralhado)
    if(ARG_SHUFFLE_SHARDS GREATER 1)
      set(test ${test}.${shard})
    endif()
    add_test(NAME ${test} COMMAND ${name} --gtest_shuffle)
    # Started first: the longest entries of the suite.
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHUFFLE_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 1800 COST 100000)
  endforeach()
endfunction()
