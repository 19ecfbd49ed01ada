# quorvel_library(name folder [deps...])
# One static library from the .cpp files of one folder (not its subfolders);
# a folder that has only headers becomes an interface library.
function(quorvel_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC quorvel_flags ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE quorvel_flags ${ARGN})
  endif()
endfunction()

# quorvel_test(name lib...)
# A GoogleTest executable from tests/<name>.cpp, registered with CTest.
# A test file that does not exist yet is skipped, so areas can land one by one.
function(quorvel_test name)
  set(source ${CMAKE_SOURCE_DIR}/tests/${name}.cpp)
  if(NOT EXISTS ${source})
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
