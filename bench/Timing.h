#pragma once
// The wall-clock time of one step, in milliseconds.

#include <QElapsedTimer>

template <typename Step>
double ms(Step&& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}
