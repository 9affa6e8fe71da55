#pragma once

// Heap allocations made by this program so far (operator new is replaced by a counting one).
long AllocationCount();
// Allocations of the C heap (malloc, calloc, realloc, aligned forms) made outside operator
// new so far: the libraries' own (Box2D's block allocator, the GL driver, SDL). Counted
// where the C heap functions can be replaced (not under AddressSanitizer, which replaces
// them itself); -1 where they are not counted.
long MallocCount();
