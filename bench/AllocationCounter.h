#pragma once
// Counts every allocation of the program it is linked into (it replaces the global operator new):
// the benchmarks that report allocations per step read it before and after what they measure.

// The number of allocations made so far.
long long allocationCount();
