# The precompiled headers of the build: the Qt Core and standard headers that nearly every file
# includes, and, for the tests, GoogleTest with them. Each is built once, by a small object library,
# and reused by every other target. The compiler takes a reused header only when the target's flags
# fit it and otherwise parses the headers itself, so a mismatch costs time, never correctness.

set(NOVARTA_COMMON_HEADERS
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QMap> <QObject> <QPointer>
    <QSet> <QString> <QStringList> <QVariant> <QVector>
    <algorithm> <functional> <memory> <optional> <utility> <vector>)

# A target per header set, with the flags of the targets that reuse it.
function(novarta_precompiled_header_target name)
  cmake_parse_arguments(P "" "" "HEADERS;LINKS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only here to build the precompiled header.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_LINKS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

novarta_precompiled_header_target(novarta_pch HEADERS ${NOVARTA_COMMON_HEADERS} LINKS Qt6::Core)

function(novarta_use_precompiled_headers target)
  target_precompile_headers(${target} REUSE_FROM novarta_pch)
endfunction()

# The tests': GoogleTest's header is the largest of all they include.
function(novarta_test_precompiled_headers)
  find_package(GTest REQUIRED)
  novarta_precompiled_header_target(novarta_test_pch HEADERS ${NOVARTA_COMMON_HEADERS} <gtest/gtest.h>
                                    LINKS Qt6::Core GTest::gtest)
endfunction()

function(novarta_use_test_precompiled_headers target)
  target_precompile_headers(${target} REUSE_FROM novarta_test_pch)
endfunction()
