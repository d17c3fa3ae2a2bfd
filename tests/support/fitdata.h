#pragma once

// The points of a fit test: two arrays, handed to the fits as the points of a graph.

#include "graphs/fit/fitpoints.h"

struct tFitData {
    tDblArr x, y;
    tFitPunkter P() const { return ArrayPunkter(x, y); }
};
