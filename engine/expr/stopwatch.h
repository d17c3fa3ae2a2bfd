#pragma once

// The process-wide stopwatch behind the language's "runtime" value.

// Milliseconds (whole) since the previous call; the first call starts the stopwatch and gives
// about 0. A monotonic clock, so changing the system time does not disturb it.
double TidSidenSidst();
