# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# The Windows build (the windows preset, cmake/toolchains/x86_64-w64-mingw32.cmake) links a Qt and
# a GoogleTest cross-built for Windows. tools/windows/build-qt and build-googletest build them once
# per machine into a cache outside the tree and say where; QUENZAL_WINDOWS_QT in the environment
# may name another Qt for Windows (an install or a build tree).

function(quenzal_windows_prefix variable script what)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/${script} --prefix
        OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR prefix STREQUAL "")
        message(FATAL_ERROR "tools/windows/${script} --prefix cannot say where ${what} for "
            "Windows is (${status}): ${error}\nmake windows installs what it needs and builds it.")
    endif()
    set(${variable} ${prefix} PARENT_SCOPE)
endfunction()

if(DEFINED ENV{QUENZAL_WINDOWS_QT})
    set(QUENZAL_WINDOWS_QT $ENV{QUENZAL_WINDOWS_QT})
else()
    quenzal_windows_prefix(QUENZAL_WINDOWS_QT build-qt Qt)
endif()
if(NOT EXISTS ${QUENZAL_WINDOWS_QT}/lib/cmake/Qt6/Qt6Config.cmake)
    message(FATAL_ERROR "No Qt for Windows in ${QUENZAL_WINDOWS_QT}: build it first with "
        "tools/windows/build-qt (once per machine, about an hour; make windows does it), or name "
        "another with the environment variable QUENZAL_WINDOWS_QT.")
endif()

set(QUENZAL_WINDOWS_GOOGLETEST "")
if(QUENZAL_BUILD_TESTS)
    quenzal_windows_prefix(QUENZAL_WINDOWS_GOOGLETEST build-googletest GoogleTest)
    if(NOT EXISTS ${QUENZAL_WINDOWS_GOOGLETEST}/lib/cmake/GTest/GTestConfig.cmake)
        message(FATAL_ERROR "No GoogleTest for Windows in ${QUENZAL_WINDOWS_GOOGLETEST}: build "
            "it first with tools/windows/build-googletest (make windows does it).")
    endif()
endif()

# Found in the MinGW sysroot's way: the toolchain file searches only below CMAKE_FIND_ROOT_PATH.
list(PREPEND CMAKE_PREFIX_PATH ${QUENZAL_WINDOWS_QT} ${QUENZAL_WINDOWS_GOOGLETEST})
list(PREPEND CMAKE_FIND_ROOT_PATH ${QUENZAL_WINDOWS_QT} ${QUENZAL_WINDOWS_GOOGLETEST})
