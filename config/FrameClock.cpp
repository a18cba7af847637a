// FrameClock: conversion of the loop's time into the frame clock.
#include "config/FrameClock.h"

#include <cmath>

uint32_t FrameClock::ToNow(double totalMilliseconds) {
    if (!(totalMilliseconds > 0.0)) {
        return 0;
    }
    if (totalMilliseconds >= 4294967296.0) {
        return UINT32_MAX;
    }
    return uint32_t(totalMilliseconds);
}

void FrameClock::Set(double totalMilliseconds, int64_t elapsedTicks) {
    Now = ToNow(totalMilliseconds);
    Delta = float(double(elapsedTicks) / 10'000'000.0);
}
