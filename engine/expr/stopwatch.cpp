/*
 * Measures the time between successive calls by keeping one running timer and the reading taken at
 * the call before.
 */
#include "engine/expr/stopwatch.h"

#include <QElapsedTimer>

namespace {
QElapsedTimer stopwatch;  // invalid (stopped) until the first reading
qint64 lastReading = 0;
}  // namespace

double TidSidenSidst()
{
    if (!stopwatch.isValid()) {
        stopwatch.start();
        lastReading = stopwatch.elapsed();
    }
    const qint64 reading = stopwatch.elapsed();
    const double result = double(reading - lastReading);
    lastReading = reading;
    return result;
}
