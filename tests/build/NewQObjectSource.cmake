# An incremental Ninja build picks up a Q_OBJECT class added to a globbed folder, in a
# header with its source and in a source alone, without anything deleted by hand.
# cmake -DHELPER=<cmake/AutogenSources.cmake> -DWORK=<scratch folder> -DGENERATOR=Ninja
#       [-DMAKE_PROGRAM=...] [-DPREFIX_PATH=...] -P NewQObjectSource.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var HELPER WORK GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src/lib)

file(WRITE ${WORK}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(AutogenProbe LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
include(${HELPER})
add_subdirectory(lib)
add_executable(probe main.cpp)
target_link_libraries(probe PRIVATE probe_lib)
")
file(WRITE ${WORK}/src/lib/CMakeLists.txt "file(GLOB LIB_SOURCES CONFIGURE_DEPENDS \${CMAKE_CURRENT_SOURCE_DIR}/*.cpp \${CMAKE_CURRENT_SOURCE_DIR}/*.h)
add_library(probe_lib STATIC \${LIB_SOURCES})
target_include_directories(probe_lib PUBLIC \${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(probe_lib PUBLIC Qt6::Core)
tarnelo_autogen_follows_sources(probe_lib)
")
file(WRITE ${WORK}/src/lib/First.h "#pragma once
#include <QObject>
class First : public QObject {
  Q_OBJECT
 signals:
  void poked();
};
int Count();
")
file(WRITE ${WORK}/src/lib/First.cpp "#include \"First.h\"\n")

# main.cpp counts the signals of the classes that exist so far.
function(write_main)
  set(includes "#include \"First.h\"\n")
  set(body "  First a;\n  QObject::connect(&a, &First::poked, [&] { ++n; });\n  emit a.poked();\n")
  set(want 1)
  foreach(class IN LISTS ARGN)
    string(APPEND includes "#include \"${class}.h\"\n")
    string(APPEND body "  ${class} ${class}_;\n  QObject::connect(&${class}_, &${class}::poked, [&] { ++n; });\n  emit ${class}_.poked();\n")
    math(EXPR want "${want} + 1")
  endforeach()
  file(WRITE ${WORK}/src/main.cpp "${includes}int main() {\n  int n = 0;\n${body}  return n == ${want} ? 0 : 1;\n}\n")
endfunction()

function(build_and_run step)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step}: the incremental build failed:\n${out}")
  endif()
  execute_process(COMMAND ${WORK}/build/probe RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step}: the program did not see every signal (${rc})")
  endif()
endfunction()

write_main()
set(args -S ${WORK}/src -B ${WORK}/build -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Debug)
if(MAKE_PROGRAM)
  list(APPEND args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(PREFIX_PATH)
  list(APPEND args "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring failed:\n${out}")
endif()
build_and_run("first build")

# A new header and source with Q_OBJECT.
file(WRITE ${WORK}/src/lib/Second.h "#pragma once
#include <QObject>
class Second : public QObject {
  Q_OBJECT
 public:
  Second();
 signals:
  void poked();
};
")
file(WRITE ${WORK}/src/lib/Second.cpp "#include \"Second.h\"\nSecond::Second() = default;\n")
write_main(Second)
build_and_run("new header")

# A class in a new source file that includes its own moc output.
file(WRITE ${WORK}/src/lib/Third.h "#pragma once
#include <QObject>
class Third : public QObject {
  Q_OBJECT
 public:
  Third();
 signals:
  void poked();
};
")
file(WRITE ${WORK}/src/lib/Third.cpp "#include \"Third.h\"\nThird::Third() = default;\n#include \"moc_Third.cpp\"\n")
write_main(Second Third)
build_and_run("new source")

# A file taken away again builds as well.
file(REMOVE ${WORK}/src/lib/Second.h ${WORK}/src/lib/Second.cpp)
write_main(Third)
build_and_run("removed header")
file(REMOVE_RECURSE ${WORK})
