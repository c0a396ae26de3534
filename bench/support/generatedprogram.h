#pragma once

#include <QByteArray>

// A function-block program as a project file, for timing the load. Blocks come in pairs of a
// first block (by default a constant) and a sum; nets go from each first block to its sum, then
// from each sum to the next pair's sum, as many as asked (a later net on a fed input is left out on
// loading). Each net gets corner points, as many as keep the file within the element budget.
struct GeneratedProgram
{
    static constexpr int CONSTANT = 6;
    static constexpr int ABS = 38;

    int blocks = 0;
    int nets = 0;
    int nameLength = 1;
    int elementBudget = 0;
    int firstType = CONSTANT;

    QByteArray text() const;
};
