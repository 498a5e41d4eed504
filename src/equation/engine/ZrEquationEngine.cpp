#include "ZrEquationEngine.h"

#include "ZrEAlignment.h"
#include "ZrECollapsePasses.h"
#include "ZrEGroupingPasses.h"
#include "ZrEToken.h"
#include "ZrETokenisePasses.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>

namespace {

constexpr char16_t quotePlaceholder = 0x07AD;
constexpr char16_t ringOperator = 0x2218;

/// The option fields a table load reads, other than MinimalSyntax.
constexpr QString ZrEOptions::*tableLists[]
    = {&ZrEOptions::MacroList, &ZrEOptions::AbbreviationList, &ZrEOptions::ComparisonList,
        &ZrEOptions::SymbolList, &ZrEOptions::NumberSetList, &ZrEOptions::MiscList,
        &ZrEOptions::SpecialList, &ZrEOptions::CircledList, &ZrEOptions::CheckList,
        &ZrEOptions::GreekList, &ZrEOptions::UnitsList, &ZrEOptions::FunctionList,
        &ZrEOptions::InverseFunctionList, &ZrEOptions::BigOperatorList, &ZrEOptions::ModifierList,
        &ZrEOptions::logicAnd, &ZrEOptions::logicOr, &ZrEOptions::logicImplies,
        &ZrEOptions::logicIff, &ZrEOptions::logicNot, &ZrEOptions::logicNor, &ZrEOptions::logicQed};
constexpr bool ZrEOptions::*tableSwitches[]
    = {&ZrEOptions::ArcKeyword, &ZrEOptions::DivKeyword, &ZrEOptions::PlusMinusKeyword};

/// Whole Greek names and the two-letter code of their letter. Matched as
/// keywords of their own, longest first, a typed name gives its letter
/// rather than the codes found inside it ("theta" is not "th", "et", "a").
constexpr std::pair<const char *, const char *> greekNames[] = {{"alpha", "al"}, {"beta", "be"},
    {"gamma", "ga"}, {"delta", "de"}, {"epsilon", "ep"}, {"zeta", "ze"}, {"eta", "et"},
    {"theta", "th"}, {"iota", "io"}, {"kappa", "ka"}, {"lambda", "la"}, {"mu", "mu"}, {"nu", "nu"},
    {"xi", "xi"}, {"pi", "pi"}, {"rho", "rh"}, {"sigma", "si"}, {"tau", "ta"}, {"upsilon", "up"},
    {"phi", "ph"}, {"chi", "ch"}, {"psi", "ps"}, {"omega", "om"}, {"Gamma", "GA"}, {"Delta", "DE"},
    {"Theta", "TH"}, {"Lambda", "LA"}, {"Xi", "XI"}, {"Pi", "PI"}, {"Sigma", "SI"},
    {"Upsilon", "UP"}, {"Phi", "PH"}, {"Psi", "PS"}, {"Omega", "OM"}};

int entryWithKey(const ZrTextTable &table, const QString &key)
{
    for (int i = 0; i < table.count(); ++i)
        if (table.entry(i).key == key)
            return i;
    return -1;
}

/// The names of the Greek letters the table's codes give, with the codes'
/// characters (the profile's list decides them). A name that is already a
/// keyword keeps its meaning: "sigma" stays the summation operator, and
/// the codes "mu", "nu", "xi" and "pi" are names themselves.
void addGreekNames(ZrTextTable &table)
{
    for (const auto &[name, code] : greekNames) {
        const QString key = QString::fromLatin1(name);
        if (entryWithKey(table, key) >= 0)
            continue;
        const int letter = entryWithKey(table, QString::fromLatin1(code));
        if (letter >= 0 && table.entry(letter).kind == TK_GREEK)
            table.add(key, table.entry(letter).value, TK_GREEK);
    }
}

} // namespace

bool ZrEquationEngine::isGreekLetterName(const QString &word)
{
    for (const auto &name : greekNames)
        if (word == QLatin1String(name.first))
            return true;
    return false;
}

/// The inputs of a table load other than MinimalSyntax (implicitly shared
/// copies, so keeping them is cheap; comparing needs no copy).
struct ZrEquationEngine::LoadedFrom
{
    explicit LoadedFrom(const ZrEOptions &o)
    {
        for (std::size_t i = 0; i < lists.size(); ++i)
            lists[i] = o.*tableLists[i];
        for (std::size_t i = 0; i < switches.size(); ++i)
            switches[i] = o.*tableSwitches[i];
    }
    bool matches(const ZrEOptions &o) const
    {
        for (std::size_t i = 0; i < switches.size(); ++i)
            if (switches[i] != o.*tableSwitches[i])
                return false;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // Usually the very same shared text: then no character is compared.
            const QString &now = o.*tableLists[i];
            const bool shared
                = lists[i].constData() == now.constData() && lists[i].size() == now.size();
            if (!shared && lists[i] != now)
                return false;
        }
        return true;
    }
    std::array<QString, std::size(tableLists)> lists;
    std::array<bool, std::size(tableSwitches)> switches;
};

/// The kinds of the single-character splits under one set of options,
/// made once for as long as the options they read stay the same.
struct ZrEquationEngine::CharacterSplits
{
    /// Every option field that the sets below read.
    using Inputs = std::tuple<bool, QChar, bool, bool, bool, bool, bool>;
    static Inputs inputsOf(const ZrEOptions &o)
    {
        return {o.MinimalSyntax, o.ListSeparator, o.DegreeLetterO, o.TabCharacter, o.HashToken,
            o.DegreeBackquote, o.BackslashSubscripts};
    }

    explicit CharacterSplits(const ZrEOptions &o)
        : inputs(inputsOf(o)),
          spaces({{QStringLiteral(" "), TK_SPACE}, {QString(QChar(0x00A0)), TK_JOIN}}),
          bars({{QStringLiteral("|"), TK_BAR}})
    {
        const bool full = !o.MinimalSyntax;
        QList<QPair<QString, int>> sets;
        if (full) {
            sets = {{QStringLiteral("[{("), TK_OPEN}, {QStringLiteral(")}]#"), TK_CLOSE},
                {QStringLiteral("+"), TK_PLUS}, {QStringLiteral("-"), TK_MINUS},
                {QStringLiteral("*"), TK_TIMES}, {QString(o.ListSeparator), TK_LISTSEP},
                {QStringLiteral("&"), TK_AMP}, {QStringLiteral("="), TK_EQUALS},
                {QStringLiteral(">"), TK_GREATER}, {QStringLiteral("<"), TK_LESS}};
            if (o.DegreeLetterO)
                sets.append({QStringLiteral("o"), TK_DEGREE});
            if (o.TabCharacter)
                sets.append({QString(QChar(0x00BB)), TK_TAB});
            if (o.HashToken)
                sets.append({QStringLiteral("#"), TK_HASH});
        }
        if (o.DegreeBackquote)
            sets.append({QStringLiteral("`"), TK_DEGREE});
        sets.append({QStringLiteral("/"), TK_SLASH});
        if (full) {
            sets.append({QStringLiteral("^"), TK_POWER});
            if (o.BackslashSubscripts)
                sets.append({QStringLiteral("\\") + QChar(0x00A7), TK_SUBSCRIPT});
            sets.append({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                TK_LETTER});
        }
        others = ZrECharacterKinds(sets);
    }

    Inputs inputs;
    ZrECharacterKinds spaces; ///< " " and U+00A0
    ZrECharacterKinds bars; ///< "|", split before the bars are paired
    ZrECharacterKinds others; ///< every other single-character token
};

namespace {
/// The Greek letters and the infinity sign, each one token wherever it is
/// typed, as a Latin letter is: 1/θ has θ as its denominator.
const ZrECharacterKinds &symbolSplits()
{
    static const ZrECharacterKinds kinds = [] {
        QString symbols;
        for (char16_t c = 0x0391; c <= 0x03A9; ++c) {
            if (c != 0x03A2) // no capital final sigma
                symbols += QChar(c);
        }
        for (char16_t c = 0x03B1; c <= 0x03C9; ++c)
            symbols += QChar(c);
        symbols += QChar(0x221E);
        return ZrECharacterKinds({{symbols, TK_GREEK}});
    }();
    return kinds;
}
} // namespace

ZrEquationEngine::ZrEquationEngine() = default;

ZrEquationEngine::~ZrEquationEngine()
{
    runStyles.clear();
    root.tokens.clear();
    factory.reset();
}

void ZrEquationEngine::loadKeywordTables(const ZrEOptions &o)
{
    if (tablesLoaded && !o.ReloadTables)
        return;
    // Equal lists and switches fill equal tables, so the engines of a
    // thread share the last few fillings: a page of labels loads them once.
    struct Filling
    {
        LoadedFrom from;
        std::array<ZrTextTable, 6> tables;
    };
    thread_local std::array<std::unique_ptr<Filling>, 4> fillings;
    thread_local std::size_t nextFilling = 0;
    const std::array<ZrTextTable *, 6> mine
        = {&macroTable, &abbreviationTable, &arrowTable, &keywordTable, &circledTable, &spareTable};
    if (!o.MinimalSyntax) {
        // Equal lists and switches fill equal tables: skip the work.
        if (tablesLoaded && m_loadedFrom && m_loadedFrom->matches(o))
            return;
        m_loadedFrom = std::make_unique<LoadedFrom>(o);
        tablesLoaded = 1;
        for (const std::unique_ptr<Filling> &filling : fillings) {
            if (filling && filling->from.matches(o)) {
                for (std::size_t i = 0; i < mine.size(); ++i)
                    *mine[i] = filling->tables[i];
                return;
            }
        }
    } else {
        m_loadedFrom.reset();
    }
    tablesLoaded = 1;
    const QChar comma = QLatin1Char(',');
    if (!o.MinimalSyntax) {
        macroTable.clear();
        macroTable.splitAtSeparator(o.MacroList, TK_RAW, true, QLatin1Char('%'));
        macroTable.sortByKeyLength();
        abbreviationTable.clear();
        abbreviationTable.splitAtSeparator(o.AbbreviationList, TK_RAW, true, comma);
        abbreviationTable.sortByKeyLength();
        arrowTable.clear();
        arrowTable.splitAtSeparator(QStringLiteral("-->"), TK_ARROWRIGHT, false, comma);
        arrowTable.splitAtSeparator(QStringLiteral("<--"), TK_ARROWLEFT, false, comma);
        arrowTable.splitAtSeparator(QStringLiteral("<->"), TK_ARROWBOTH, false, comma);
        arrowTable.sortByKeyLength();
        keywordTable.clear();
        keywordTable.splitAtSeparator(o.ComparisonList, TK_COMPARISON, true, comma);
        keywordTable.splitAtSeparator(o.SymbolList, TK_SYMBOL, true, comma);
        keywordTable.splitAtSeparator(o.NumberSetList, TK_NUMBERSET, true, comma);
        keywordTable.splitAtSeparator(o.MiscList, TK_MISC, true, comma);
        keywordTable.splitAtSeparator(o.SpecialList, TK_SPECIAL, true, comma);
        keywordTable.splitAtSeparator(o.logicSymbolList(), TK_SPECIAL, true, comma);
        circledTable.clear();
        circledTable.splitAtSeparator(o.CircledList, TK_CIRCLED, true, comma);
        keywordTable.splitAtSeparator(o.CheckList, TK_CHECK, true, comma);
    }
    // With MinimalSyntax nothing is emptied first: earlier entries stay.
    keywordTable.splitAtSeparator(o.GreekList, TK_GREEK, true, comma);
    if (!o.MinimalSyntax) {
        keywordTable.splitAtSeparator(o.UnitsList, TK_UNIT, false, comma);
        keywordTable.splitAtSeparator(o.FunctionList, TK_FUNCTION, false, comma);
        keywordTable.splitAtSeparator(o.InverseFunctionList, TK_INVFUNCTION, false, comma);
        keywordTable.splitAtSeparator(QStringLiteral("sqrt,sr"), TK_SQRT, false, comma);
        keywordTable.splitAtSeparator(QStringLiteral("root"), TK_ROOT, false, comma);
        if (o.ArcKeyword)
            keywordTable.splitAtSeparator(QStringLiteral("arc"), TK_ARC, false, comma);
        if (o.DivKeyword)
            keywordTable.splitAtSeparator(QStringLiteral("div"), TK_DIV, false, comma);
        keywordTable.splitAtSeparator(o.BigOperatorList, TK_BIGOP, false, comma);
        keywordTable.splitAtSeparator(o.ModifierList, TK_MODIFIER, false, comma);
        if (o.PlusMinusKeyword)
            keywordTable.splitAtSeparator(QStringLiteral("+-,177"), TK_RAW, true, comma);
        keywordTable.splitAtSeparator(QStringLiteral("|[,[|"), TK_OPEN, false, comma);
        keywordTable.splitAtSeparator(QStringLiteral("]|,|]"), TK_CLOSE, false, comma);
        keywordTable.splitAtSeparator(QStringLiteral("!!"), TK_JOIN, false, comma);
        keywordTable.splitAtSeparator(QStringLiteral(" :, :"), TK_RATIO, true, comma);
    }
    // Last, so that a full table drops names before any listed keyword.
    addGreekNames(keywordTable);
    keywordTable.sortByKeyLength();
    circledTable.sortByKeyLength();
    spareTable.sortByKeyLength();
    if (!o.MinimalSyntax) {
        auto filling = std::make_unique<Filling>(Filling {*m_loadedFrom, {}});
        for (std::size_t i = 0; i < mine.size(); ++i)
            filling->tables[i] = *mine[i];
        fillings[nextFilling] = std::move(filling);
        nextFilling = (nextFilling + 1) % fillings.size();
    }
}

bool ZrEquationEngine::setText(const QString &newText, const ZrEOptions &o)
{
    runsMapped = false;
    if (newText == text && o == options && !forceRebuild)
        return false;
    // Every token of the old tree is freed before the new one is built.
    root.tokens.clear();
    factory.reset();
    loadKeywordTables(o);
    options = o;
    text = newText;
    ZrEToken *raw = factory.create(TK_RAW);
    raw->text = newText;
    root.tokens.append(raw);
    root.dirty = true;
    runParsePasses(o);
    sizeDirty = true;
    forceRebuild = false;
    markTreeDirty(root);
    return true;
}

const ZrEquationEngine::CharacterSplits &ZrEquationEngine::characterSplits(const ZrEOptions &o)
{
    if (!m_characterSplits || m_characterSplits->inputs != CharacterSplits::inputsOf(o))
        m_characterSplits = std::make_unique<CharacterSplits>(o);
    return *m_characterSplits;
}

void ZrEquationEngine::runParsePasses(const ZrEOptions &o)
{
    // Every switch comes from the caller's record o, never from the copy.
    ZrETokenList &list = root;
    const bool full = !o.MinimalSyntax;
    const ZrEReading reading = readsForEvaluation ? ZrEReading::Evaluation : ZrEReading::Typeset;
    if (full) {
        if (o.QuotedText)
            splitQuotedText(list, factory);
        if (o.ExpandMacros)
            splitTableKeywords(list, factory, macroTable);
        if (o.UseIndicatedVectors || o.Profile == ProfileStandard)
            splitTableKeywords(list, factory, arrowTable);
    }
    if (o.UseWingdings) {
        splitWholeWordKeywords(list, factory, circledTable);
        splitWholeWordKeywords(list, factory, spareTable);
    }
    splitTableKeywords(list, factory, keywordTable);
    if (full && o.UseZodevevovEntry)
        splitTableKeywords(list, factory, abbreviationTable);
    splitNumbers(list, factory);

    // The single-character splits in their order of precedence. Only the
    // bar pairing needs the bars split before the rest; the others are
    // one pass with the same result as one split after another.
    const CharacterSplits &splits = characterSplits(o);
    splitAtCharacterKinds(list, factory, splits.spaces);
    if (full) {
        splitAtCharacterKinds(list, factory, splits.bars);
        pairBars(list);
    }
    splitAtCharacterKinds(list, factory, splits.others);
    if (reading == ZrEReading::Evaluation) {
        splitAtCharacterKinds(list, factory, symbolSplits());
        foldSignRuns(list);
    }
    if (full) {
        attachModifiers(list, factory);
        if (o.ENotation)
            groupENotation(list, factory);
        if (o.CombPermLetters)
            markCombinations(list);
        bracketScriptArguments(list, factory, reading);
    }
    groupOperatorOperands(list, TK_SLASH, factory, reading);
    groupOperatorOperands(list, TK_AMP, factory);
    if (o.DetectColumnVectors)
        groupOperatorOperands(list, TK_LISTSEP, factory);
    joinNegativeNumbers(list);
    if (full) {
        insertImplicitPowers(list, factory);
        bracketFunctionArguments(list, factory, reading);
        bracketOperatorOperands(list, factory, reading);
        if (o.UseAutomaticVectors) {
            detectDoubleCapitals(list);
            detectVectorLetters(list, o);
        }
    }
    // Each pass below acts only on tokens of its own kind, and none of them
    // makes a token of a kind tested here: a pass whose kind no token has
    // would change nothing and is skipped (most texts hold no roots, big
    // operators or stacks).
    const std::uint64_t present = treeKinds(list);
    auto has = [present](int kind) { return (present >> kind & 1) != 0; };
    if (full) {
        collapsePowers(list, factory);
        if (has(TK_ARROWRIGHT) || has(TK_ARROWLEFT) || has(TK_ARROWBOTH))
            collapseArrows(list);
        if ((o.BackslashSubscripts || o.GroupSubscripts) && has(TK_SUBSCRIPT))
            collapsePrefixOperator(list, TK_SUBSCRIPT, factory);
        if (has(TK_SQRT))
            collapsePrefixOperator(list, TK_SQRT, factory);
        if (has(TK_ROOT))
            collapseRoots(list, factory);
        if (has(TK_BIGOP))
            collapseBigOperators(list, factory);
        if (o.ArcKeyword && has(TK_ARC))
            collapsePrefixOperator(list, TK_ARC, factory);
        if (o.DivKeyword && has(TK_DIV))
            collapseBinaryOperator(list, TK_DIV, factory);
        if (o.CombPermLetters) {
            if (has(TK_COMB))
                collapseBinaryOperator(list, TK_COMB, factory);
            if (has(TK_PERM))
                collapseBinaryOperator(list, TK_PERM, factory);
        }
    }
    if (o.DetectColumnVectors && has(TK_LISTSEP))
        collapseFractions(list, TK_LISTSEP, factory);
    if (has(TK_SLASH))
        collapseFractions(list, TK_SLASH, factory);
    if (has(TK_AMP))
        collapseFractions(list, TK_AMP, factory);
    groupBrackets(list, factory);
    wrapGroupPowers(list, factory);
    groupBrackets(list, factory);
    overlineGroups(list);
    hideSubscriptBrackets(list);
    if (o.TwoRowGroups)
        buildTwoRowGroups(list);
    if (o.DetectMatrices)
        detectMatrices(list, factory);
    if (o.ShrinkNonAlgebraicFractions)
        shrinkMixedNumerals(list, o);
    assignStackDepths(list);
    for (ZrEToken *token : std::as_const(list.tokens))
        token->assignLevel(0.0, o);
}

bool ZrEquationEngine::setTextWithContext(const QString &newText, const QStringList &contextTexts,
    const QList<ZrERunStyle> &styles, const ZrEOptions &o)
{
    if (newText == text && !forceRebuild)
        return false;
    runStyles = styles;
    // setText stores the text itself: storing it first would make setText
    // skip the parse whenever the options are unchanged.
    const bool rebuilt = setText(newText, o);
    runTexts = prepareRunTexts(newText, contextTexts);
    // The tokens are found in the prepared runs (all but the text itself,
    // which holds them all): a token's source run indexes styles.
    const QStringList runs = runTexts.mid(1);
    QBitArray used;
    int run = -1;
    int end = 0;
    mapSourceRuns(root, runs.join(QString()), used, runs, run, end);
    runsMapped = true;
    return rebuilt;
}

QStringList ZrEquationEngine::prepareRunTexts(
    const QString &newText, const QStringList &contextTexts) const
{
    QStringList texts = QStringList(newText) + contextTexts;
    // Quoted characters are set aside so that no keyword is found in them.
    QStringList quoted;
    for (QString &t : texts) {
        int from = 0;
        for (;;) {
            const int open = t.indexOf(QLatin1Char('"'), from);
            if (open < 0)
                break;
            const int close = t.indexOf(QLatin1Char('"'), open + 1);
            if (close < 0)
                break;
            if (close > open + 1)
                quoted.append(t.mid(open + 1, close - open - 1));
            for (int i = open + 1; i < close; ++i)
                t[i] = QChar(quotePlaceholder);
            from = close + 1;
        }
    }
    for (const ZrTextTable *table :
        {&macroTable, &arrowTable, &spareTable, &keywordTable, &abbreviationTable})
        for (QString &t : texts)
            table->applyReplacements(t);
    // The protection marks that the replacements inserted go again.
    for (QString &t : texts) {
        t.remove(QChar(protectMark));
        const QString ring = QString(QChar(ringOperator));
        t.replace(QLatin1Char('c') + ring + QLatin1Char('s'), QStringLiteral("cos"));
        t.replace(QLatin1Char('c') + ring + QLatin1Char('t'), QStringLiteral("cot"));
        t.replace(QLatin1Char('m') + ring + QLatin1Char('d'), QStringLiteral("mod"));
        t.replace(QLatin1Char('l') + ring + QLatin1Char('g'), QStringLiteral("log"));
    }
    int next = 0;
    for (QString &t : texts) {
        for (int at = t.indexOf(QChar(quotePlaceholder)); at >= 0 && next < quoted.size();
             at = t.indexOf(QChar(quotePlaceholder), at)) {
            const QString &q = quoted.at(next++);
            t.replace(at, q.size(), q);
            at += int(q.size());
        }
        // Placeholders without a string left (none in practice) go too.
        t.remove(QChar(quotePlaceholder));
    }
    return texts;
}
