#pragma once

/// One alignment anchor of an equation line: where its relation sign sits
/// and the gaps around it. Positions are -1 when the line has no anchor.
struct ZrEAlignAnchor
{
    int kind = 0;
    int width = 0;
    int relation = 0; ///< 1 for an equation-like relation, 0 for an arrow or "therefore"
    int index = -1;
    int fillerIndex = -1;
    int x = -1;
    int nextIndex = -1;
    int nextX = -1;
    int prevIndex = -1;
    int prevEnd = -1;
    int gapBefore = -1;
    int gapAfter = -1;
    int offset = -1;
};
