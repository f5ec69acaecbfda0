// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#ifndef QUENZAL_TESTS_SUPPORT_HEAPINUSE_H
#define QUENZAL_TESTS_SUPPORT_HEAPINUSE_H

#include <cstddef>

// The bytes the process has allocated and not freed: AddressSanitizer's own count in a sanitized
// build, whose allocator the C library's statistics do not see, and glibc's otherwise.
std::size_t HeapInUse();

#endif // QUENZAL_TESTS_SUPPORT_HEAPINUSE_H
