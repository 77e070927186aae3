# Configures a fixture project and checks the outcome of the library graph check.
#   cmake -DFIXTURE=<project dir> -DBINARY=<build dir> -DGENERATOR=<generator> -DZOLTO_CMAKE_DIR=<cmake/>
#         -DEXPECT=<passes|fails> [-DRING=<text the message must hold>] [-DREASON=<text>] -P LibraryGraphTest.cmake
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BINARY} -G ${GENERATOR} -DZOLTO_CMAKE_DIR=${ZOLTO_CMAKE_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(EXPECT STREQUAL "passes")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The configure of an acyclic graph failed:\n${output}")
  endif()
  if(NOT output MATCHES "no ring")
    message(FATAL_ERROR "The check did not run:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "The configure of a graph with a ring succeeded:\n${output}")
endif()
if(RING MATCHES "^Forbidden")
  set(expectations "${RING}" "${REASON}")
else()
  set(expectations "Library dependency ring:" "  ${RING}\n" "${REASON}")
endif()
foreach(expected IN LISTS expectations)
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The failure does not say \"${expected}\":\n${output}")
  endif()
endforeach()
