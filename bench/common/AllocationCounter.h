#pragma once

// Heap allocations made by this program so far (operator new is replaced by a counting one).
long AllocationCount();
