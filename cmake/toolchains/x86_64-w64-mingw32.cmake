# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Cross compiling for 64-bit Windows with Debian's MinGW-w64. The -posix compilers carry the
# POSIX thread model that std::thread and std::mutex (and so Qt) need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUENZAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUENZAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENZAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENZAL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and from what the caller appends (the
# cross-built Qt); programs such as moc and rcc come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUENZAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
