/*
 * Sets up muparser as a second evaluator for the corpus's peer texts: the constructor binds x and
 * the five constants by address and registers the added functions and fixed numbers. A caller sets
 * an expression once, then writes x and calls Eval for each point.
 */
#pragma once

#include "ZrFunctionCorpus.h"

#include <muParser.h>

#include <cmath>

namespace ZrFunctionPeerFunctions {
inline double secant(double v)
{
    return 1.0 / std::cos(v);
}
inline double cosecant(double v)
{
    return 1.0 / std::sin(v);
}
inline double cotangent(double v)
{
    return std::cos(v) / std::sin(v);
}
inline double integerPart(double v)
{
    // Rounds down, not towards zero: -2.5 gives -3.
    return std::floor(v);
}
inline double normalDensity(double v)
{
    return std::exp(-v * v / 2.0) / std::sqrt(2.0 * M_PI);
}
} // namespace ZrFunctionPeerFunctions

/// muparser with x, the constants of the corpus and the functions and
/// constants it lacks under the translation table's peer names.
struct ZrFunctionPeer
{
    double x = 0.0;
    double constants[5];
    // Holds the addresses of x and constants, so the object must stay where it was built while the
    // parser is in use.
    mu::Parser parser;

    ZrFunctionPeer()
    {
        parser.DefineVar("x", &x);
        for (int i = 0; i < 5; ++i) {
            constants[i] = ZrFunctionCorpus::constantValues[i];
            parser.DefineVar(ZrFunctionCorpus::constantNames[i], &constants[i]);
        }
        parser.DefineConst("pi", M_PI);
        parser.DefineConst("euler", M_E);
        parser.DefineFun("sec", ZrFunctionPeerFunctions::secant);
        parser.DefineFun("cosec", ZrFunctionPeerFunctions::cosecant);
        parser.DefineFun("cot", ZrFunctionPeerFunctions::cotangent);
        parser.DefineFun("gint", ZrFunctionPeerFunctions::integerPart);
        parser.DefineFun("normal", ZrFunctionPeerFunctions::normalDensity);
    }
};
