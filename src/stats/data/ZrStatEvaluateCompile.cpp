/*
 * Turns the formula text into postfix code in three passes that hand over through two member
 * arrays. The text is cut into tokens, then optional arguments left out of some calls are filled
 * with placeholders, and last the tokens are reordered so that an operator or function follows its
 * operands. Both arrays are filled from entry 1 and end at the first entry whose op is 0, so they
 * must be cleared before the passes run. Errors are not reported: a word the table does not hold
 * simply ends the token list. The same table serves to print the code as text.
 */
#include "ZrStatEvaluate.h"

#include "ZrIntStack.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <QHash>

namespace {
using namespace ZrStatFormula;

/// Character classes of the tokenizer; ClassWord is a name of two or more
/// characters.
enum CharClass {
    ClassEnd,
    ClassLetter,
    ClassNumber,
    ClassOperator,
    ClassMinus,
    ClassOpen,
    ClassClose,
    ClassSeparator,
    // Also covers signs such as pi and the greater-or-equal sign, which are looked up as words
    // like names are.
    ClassOther,
    ClassWord
};

// The text must be in capitals, since the tokenizer looks words up in upper case.
struct Keyword
{
    const char16_t *text;
    int op;
};

/// Every word with its op; where one op has several words the first names it.
constexpr Keyword keywordTable[] = {
    {u"@", StatOpRow},
    {u"ROW", StatOpRow},
    {u"P", StatOpPi},
    {u"\u03C0", StatOpPi},
    {u"\u03A0", StatOpPi},
    {u"+", StatOpPlus},
    {u"-", StatOpMinus},
    {u"*", StatOpTimes},
    {u"/", StatOpDivide},
    {u"^", StatOpPower},
    {u"(", StatOpOpen},
    {u")", StatOpClose},
    {u">", StatOpGreater},
    {u"\u2265", StatOpGreaterEqual},
    {u"<", StatOpLess},
    {u"\u2264", StatOpLessEqual},
    {u"=", StatOpEqual},
    {u";", StatOpSemicolon},
    {u"SIN", StatOpSin},
    {u"COS", StatOpCos},
    {u"TAN", StatOpTan},
    {u"ASIN", StatOpAsin},
    {u"ACOS", StatOpAcos},
    {u"ATAN", StatOpAtan},
    {u"ABS", StatOpAbs},
    {u"GINT", StatOpGint},
    {u"EXP", StatOpExp},
    {u"LN", StatOpLn},
    {u"LOG", StatOpLog},
    {u"SQRT", StatOpSqrt},
    {u"SR", StatOpSqrt},
    {u"COSH", StatOpCosh},
    {u"SINH", StatOpSinh},
    {u"TANH", StatOpTanh},
    {u"SEC", StatOpSec},
    {u"COSEC", StatOpCosec},
    {u"COT", StatOpCot},
    {u"NORMP", StatOpNormP},
    {u"NORMAL", StatOpNormP},
    {u"NORMQ", StatOpNormQ},
    {u"NORMPDF", StatOpNormPdf},
    {u"FISHER", StatOpFisher},
    {u"ZSCORE", StatOpZscore},
    {u"DEVIATION", StatOpDeviation},
    {u"PERCENTILE", StatOpPercentile},
    {u"STANINE", StatOpStanine},
    {u"DECILE", StatOpDecile},
    {u"RANK", StatOpRankD},
    {u"RANKD", StatOpRankD},
    {u"RANKA", StatOpRankA},
    {u"SORT", StatOpSortA},
    {u"SORTA", StatOpSortA},
    {u"SORTD", StatOpSortD},
    {u"SORTCOL", StatOpSortColA},
    {u"SORTCOLA", StatOpSortColA},
    {u"SORTCOLD", StatOpSortColD},
    {u"FREQTABLE", StatOpFreqTable},
    {u"CUMFREQTABLE", StatOpCumFreqTable},
    {u"GROUPE", StatOpGroupE},
    {u"STANDARDIZE", StatOpStandardize},
    {u"STANDARDISE", StatOpStandardize},
    {u"ROUND", StatOpRound},
    {u"MPA", StatOpMpa},
    {u"GROUPN", StatOpGroupN},
    {u"GROUP", StatOpGroupW},
    {u"GROUPW", StatOpGroupW},
    {u"SEASONALISE", StatOpSeasonalise},
    {u"PREDICTX", StatOpPredictX},
    {u"PREDICTY", StatOpPredictY},
    {u"PREDICT", StatOpPredictY},
    {u"RESIDUALX", StatOpResidualX},
    {u"RESIDUALY", StatOpResidualY},
    {u"RESIDUAL", StatOpResidualY},
    {u"INC", StatOpInc},
    {u"RAND", StatOpRand},
    {u"RANDBETWEEN", StatOpRandBetween},
    {u"RANDNORMAL", StatOpRandNormal},
    {u"RANDBINOMIAL", StatOpRandBinomial},
    {u"RANDBERNOULLI", StatOpRandBernoulli},
    {u"RANDHYPERGEOMETRIC", StatOpRandHypergeometric},
    {u"RANDGEOMETRIC", StatOpRandGeometric},
    {u"RANDNEGBINOMIAL", StatOpRandNegBinomial},
    {u"RANDPOISSON", StatOpRandPoisson},
    {u"RANDEXPONENTIAL", StatOpRandExponential},
    {u"RANDLOGNORMAL", StatOpRandLognormal},
    {u"RANDCHISQUARED", StatOpRandChiSquared},
    {u"RANDSTUDENT", StatOpRandStudent},
    {u"DICEROLL", StatOpDiceRoll},
    {u"FIBONACCI", StatOpFibonacci},
    {u"TRIBONACCI", StatOpTribonacci},
    {u"TRIANGULAR", StatOpTriangular},
    {u"TSDGEN", StatOpTsdGen},
    {u"BIDATAGEN", StatOpBiDataGen},
};

// Maps words to ops for the tokenizer, and ops back to words for codeText.
struct KeywordMaps
{
    QHash<QString, int> ops;
    QString names[StatOpCount];

    KeywordMaps()
    {
        for (int i = 0; i < zrStatLetterColumns; ++i) {
            const QString letter(QChar(u'A' + i));
            names[StatOpColumnA + i] = letter;
            // P means pi in a formula, so the letter is kept out of the word map; column P still
            // has its name for printing.
            if (letter != QLatin1String("P"))
                ops.insert(letter, StatOpColumnA + i);
        }
        for (const Keyword &keyword : keywordTable) {
            const QString text = QString::fromUtf16(keyword.text);
            ops.insert(text, keyword.op);
            // The first word listed for an op wins, so SQRT and SR both print as SQRT.
            if (names[keyword.op].isEmpty())
                names[keyword.op] = text;
        }
        // Neither has a word in the table: the separator character depends on the locale, and a
        // placeholder is inserted by compile, never typed.
        names[StatOpSeparator] = QStringLiteral(",");
        names[StatOpPlaceholder] = QStringLiteral("_");
    }
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const KeywordMaps &keywords()
{
    static const KeywordMaps maps;
    return maps;
}

// Relies on the enum placing the row op right behind the columns. A placeholder is not an operand
// here; toPostfix handles it like a function name.
bool isOperand(int op)
{
    return op == StatOpNumber || op == StatOpPi || (op >= StatOpColumnA && op <= StatOpRow);
}

// Relies on the five operators standing in one run of the enum, with plus first and power last.
bool isArithmetic(int op)
{
    return op >= StatOpPlus && op <= StatOpPower;
}

/// The arguments to fill in for a function token, or 0.
int filledArgumentCount(int op)
{
    // The counts include the leading argument, so GROUPN(A) has one and needs one placeholder
    // more. For the other ops the tokens stay as typed.
    switch (op) {
    case StatOpGroupN:
    case StatOpGroupW:
    case StatOpSeasonalise:
        return 2;
    case StatOpPredictX:
    case StatOpPredictY:
    case StatOpResidualX:
    case StatOpResidualY:
        return 3;
    default:
        return 0;
    }
}

/// Token list being built: entries 1 .. entryLimit; a full list or a token
/// 0 stops the text.
class TokenWriter
{
public:
    explicit TokenWriter(ZrStatCode *entries) : tokens(entries) { }
    bool stopped = false;

    // Once stopped, later calls do nothing, so an unknown word or a 100th token cuts off the rest
    // of the formula instead of leaving a hole in it.
    void add(int op, double value = 0)
    {
        if (stopped)
            return;
        if (op == StatOpEnd || count >= entryLimit) {
            stopped = true;
            return;
        }
        tokens[++count] = ZrStatCode {op, value};
    }

private:
    ZrStatCode *tokens;
    int count = 0;
};

// Collects characters into a word and writes its token only when a character of another class
// arrives, because the next class decides whether a multiplication is implied. A minus is held
// back in the same way until its right neighbour is known.
class Tokenizer
{
public:
    Tokenizer(const QString &text, ZrStatCode *tokens) : source(text), writer(tokens)
    {
        const ZrLocaleSeparators separators;
        decimalPoint = separators.decimalPoint;
        listSeparator = separators.listSeparator;
    }

    void run()
    {
        const int length = int(source.size());
        for (int i = 0; i <= length && !writer.stopped; ++i) {
            // One past the end and a NUL read as the end mark (Qt 6's at()
            // asserts past the end).
            const QChar raw = i < length ? source.at(i) : QChar(u'\0');
            if (raw == u'\0') {
                // The end mark closes the word still being collected; without it the last number
                // or name would never become a token.
                take(raw, ClassEnd);
                break;
            }
            if (raw == u' ') {
                // A space keeps the class of the character before it.
                if (!minusPending && wordClass != ClassEnd)
                    word += raw;
                continue;
            }
            // Makes names independent of case: abs(a) and ABS(A) give the same tokens.
            const QChar ch = raw.toUpper();
            take(ch, classOf(ch));
        }
    }

private:
    CharClass classOf(QChar ch) const
    {
        if ((ch >= u'A' && ch <= u'Z') || ch == u'@')
            return ClassLetter;
        // Among the other classes a later test wins.
        CharClass result = ClassOther;
        if ((ch >= u'0' && ch <= u'9') || ch == decimalPoint)
            result = ClassNumber;
        if (QStringView(u"+*/^><=;").contains(ch))
            result = ClassOperator;
        if (ch == u'-')
            result = ClassMinus;
        if (ch == u'(')
            result = ClassOpen;
        if (ch == u')')
            result = ClassClose;
        // Must stay the last test: where the locale separates lists with a semicolon, that
        // character also passes the operator test, yet it has to divide arguments.
        if (ch == listSeparator)
            result = ClassSeparator;
        return result;
    }

    void take(QChar ch, CharClass cls)
    {
        if (minusPending) {
            decideMinus(ch, cls);
            return;
        }
        if (wordClass == ClassEnd) {
            start(ch, cls, ClassEnd);
            return;
        }
        // Adjacent letters make a name, not a product: AB is looked up as one word.
        const bool nameCharacter = cls == ClassLetter || cls == ClassOther;
        if (nameCharacter && (wordClass == ClassLetter || wordClass == ClassWord)) {
            word += ch;
            wordClass = ClassWord;
            return;
        }
        const bool accumulates = cls == ClassNumber || cls == ClassOperator || cls == ClassOther;
        if (cls == wordClass && accumulates) {
            word += ch;
            return;
        }
        // The class just closed is handed to start, which needs it when the new character is a
        // minus.
        const CharClass closed = wordClass;
        close(cls);
        start(ch, cls, closed);
    }

    void start(QChar ch, CharClass cls, CharClass before)
    {
        word.clear();
        wordClass = cls;
        if (cls == ClassMinus) {
            minusPending = true;
            beforeMinus = before;
            return;
        }
        if (cls != ClassEnd)
            word = ch;
    }

    // Settles a held minus by what stands on both sides. A minus at the very end of the text
    // leaves no token.
    void decideMinus(QChar ch, CharClass cls)
    {
        // After a name or another minus the rest of the text is dropped.
        if (beforeMinus == ClassWord || beforeMinus == ClassMinus) {
            writer.stopped = true;
            return;
        }
        // After a value the minus subtracts: 5-2 gives 5, minus, 2. After an operator, an opening
        // parenthesis, a separator or nothing it is a sign: 3*-2 gives 3, times, -2.
        const bool binary = beforeMinus == ClassNumber || beforeMinus == ClassLetter
            || beforeMinus == ClassClose || beforeMinus == ClassOther;
        if (cls == ClassNumber) {
            minusPending = false;
            wordClass = ClassNumber;
            if (binary) {
                writer.add(StatOpMinus);
                word = ch;
            } else {
                // The sign becomes the first character of the number's text and is parsed with it.
                word = QStringLiteral("-") + ch;
            }
            return;
        }
        if (cls == ClassLetter || cls == ClassOther || cls == ClassOpen) {
            minusPending = false;
            if (binary) {
                writer.add(StatOpMinus);
            } else {
                // A sign before a name or parenthesis becomes a factor, so -SIN(A) is read as -1 *
                // SIN(A) and the code needs no separate negation op.
                writer.add(StatOpNumber, -1);
                writer.add(StatOpTimes);
            }
            wordClass = cls;
            word = ch;
            return;
        }
        // Any other character is dropped; the next one decides.
    }

    void close(CharClass next)
    {
        switch (wordClass) {
        case ClassNumber:
            writer.add(StatOpNumber, parseLocaleNumber(word, nullptr));
            // Implied multiplication: 2A and 2(A+1) get a times token behind the 2.
            if (next == ClassLetter || next == ClassOpen || next == ClassOther)
                writer.add(StatOpTimes);
            break;
        case ClassOperator:
        case ClassLetter:
        case ClassOther:
        case ClassWord:
            // An unknown word ends the token list.
            writer.add(keywords().ops.value(word, StatOpEnd));
            break;
        case ClassOpen:
            writer.add(StatOpOpen);
            break;
        case ClassClose:
            writer.add(StatOpClose);
            if (next == ClassOpen)
                writer.add(StatOpTimes);
            break;
        case ClassSeparator:
            writer.add(StatOpSeparator);
            break;
        default:
            break;
        }
    }

    // Only a reference, so the text must outlive the tokenizer.
    const QString &source;
    TokenWriter writer;
    QChar decimalPoint;
    QChar listSeparator;
    QString word;
    // ClassEnd here means that no word has been started yet.
    CharClass wordClass = ClassEnd;
    bool minusPending = false;
    // Meaningful only while minusPending is set.
    CharClass beforeMinus = ClassEnd;
};
} // namespace

// Resets what the evaluation of the previous formula left for the caller. Tokens and code stay as
// they were until compile runs.
void ZrStatEvaluate::setFormula(const QString &text)
{
    formulaText = text;
    rowLimit = rowLimitMaximum;
    clearTargetFirst = true;
    secondOutputColumn = -1;
    rowsAsked = 0;
    countMet = false;
    countGiven = 0;
}

// The arrays must be cleared first: the passes write no end mark of their own, so the tail of a
// longer earlier formula would otherwise be read as part of this one.
int ZrStatEvaluate::compile()
{
    code.fill(ZrStatCode());
    tokens.fill(ZrStatCode());
    tokenize();
    fillOmittedArguments();
    toPostfix();
    return 0;
}

void ZrStatEvaluate::tokenize()
{
    Tokenizer tokenizer(formulaText, tokens.data());
    tokenizer.run();
}

// Walks each function that has optional arguments, with m as the offset from the function token to
// the argument being looked at; 2 skips the name and its opening parenthesis. GROUPN(A) becomes
// GROUPN(A,_), PREDICTY(,B) becomes PREDICTY(_,B,_) and GROUPN() becomes GROUPN(_,_).
void ZrStatEvaluate::fillOmittedArguments()
{
    // Inserting shifts the tokens behind one place; entry 99 falls off.
    const auto insert = [this](int at, int op) {
        if (at < 1 || at > entryLimit)
            return;
        for (int i = entryLimit; i > at; --i)
            tokens[size_t(i)] = tokens[size_t(i - 1)];
        tokens[size_t(at)] = ZrStatCode {op, 0};
    };
    for (int k = 1; k <= entryLimit && tokens[size_t(k)].op != StatOpEnd; ++k) {
        const int wanted = filledArgumentCount(tokens[size_t(k)].op);
        int m = 2;
        int seen = 0;
        // End entries count as seen arguments, so the loop also finishes on a call whose
        // parenthesis is never closed.
        while (seen < wanted && k + m < entryLimit + 1) {
            const int at = k + m;
            const int op = tokens[size_t(at)].op;
            if (op == StatOpClose) {
                // Both inserts go to the same place, so the one made last ends up in front: first
                // the placeholder, then the separator before it.
                insert(at, StatOpPlaceholder);
                if (seen >= 1 && tokens[size_t(at - 1)].op != StatOpSeparator) {
                    insert(at, StatOpSeparator);
                    ++m;
                }
                ++seen;
                if (seen < wanted) {
                    // More arguments are wanted, so a separator follows and the closing
                    // parenthesis is met again on the next turn.
                    insert(k + m + 1, StatOpSeparator);
                    m += 2;
                }
            } else if (op == StatOpSeparator) {
                insert(at, StatOpPlaceholder);
                ++seen;
                m += 2;
            } else {
                ++seen;
                // Steps over the separator behind the argument, so that it is not taken for an
                // empty argument. With at = 99 this reads entry 100, which is why tokens has one
                // entry more than code.
                m += tokens[size_t(at + 1)].op == StatOpSeparator ? 2 : 1;
            }
        }
    }
}

// Operands go straight to the code while operators, functions and parentheses wait on a stack.
// 2A+3 arrives as 2 * A + 3; the plus pushes the waiting times out, and the result is 2 A * 3 +.
void ZrStatEvaluate::toPostfix()
{
    ZrIntStack stack;
    int out = 0;
    const auto output = [this, &out](int op, double value) {
        if (out < entryLimit)
            code[size_t(++out)] = ZrStatCode {op, value};
    };
    for (int k = 1; k <= entryLimit; ++k) {
        const ZrStatCode token = tokens[size_t(k)];
        const int op = token.op;
        // A semicolon ends the formula like the end of the text, so A+1;B compiles as A+1.
        if (op == StatOpEnd || op == StatOpSemicolon)
            break;
        if (isOperand(op)) {
            output(op, token.value);
        } else if (op == StatOpPlus || op == StatOpMinus) {
            // Plus and minus bind weakest, so whatever waits since the last open parenthesis goes
            // out first. That also makes A-B-C come out as A B - C -.
            for (;;) {
                const int popped = stack.pop();
                if (popped == StatOpEnd)
                    break;
                if (popped == StatOpOpen) {
                    stack.push(popped);
                    break;
                }
                output(popped, 0);
            }
            stack.push(op);
        } else if (op == StatOpTimes || op == StatOpDivide) {
            // Only operators that bind at least as tightly go out; a waiting plus stays, so A+B*C
            // gives A B C * +.
            for (;;) {
                const int popped = stack.pop();
                if (popped == StatOpPower || popped == StatOpTimes || popped == StatOpDivide) {
                    output(popped, 0);
                    continue;
                }
                // Pushed back even when it is the empty stack's 0.
                stack.push(popped);
                break;
            }
            stack.push(op);
        } else if (op == StatOpClose || op == StatOpSeparator) {
            int popped = stack.pop();
            while (popped != StatOpEnd && popped != StatOpOpen) {
                output(popped, 0);
                popped = stack.pop();
            }
            if (op == StatOpSeparator) {
                // The parenthesis goes back because the next argument still belongs to it.
                stack.push(popped);
            } else {
                // A function name directly below the parenthesis follows its arguments: ABS(A)*2
                // gives A ABS 2 *. An operator or an outer parenthesis there is put back to wait.
                const int function = stack.pop();
                if (function != StatOpEnd && function != StatOpOpen && !isArithmetic(function))
                    output(function, 0);
                else
                    stack.push(function);
            }
        } else {
            // Powers wait without pushing anything out, so 2^3^2 gives 2 3 2 ^ ^ and groups from
            // the right. A placeholder waits here too, until the next separator or closing
            // parenthesis writes it out.
            stack.push(op);
        }
    }
    for (int popped = stack.pop(); popped != StatOpEnd && popped != StatOpOpen;
         popped = stack.pop())
        output(popped, 0);
}

QString ZrStatEvaluate::codeText() const
{
    QStringList parts;
    for (int i = 1; i <= entryLimit && code[size_t(i)].op != StatOpEnd; ++i) {
        const ZrStatCode &entry = code[size_t(i)];
        // Numbers print with up to 15 significant digits and a point, whatever the locale.
        if (entry.op == StatOpNumber)
            parts.append(QString::number(entry.value, 'g', 15));
        else if (entry.op > 0 && entry.op < StatOpCount)
            parts.append(keywords().names[entry.op]);
        else
            parts.append(QStringLiteral("?"));
    }
    return parts.join(QLatin1Char(' '));
}
