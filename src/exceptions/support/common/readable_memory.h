#pragma once

// Every raw read of code, stacks and module images is preceded by these tests.

#include <cstddef>

/// How many bytes from `address` on can be read, counted to the end of the last readable region
/// that the range reaches; 0 when any region on the way to `length` bytes cannot be read.
size_t IsCodeReadable(const void* address, size_t length);

/// Whether a committed region of this protection value can be read: exactly one of the readable
/// protections, with no guard, no-cache or write-combine bit beside it.
bool IsReadableProtection(unsigned long protection);

/// Whether all `length` bytes from `address` on can be read. An empty range always can.
bool IsReadableRange(const void* address, size_t length);
