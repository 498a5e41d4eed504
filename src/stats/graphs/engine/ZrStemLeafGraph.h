#pragma once

class ZrOptionStat3;

/// The stem unit of a stem-and-leaf plot and how its leaves are written.
struct ZrStemUnit
{
    /// Leaf place of the unit 9e99 without split stems: no real place.
    static constexpr int noLeafPlace = -999;

    /// The unit of one stem; 1 when the data have no spread.
    double stemUnit = 1;
    int leafDigits = 1;
    /// The power of ten of the (first) leaf digit.
    int leafPlace = 0;
    /// Two-digit leaves: the power of ten of the second digit.
    int secondLeafPlace = 0;
    /// Each stem is drawn twice, for the leaves 0-4 and 5-9.
    bool splitStems = false;
};

/// The stem-and-leaf plot.
class ZrStemLeafGraph
{
public:
    /// The unit for data from smallest to largest under the options' stem
    /// count (held to 1..100: it comes from settings and documents) and
    /// split flag.
    static ZrStemUnit chooseStemUnit(const ZrOptionStat3 &options, double smallest, double largest);
};
