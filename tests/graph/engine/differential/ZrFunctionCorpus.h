#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

/// Function texts with the same function written for muparser: texts
/// generated from a small grammar and texts as teachers type them. The
/// differential test, the evaluation benchmark and the function fuzz
/// target's seeds all use this one corpus.
namespace ZrFunctionCorpus {

/// One function text: ours as typed (with "y="), peer as muparser reads it.
struct Text
{
    QString ours;
    std::string peer;
};

/// The values of the slider constants a, b, c, d and m in the corpus.
constexpr double constantValues[5] = {2.0, -1.5, 0.5, 3.0, 1.25};
constexpr const char *constantNames[5] = {"a", "b", "c", "d", "m"};

/// Our spelling of a function or constant and muparser's. muparser lacks
/// sec, cosec, cot, gint and normal, and its constants _pi and _e hold only
/// 12 decimals: the test defines them under these names.
struct Translation
{
    const char *ours;
    const char *peer;
};
inline const std::vector<Translation> &translations()
{
    static const std::vector<Translation> table = {
        {"sin", "sin"},
        {"cos", "cos"},
        {"tan", "tan"},
        {"asin", "asin"},
        {"acos", "acos"},
        {"atan", "atan"},
        {"sinh", "sinh"},
        {"cosh", "cosh"},
        {"tanh", "tanh"},
        {"ln", "ln"},
        {"log", "log10"},
        {"exp", "exp"},
        {"sqrt", "sqrt"},
        {"abs", "abs"},
        {"sgn", "sign"},
        {"sec", "sec"},
        {"cosec", "cosec"},
        {"cot", "cot"},
        {"gint", "gint"},
        {"normal", "normal"},
        {"pi", "pi"},
        {"e", "euler"},
    };
    return table;
}

inline std::string peerName(const char *ours)
{
    for (const Translation &t : translations())
        if (std::string(t.ours) == ours)
            return t.peer;
    return ours;
}

namespace detail {

/// A deterministic generator whose numbers are the same everywhere
/// (the standard distributions are not).
class Random
{
public:
    explicit Random(std::uint32_t seed) : m_state(seed) { }
    int below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % std::uint32_t(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint32_t m_state;
};

/// A generated term written both ways; level is how tightly our text
/// binds: 1 sum, 2 product, 3 power, 4 atom (a number, a letter, a
/// function applied to its argument, a bracket).
struct Term
{
    std::string ours;
    std::string peer;
    int level;
    bool number = false; ///< a plain number literal
};

class Grammar
{
public:
    explicit Grammar(std::uint32_t seed) : m_random(seed) { }

    Term expression(int depth)
    {
        if (depth <= 0)
            return atom();
        switch (m_random.below(10)) {
        case 0:
        case 1:
            return sum(depth);
        case 2:
        case 3:
            return product(depth);
        case 4:
            return quotient(depth);
        case 5:
            return power(depth);
        case 6:
        case 7:
            return function(depth);
        case 8:
            return negated(depth);
        default:
            return atom();
        }
    }

private:
    static Term bracketed(const Term &t)
    {
        const bool plain = t.level >= 4;
        return {plain ? t.ours : "(" + t.ours + ")", "(" + t.peer + ")", 4, t.number};
    }
    /// t as an operand that must bind at least as tightly as level.
    static Term operand(const Term &t, int level)
    {
        return t.level >= level ? Term {t.ours, "(" + t.peer + ")", t.level, t.number}
                                : bracketed(Term {t.ours, t.peer, 0});
    }

    Term atom()
    {
        static const char *const numbers[] = {"1", "2", "3", "5", "7", "0.5", "1.5", "2.5", "10"};
        switch (m_random.below(8)) {
        case 0:
        case 1:
        case 2: {
            const char *n = numbers[m_random.below(9)];
            return {n, n, 4, true};
        }
        case 3:
        case 4:
        case 5:
            return {"x", "x", 4};
        case 6: {
            const char *c = constantNames[m_random.below(5)];
            return {c, c, 4};
        }
        default:
            return m_random.chance(50) ? Term {"pi", "pi", 4} : Term {"e", "euler", 4};
        }
    }

    Term sum(int depth)
    {
        const Term left = expression(depth - 1);
        const Term right = operand(distinct(left, depth - 1), 2);
        const char *sign = m_random.chance(50) ? "+" : "-";
        return {left.ours + sign + right.ours, "(" + left.peer + ")" + sign + right.peer, 1};
    }

    Term product(int depth)
    {
        const Term left = operand(expression(depth - 1), 2);
        const Term right = operand(expression(depth - 1), 3);
        // A number before a letter, a function or a bracket multiplies
        // without a sign (2x, 3sin(x), 2(x+1)); a letter after a number
        // never: "x2" is a power.
        const bool implicit
            = left.number && right.level >= 4 && !right.number && m_random.chance(70);
        return {left.ours + (implicit ? "" : "*") + right.ours, left.peer + "*" + right.peer, 2};
    }

    Term quotient(int depth)
    {
        const Term left = operand(expression(depth - 1), 2);
        Term right = distinct(left, depth - 1);
        // The denominator is an atom or a power; a minus may stand before
        // it (x/-sqrt(x)).
        if (right.level < 3)
            right = bracketed(right);
        std::string minus;
        if (m_random.chance(10)) {
            minus = "-";
            right.peer = "(-" + right.peer + ")";
        }
        return {left.ours + "/" + minus + right.ours, left.peer + "/(" + right.peer + ")", 2};
    }

    Term power(int depth)
    {
        // A negative base takes integer exponents only (the two evaluators
        // differ on odd roots of negative numbers); a positive base any.
        if (m_random.chance(50)) {
            const Term base = operand(expression(depth - 1), 4);
            static const char *const exponents[] = {"2", "3", "4", "-1", "-2"};
            const std::string p = exponents[m_random.below(5)];
            const std::string typed = p[0] == '-' && m_random.chance(50) ? p : "(" + p + ")";
            return {base.ours + "^" + (p.size() == 1 ? p : typed), base.peer + "^(" + p + ")", 3};
        }
        static const char *const bases[] = {"2", "3", "e", "a"};
        const int b = m_random.below(4);
        const std::string base = bases[b];
        const std::string peerBase = b == 2 ? "euler" : base;
        Term exponent = expression(depth > 2 ? 1 : depth - 1);
        std::string minus;
        if (m_random.chance(20)) {
            minus = "-";
            exponent = operand(exponent, 4);
            exponent.peer = "(-" + exponent.peer + ")";
        } else {
            exponent = operand(exponent, 4);
        }
        return {base + "^" + minus + exponent.ours, peerBase + "^(" + exponent.peer + ")", 3};
    }

    Term function(int depth)
    {
        static const char *const names[]
            = {"sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "ln", "log",
                "exp", "sqrt", "abs", "sgn", "sec", "cosec", "cot", "gint", "normal"};
        const std::string name = names[m_random.below(20)];
        // Arguments of the fast-growing functions stay small, where both
        // evaluators compute rather than overflow or refuse (above 200).
        const bool growing = name == "exp" || name == "sinh" || name == "cosh" || name == "tanh";
        // Where the evaluators differ by design (asin(1), tan and cot
        // within 1e-8 of a pole, a quotient by gint(c/10) = 0, which is
        // an error here and infinite there) only an argument that varies
        // with x is taken: it meets those points nowhere near the corpus's
        // x values.
        const bool edges = name == "asin" || name == "acos" || name == "tan" || name == "cot"
            || name == "sec" || name == "cosec" || name == "gint";
        Term argument = expression(growing ? 0 : depth - 1);
        while (edges && argument.ours.find('x') == std::string::npos)
            argument = expression(depth - 1);
        const std::string peer = peerName(name.c_str()) + "(" + argument.peer + ")";
        if (name == "abs" && m_random.chance(40))
            return {"|" + argument.ours + "|", peer, 4};
        if (name == "gint" && m_random.chance(40))
            return {"[|" + argument.ours + "|]", peer, 4};
        return {name + "(" + argument.ours + ")", peer, 4};
    }

    /// A term other than t (x-x and x/x make constant arguments at the
    /// edges above).
    Term distinct(const Term &t, int depth)
    {
        Term other = expression(depth);
        while (other.ours == t.ours)
            other = expression(depth);
        return other;
    }

    Term negated(int depth)
    {
        const Term t = operand(expression(depth - 1), 2);
        return {"(-" + t.ours + ")", "(-" + t.peer + ")", 4};
    }

    Random m_random;
};

} // namespace detail

/// Texts as teachers type them, with the same function for muparser: the
/// normal density, quotients of trigonometric functions, nested roots,
/// powers of functions, reciprocals, and the school notations (bars,
/// implicit products, powers of functions, logarithms to a base).
inline std::vector<Text> schoolTexts()
{
    const char *const pairs[][2] = {
        // The normal density, written five ways.
        {"y=exp(-x^2/2)/sqrt(2*pi)", "exp(-(x^2)/2)/sqrt(2*pi)"},
        {"y=(exp(-x^2/2))/sqrt(2*pi)", "exp(-(x^2)/2)/sqrt(2*pi)"},
        {"y=1/sqrt(2*pi)*exp(-x^2/2)", "1/sqrt(2*pi)*exp(-(x^2)/2)"},
        {"y=1/sqrt(2pi)e^(-x^2/2)", "1/sqrt(2*pi)*euler^(-(x^2)/2)"},
        {"y=e^(-x^2/2)/sqrt(2pi)", "euler^(-(x^2)/2)/sqrt(2*pi)"},
        {"y=normal(x)", "exp(-(x^2)/2)/sqrt(2*pi)"},
        {"y=1/(c*sqrt(2pi))e^(-(x-m)^2/(2c^2))", "1/(c*sqrt(2*pi))*euler^(-((x-m)^2)/(2*c^2))"},
        // Quotients of trigonometric functions.
        {"y=sin(x)/cos(x)", "sin(x)/cos(x)"},
        {"y=cos(x)/sin(x)", "cos(x)/sin(x)"},
        {"y=sin(x)/x", "sin(x)/x"},
        {"y=x/sin(x)", "x/sin(x)"},
        {"y=tan(x)/sin(x)", "tan(x)/sin(x)"},
        {"y=sin(2x)/(2sin(x))", "sin(2*x)/(2*sin(x))"},
        {"y=sin^2(x)/cos^2(x)", "sin(x)^2/cos(x)^2"},
        {"y=1-cos(x)/2", "1-cos(x)/2"},
        {"y=sin(x)/cos(x)/2", "sin(x)/cos(x)/2"},
        {"y=sin(x)/2", "sin(x)/2"},
        {"y=cosec(x)/sec(x)", "cos(x)/sin(x)"},
        {"y=cot(x)tan(x)", "cos(x)/sin(x)*tan(x)"},
        // Roots.
        {"y=x/sqrt(2)", "x/sqrt(2)"},
        {"y=sqrt(x)/2", "sqrt(x)/2"},
        {"y=sqrt(sqrt(x))", "sqrt(sqrt(x))"},
        {"y=sqrt(1+sqrt(x))", "sqrt(1+sqrt(x))"},
        {"y=sqrt(x)/sqrt(x+1)", "sqrt(x)/sqrt(x+1)"},
        {"y=sqrt(4-x^2)", "sqrt(4-x^2)"},
        {"y=x/-sqrt(x+3)", "x/(-sqrt(x+3))"},
        {"y=3root(x)", "sign(x)*abs(x)^(1/3)"},
        {"y=3root(x)/2", "sign(x)*abs(x)^(1/3)/2"},
        {"y=x/3root(x)", "x/(sign(x)*abs(x)^(1/3))"},
        {"y=root(x+3)", "sqrt(x+3)"},
        {"y=sqrt x", "sqrt(x)"},
        {"y=2sqrt(x+3)", "2*sqrt(x+3)"},
        // Powers of functions and functions in exponents.
        {"y=sin(x)^2", "sin(x)^2"},
        {"y=sin^2 x", "sin(x)^2"},
        {"y=sin^2(x)+cos^2(x)", "sin(x)^2+cos(x)^2"},
        {"y=cos(x)^3/3", "cos(x)^3/3"},
        {"y=sqrt(x)^3", "sqrt(x)^3"},
        {"y=ln(x)^2", "ln(x)^2"},
        {"y=2^sin(x)", "2^sin(x)"},
        {"y=e^sin(x)", "euler^sin(x)"},
        {"y=x^sqrt(2)", "x^sqrt(2)"},
        {"y=e^-x", "euler^(-x)"},
        {"y=e^-x^2", "euler^(-(x^2))"},
        {"y=e^-(x+1)", "euler^(-(x+1))"},
        {"y=x e^-x", "x*euler^(-x)"},
        {"y=2^-x", "2^(-x)"},
        {"y=x^-1", "x^(-1)"},
        {"y=x^-2", "x^(-2)"},
        {"y=x^2/3", "x^2/3"},
        {"y=2^x/2", "2^x/2"},
        {"y=sin(x)^2/2", "sin(x)^2/2"},
        {"y=x/exp(x)^2", "x/exp(x)^2"},
        // Reciprocals.
        {"y=1/x", "1/x"},
        {"y=-1/x", "-1/x"},
        {"y=1/x^2", "1/x^2"},
        {"y=1/sqrt(x)", "1/sqrt(x)"},
        {"y=1/(x^2+1)", "1/(x^2+1)"},
        {"y=1/sin(x)", "1/sin(x)"},
        {"y=1/ln(x)", "1/ln(x)"},
        {"y=1/e^x", "1/euler^x"},
        {"y=1/|x|", "1/abs(x)"},
        {"y=1/sin^2(x)", "1/sin(x)^2"},
        {"y=1/sqrt(2)/2", "1/sqrt(2)/2"},
        {"y=x/2/2", "x/2/2"},
        // Functions before a quotient.
        {"y=log(x)/2", "log10(x)/2"},
        {"y=exp(x)/x", "exp(x)/x"},
        {"y=abs(x)/x", "abs(x)/x"},
        {"y=|x|/x", "abs(x)/x"},
        {"y=x/|x|", "x/abs(x)"},
        {"y=ln(x)/x", "ln(x)/x"},
        {"y=x/ln(x)", "x/ln(x)"},
        {"y=log\\2(x)", "ln(x)/ln(2)"},
        {"y=log\\2(x)/2", "ln(x)/ln(2)/2"},
        {"y=[|x|]/2", "gint(x)/2"},
        {"y=gint(x)/2", "gint(x)/2"},
        {"y=x-[|x|]", "x-gint(x)"},
        {"y=atan(x)/x", "atan(x)/x"},
        {"y=sgn(x)/2", "sign(x)/2"},
        {"y=2sin(x)/3", "2*sin(x)/3"},
        {"y=-sqrt(x+3)/2", "-sqrt(x+3)/2"},
        {"y=(sin x)/x", "sin(x)/x"},
        // Operands that begin with a function or a minus.
        {"y=sin -x", "sin(-x)"},
        {"y=ln sqrt(x+3)", "ln(sqrt(x+3))"},
        {"y=x/-(x+3)", "x/(-(x+3))"},
        {"y=-(x+1)/2", "-(x+1)/2"},
        // Implicit products and the constants.
        {"y=2sin(x)cos(x)", "2*sin(x)*cos(x)"},
        {"y=x sin(x)", "x*sin(x)"},
        {"y=3(x+1)^2", "3*(x+1)^2"},
        {"y=(x+1)(x-1)", "(x+1)*(x-1)"},
        {"y=2pi x", "2*pi*x"},
        {"y=a x^2+b x+c", "a*x^2+b*x+c"},
        {"y=ax^2+bx+c", "a*x^2+b*x+c"},
        {"y=d sin(m x)", "d*sin(m*x)"},
        {"y=x^2-3x+2", "x^2-3*x+2"},
        {"y=(x^3-2x+1)/(x^2+1)", "(x^3-2*x+1)/(x^2+1)"},
        {"y=x^3/(1+x^2)*cos(x)", "x^3/(1+x^2)*cos(x)"},
        {"y=(x+1)/(x-1)", "(x+1)/(x-1)"},
        {"y=2/x", "2/x"},
        {"y=x/2", "x/2"},
        {"y=sqrt(x)*2", "sqrt(x)*2"},
    };
    std::vector<Text> texts;
    for (const auto &pair : pairs)
        texts.push_back({QString::fromUtf8(pair[0]), pair[1]});
    return texts;
}

/// The fifty points of [-2.44, 2.42] the corpus is compared at, none a
/// multiple of a simple fraction.
inline std::vector<double> points()
{
    std::vector<double> xs;
    for (int i = 0; i < 50; ++i)
        xs.push_back(-2.437 + 0.0991 * i);
    return xs;
}

/// generated texts from the grammar, then the school texts; the same
/// every time.
inline std::vector<Text> texts(int generated = 260)
{
    std::vector<Text> all;
    detail::Grammar grammar(20261217u);
    QStringList seen;
    for (const Text &t : schoolTexts())
        seen.append(t.ours);
    while (int(all.size()) < generated) {
        const detail::Term t = grammar.expression(1 + int(all.size()) % 4);
        const QString ours = QStringLiteral("y=") + QString::fromStdString(t.ours);
        if (seen.contains(ours))
            continue;
        seen.append(ours);
        all.push_back({ours, t.peer});
    }
    for (const Text &t : schoolTexts())
        all.push_back(t);
    return all;
}

} // namespace ZrFunctionCorpus
