#pragma once

/// The layout box of an equation token or token list, in device pixels.
struct ZrEBox
{
    int width = 0; ///< horizontal advance
    int height = 0; ///< total height
    int descent = 0; ///< bottom below the baseline
    int shift = 0; ///< vertical offset when painted in its list
    int raise = 0; ///< of a power's or subscript's child list above the baseline

    bool operator==(const ZrEBox &o) const
    {
        return width == o.width && height == o.height && descent == o.descent && shift == o.shift
            && raise == o.raise;
    }
};
