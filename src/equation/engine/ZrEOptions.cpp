/*
 * Holds the equation engine's settings and fills them from numbered profiles: switches come from
 * small tables indexed by profile, symbol and function names from comma-separated text lists.
 * Construction runs initMembers, then setDefaults, which writes common values, lets
 * applyProfileValues overlay the chosen profile, and finishes with values no profile may change.
 * Assignment and copying transfer everything in the base field set except the members listed by
 * keptOnAssignment, which stay with the target object. Equality looks at a handful of settings
 * only, so equal objects may still differ in profile or lists.
 */
#include "ZrEOptions.h"

#include "ZrLocaleSeparators.h"

#include <QPen>

namespace {

// The lists alternate a typed name and its replacement, here a decimal Unicode code point:
// ">=,8805" stands for the character U+2265. Spaces count as part of a name, as in "/ ", so the
// text must not be reformatted. ProfileStatistics cuts one pair out of this list by its exact
// text.
const char *const standardComparisons
    = ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,/ ,247,~=,8773,"
      "~~,8776,-=,8801,prop,8733";
const char *const standardSymbols
    = "tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,notelement,8713,"
      "notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,fa,8704,"
      "dp,183,es,8709";
const char *const standardGreek
    = "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,om,"
      "969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,ps,968,"
      "GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936";
// The same names as in standardGreek, but with character positions of the Symbol font instead of
// Unicode code points: "pi" is 112 here and 960 there. The second item may also be the character
// itself, as in "SI,S". The two Greek lists are therefore not interchangeable without changing the
// font that draws them.
const char *const symbolFontGreek
    = "pi,112,th,113,al,97,be,98,ch,99,de,100,ph,102,ga,103,la,108,mu,109,rh,114,SI,S,om,119,OM,"
      "87,si,115,ep,101,ze,122,et,104,io,105,ka,107,nu,110,xi,120,ta,116,up,117,ps,121,GA,71,DE,"
      "68,TH,81,LA,76,XI,88,PI,80,UP,85,PH,70,PS,89";
const char *const statisticsFunctions
    = "normal,fisher,rank,standardize,zscore,incsize,rand,normp,normq,normpdf,randbetween,"
      "standardise,mpa,sort,sorta,sortd,deviation,freqtable,randnormal,round,sortcol,sortcola,"
      "sortcold,rank,ranka,rankd,percentile,stanine,decile,cumfreqtable,group,groupn,groupw,"
      "groupe,randbinomial,randbernoulli,randhypergeometric,randgeometric,randnegbinomial,"
      "predictx,predicty,residualx,residualy,residual,predict,seasonalise,row,fibonacci,"
      "tribonacci,triangular,randpoisson,randstudent,randchisquared,randlognormal,"
      "randexponential,diceroll";
const char *const basicFunctions = "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,"
                                   "cosh,sinh,tanh,ln,log";
// Here the second item is replacement text, not a character code: "xxx" pairs with "x3". Some
// profiles append a pair with a numeric second item, so both kinds occur in one AbbreviationList.
const char *const powerAbbreviations = "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,"
                                       "y4,yyyyy,y5,yyyyyy,y6";

// Joins two Latin-1 literals without adding a separator, so the second argument has to begin with
// a comma. For example, basicFunctions with ",abs,arg" ends in "ln,log,abs,arg"; without that
// comma "log" and "abs" would merge into one name.
QString cat(const char *a, const char *b)
{
    return QString::fromLatin1(a) + QLatin1String(b);
}

} // namespace

// initMembers has to run first, because setDefaults leaves some members alone and sets others only
// for certain profiles.
ZrEOptions::ZrEOptions()
{
    initMembers();
    setDefaults(ProfileStandard);
}

ZrEOptions::ZrEOptions(int profile)
{
    initMembers();
    setDefaults(profile);
}

// The result mixes two sources: a copy of an object built with profile 6 has that profile's symbol
// and function lists, but its own Profile is 0.
ZrEOptions::ZrEOptions(const ZrEOptions &other)
{
    // Assignment copies neither the profile, the mark style, the switches
    // DegreeLetterO .. MixedNumberSpacing nor the four profile-0-only lists,
    // so a copy starts them from the member defaults.
    initMembers();
    // These two must be set before the assignment below, which keeps the target's values for them.
    // The copy thus has both off even when the source has them on, as a ProfileStandard object
    // does.
    DegreeBackquote = false;
    TabCharacter = false;
    *this = other;
}

ZrEOptions::~ZrEOptions() = default;

// Gives a start value to members that setDefaults never writes, such as RefreshToggle,
// UsePiVariant and VectorArrowSize, and to WipeBackground and TwoRowGroups, which it writes only
// for some profiles. The mark style and Profile are also set by setDefaults, but the copy
// constructor does not call that and depends on the values here.
void ZrEOptions::initMembers()
{
    RefreshToggle = false;
    UsePiVariant = false;
    useStandardFont = false;
    useStandardFontSize = false;
    WipeBackground = false;
    TwoRowGroups = false;
    VectorArrowSize = 5;
    MarkBold = false;
    MarkItalic = false;
    MarkColored = false;
    MarkColor = QColor(0, 0, 255);
    Profile = 0;
}

// Can be run again on an existing object, but it is not a full reset: whatever neither this method
// nor the chosen profile writes keeps its earlier value. The order of the three steps matters,
// since a later step overwrites an earlier one.
void ZrEOptions::setDefaults(int profile)
{
    // 1. Values common to every number.
    PowerRaise = 0.6;
    FracLevelRatio = 0.3;
    PowerLevelRatio = 0.3;
    MinimalSyntax = false;
    HashToken = false;
    FractionGap = 0;
    SqrtGap = 6;
    BoxGap = 5;
    SqrtThickness1 = 30;
    SqrtThickness2 = 90;
    MultiplyStyle = 0;
    FracLevelMax = 4;
    PowerLevelMax = 2;
    GeneralPen = ZrPen(QPen(Qt::black, 0, Qt::SolidLine));
    // The width is set after the assignment because assigning GeneralPen replaces the whole pen,
    // including its width.
    GeneralPen.setWidthPt(0.75);
    IntegralStyle = 0;
    PermCombStyle = 2;
    UnitsBold = true;
    UnitsItalic = true;
    QuoteBold = false;
    QuoteItalic = true;
    UnitsFont = QuoteFont = FunctionFont = VectorFont = QStringLiteral("Times New Roman");
    GreekColor = VariableColor = FunctionColor = UnitColor = QuoteColor = VectorColor
        = QColor(Qt::black);
    redTicks = false;
    // Only a starting value for profiles 0 to 6, whose table replaces it: it stays true for 0 to 2
    // and becomes false for 3 to 6. MinimalSyntax, NegativeNumberStyle, DegreeBackquote and
    // TabCharacter are overlaid in the same way.
    ShrinkNonAlgebraicFractions = true;
    ExpandSubtract = true;
    NegativeNumberStyle = 0;
    MatrixVerticalSpacing = 500;
    MatrixHorizontalSpacing = 500;
    MatrixAlign = 1;
    UseWordFont = false;
    DegreeLetterO = false;
    DegreeBackquote = true;
    TabCharacter = true;
    Font = QFont(QStringLiteral("Times New Roman"), 12);
    FontColor = QColor(Qt::black);
    // The number is stored before the range test below. With a number outside the range, such as
    // 9, Profile reads 9, the common values apply and the symbol and function lists keep what they
    // held.
    Profile = profile;
    MarkBold = MarkItalic = MarkColored = false;
    MarkColor = QColor(0, 0, 255);
    MixedNumberSpacing = false;
    ThickVinculum = true;

    // 2. The profile's own values.
    if (profile >= ProfileStandard && profile <= ProfileStatistics)
        applyProfileValues(profile);

    // 3. Values every number resets after the profile.
    const ZrLocaleSeparators separators;
    // Both separators come from an object built on each call, not from the profile. Anything
    // applyProfileValues wrote to the members in this last block would be lost, so a setting that
    // is to vary by profile has to move out of it.
    DecimalPoint = separators.decimalPoint;
    ListSeparator = separators.listSeparator;
    TabWidth = 80;
    VerticalSpacing = 1000;
    RaiseDecimal = false;
    FunctionsItalic = false;
    FunctionsBold = false;
    VariablesItalic = true;
    VariablesBold = false;
    GreekItalic = false;
    GreekBold = false;
    Letters.fill(false);
    ArrowHeadStyle = 0;
    UsePhiVariant = UseSigmaVariant = UseThetaVariant = UseUpsilonVariant = false;
}

// Indexes seven-element tables with p and does not check it, so the caller must pass 0 to 6;
// setDefaults tests the range first. A new profile needs another element in every table, a case in
// the switch and a wider range test in setDefaults.
void ZrEOptions::applyProfileValues(int p)
{
    // Per-profile switches, indexed by profile number 0..6.
    static const int lowerCase[7] = {1, 0, 0, 0, 0, 0, 0};
    static const int displayVect[7] = {3, 0, 0, 0, 0, 0, 0};
    static const int doubleCaps[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool columnVectors[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool abbreviations[7] = {1, 1, 1, 1, 1, 0, 0};
    static const bool vectors[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool oneFont[7] = {1, 0, 0, 1, 1, 1, 1};
    static const bool shrink[7] = {1, 1, 1, 0, 0, 0, 0};
    static const int negativeStyle[7] = {0, 0, 0, 0, 1, 0, 0};
    static const bool wingdings[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool alignEquals[7] = {0, 1, 1, 1, 0, 0, 0};
    static const bool minimal[7] = {0, 0, 0, 0, 1, 0, 0};
    static const bool macros[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool spaced[7] = {1, 1, 1, 1, 0, 1, 1};
    static const bool eNotation[7] = {1, 1, 1, 1, 0, 1, 1};
    static const bool backslash[7] = {1, 1, 0, 0, 0, 1, 0};
    static const bool groupSubscripts[7] = {0, 0, 0, 0, 0, 1, 0};
    static const bool matricesAndQuotes[7] = {1, 1, 0, 0, 0, 0, 0};
    static const bool plusMinus[7] = {1, 1, 1, 1, 0, 1, 1};
    static const bool backquote[7] = {1, 1, 1, 0, 1, 0, 0};
    static const bool tab[7] = {1, 1, 1, 0, 0, 0, 0};
    static const bool standardOnly[7] = {1, 0, 0, 0, 0, 0, 0};
    static const bool reload[7] = {1, 1, 0, 0, 0, 0, 0};

    LowerCase = lowerCase[p];
    DisplayVect = displayVect[p];
    DoubleCaps = doubleCaps[p];
    DetectColumnVectors = columnVectors[p];
    UseZodevevovEntry = abbreviations[p];
    UseIndicatedVectors = UseAutomaticVectors = vectors[p];
    UseOneFont = oneFont[p];
    ShrinkNonAlgebraicFractions = shrink[p];
    NegativeNumberStyle = negativeStyle[p];
    UseWingdings = wingdings[p];
    // ProfileSymbolFont falls through both branches and leaves the flag as it was: false on a new
    // object, but still true if ProfileStatistics was applied to the same object before.
    if (p == ProfileSymbolFontStatistics || p == ProfileStatistics)
        WipeBackground = true;
    else if (p != ProfileSymbolFont)
        WipeBackground = false;
    AlignEquals = alignEquals[p];
    MinimalSyntax = minimal[p];
    ExpandMacros = macros[p];
    SpacedOperators = spaced[p];
    ENotation = eNotation[p];
    BackslashSubscripts = backslash[p];
    GroupSubscripts = groupSubscripts[p];
    DetectMatrices = QuotedText = matricesAndQuotes[p];
    PlusMinusKeyword = plusMinus[p];
    DegreeBackquote = backquote[p];
    TabCharacter = tab[p];
    DivKeyword = ArcKeyword = CombPermLetters = standardOnly[p];
    ReloadTables = reload[p];
    // No profile turns this off again. Only initMembers clears it, so an object that once had
    // ProfileStandard applied keeps it on under a later profile.
    if (p == ProfileStandard)
        TwoRowGroups = true;
    // Replaces the 12 point Times New Roman from setDefaults. The comparison depends on the order
    // of the profile numbers, and the separate unit, quote, function and vector fonts are not
    // affected.
    if (p >= ProfileBasicFunction)
        Font = QFont(QStringLiteral("Arial"), 10);

    // Each case assigns or clears the same ten lists, from ComparisonList to MacroList. A list
    // left out of a case would keep the entries of the profile applied before.
    switch (p) {
    case ProfileStandard:
        ComparisonList = QString::fromLatin1(standardComparisons);
        SymbolList = QString::fromLatin1(standardSymbols);
        SpecialList = QStringLiteral("`,176,o,8728");
        // This list and CheckList, NumberSetList and MiscList are filled only in this case, and
        // the other cases do not clear them.
        CircledList = QStringLiteral("(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,"
                                     "(6),9317,(7),9318,(8),9319,(9),9320");
        CheckList = QStringLiteral("ck,10003,tk,10003,cr,10007");
        NumberSetList = QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469");
        MiscList = QStringLiteral("el,8467,-+,8723");
        GreekList = QString::fromLatin1(standardGreek);
        UnitsList = QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg");
        FunctionList = cat(basicFunctions, ",abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint");
        AbbreviationList = cat(powerAbbreviations, ",au,197");
        BigOperatorList = QStringLiteral("int,sigma,sum,product,lim,box,so,@");
        ModifierList = QStringLiteral("::,:,^^,_");
        // Macros alternate name and text with "%" between them, since the texts may hold
        // characters such as "=" and parentheses. Neither part can contain a "%" itself.
        MacroList
            = QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
        break;
    case ProfileSymbolFont:
        ComparisonList = QStringLiteral(">=,179,<=,163,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,"
                                        "/ ,184,~=,64,~~,187,-=,186,prop,181");
        SymbolList = QStringLiteral(
            "+-,177,tri,D,inf,165,perp,^,para,2,and,199,or,200,element,206,notelement,207,"
            "notsubset,203,propersubset,205,subset,204,tf,92,^^,173,nabla,209,pd,182");
        SpecialList = QStringLiteral("',162");
        GreekList = QString::fromLatin1(symbolFontGreek);
        UnitsList = QStringLiteral("UnitsList");
        FunctionList = cat(basicFunctions, ",abs,arg");
        AbbreviationList = cat(powerAbbreviations, ",ang,197");
        BigOperatorList = QStringLiteral("int,sigma,sum,product,lim,box,so");
        ModifierList = QStringLiteral("::,:,^^,_");
        MacroList = QStringLiteral("#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%"
                                   "#Avo%6.02E23");
        break;
    case ProfileSymbolFontStatistics:
        ComparisonList = QStringLiteral(">=,179,<=,163,!=,185,=/,185,=~,64,=>,174,equ,222,/ ,184,"
                                        "~=,64,~~,187,-=,186,prop,181");
        SymbolList = QStringLiteral("+-,177,tri,D,ang,208,inf,165,perp,^,para,2,and,199,or,200,"
                                    "element,206,subset,204,tf,92,^^,173,nabla,209,pd,182");
        SpecialList = QStringLiteral("',162");
        GreekList = QString::fromLatin1(symbolFontGreek);
        UnitsList.clear();
        // The trailing comma in the second literal is needed because statisticsFunctions starts
        // directly with a name.
        FunctionList = cat(basicFunctions, ",exp,abs,arg,csc,sech,coth,csch,sgn,")
            + QLatin1String(statisticsFunctions);
        AbbreviationList = QString::fromLatin1(powerAbbreviations);
        BigOperatorList.clear();
        ModifierList = QStringLiteral("::,:,^^,_");
        MacroList.clear();
        break;
    case ProfileBasicFunction:
        ComparisonList = QStringLiteral(">=,179,<=,163,<>,185,!=,185,=/,185");
        SymbolList = QStringLiteral("+-,177");
        SpecialList = QStringLiteral("',162");
        GreekList = QStringLiteral("pi,960,th,952");
        UnitsList.clear();
        FunctionList = cat(basicFunctions, ",abs,arg,normal,exp,sgn,gint");
        AbbreviationList = QString::fromLatin1(powerAbbreviations);
        BigOperatorList = QStringLiteral("int");
        ModifierList.clear();
        MacroList.clear();
        break;
    case ProfileMinimal:
        ComparisonList.clear();
        SymbolList.clear();
        SpecialList.clear();
        GreekList = QStringLiteral("pi,960");
        UnitsList.clear();
        FunctionList.clear();
        AbbreviationList.clear();
        BigOperatorList.clear();
        ModifierList.clear();
        MacroList.clear();
        break;
    case ProfileFunction:
        ComparisonList = QStringLiteral(">=,8805,<=,8804,<>,8800,!=,8800,=/,8800");
        SymbolList = QStringLiteral("tri,8710,+-,177");
        SpecialList.clear();
        GreekList = QStringLiteral("pi,960,th,952,ph,966");
        UnitsList.clear();
        FunctionList = cat(basicFunctions, ",abs,arg,normal,exp,sgn,gint,cis");
        AbbreviationList = QString::fromLatin1(powerAbbreviations);
        BigOperatorList = QStringLiteral("int,@");
        ModifierList.clear();
        MacroList.clear();
        break;
    case ProfileStatistics:
        // The removal matches the pair together with its trailing comma, so the rest stays a valid
        // list. If the pair were changed or moved to the end of standardComparisons, nothing would
        // match and the arrow would remain.
        ComparisonList
            = QString::fromLatin1(standardComparisons).remove(QStringLiteral("->,8594,"));
        SymbolList
            = QStringLiteral("tri,8710,+-,177,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,"
                             "element,8712,notelement,8713,notsubset,8836,propersubset,8834,"
                             "subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,fa,8704,dp,183");
        SpecialList.clear();
        GreekList = QString::fromLatin1(standardGreek);
        UnitsList.clear();
        FunctionList
            = cat(basicFunctions, ",abs,arg,normal,exp,sgn,,") + QLatin1String(statisticsFunctions);
        AbbreviationList = QString::fromLatin1(powerAbbreviations);
        BigOperatorList.clear();
        ModifierList = QStringLiteral("::,:,^^,_");
        MacroList.clear();
        break;
    default:
        break;
    }
    InverseFunctionList = p == ProfileMinimal ? QString() : QStringLiteral("sin-1,cos-1,tan-1");
}

// The single place that decides what assignment leaves alone; a field of the base set that is
// missing here is copied. The entries are member pointers of different types held in one variant,
// and the vector is built once, on the first call.
const std::vector<ZrEOptions::KeptField> &ZrEOptions::keptOnAssignment()
{
    static const std::vector<KeptField> fields
        = {&ZrEOptions::RefreshToggle, &ZrEOptions::UsePiVariant, &ZrEOptions::DegreeLetterO,
            &ZrEOptions::DegreeBackquote, &ZrEOptions::TabCharacter, &ZrEOptions::DivKeyword,
            &ZrEOptions::ArcKeyword, &ZrEOptions::CombPermLetters, &ZrEOptions::ReloadTables,
            &ZrEOptions::TwoRowGroups, &ZrEOptions::MixedNumberSpacing, &ZrEOptions::CircledList,
            &ZrEOptions::CheckList, &ZrEOptions::NumberSetList, &ZrEOptions::MiscList,
            &ZrEOptions::Profile, &ZrEOptions::MarkBold, &ZrEOptions::MarkItalic,
            &ZrEOptions::MarkColored, &ZrEOptions::MarkColor};
    return fields;
}

// Builds the result in a temporary and moves it into the object at the end. If the target has
// Profile 0 and the source Profile 6, the target ends with the source's lists and fonts but still
// with Profile 0.
ZrEOptions &ZrEOptions::operator=(const ZrEOptions &o)
{
    if (this == &o)
        return *this;
    // Takes only the base field set of the source. A separate copy is needed because the source is
    // const and the kept members are overwritten in it next.
    ZrEOptionsFields copy = o;
    // Puts the target's own values over the copied ones. The lambda is generic because the
    // pointed-to members differ in type, among them switches, strings and a colour.
    for (const KeptField &field : keptOnAssignment())
        std::visit([&](auto member) { copy.*member = this->*member; }, field);
    ZrEOptionsFields::operator=(std::move(copy));
    return *this;
}

// Compares five settings only, so two objects with different symbol lists can be equal. Flipping
// RefreshToggle is enough to make otherwise equal objects differ, and as assignment does not carry
// that flag over, a target may compare unequal to its source right after being assigned.
bool ZrEOptions::operator==(const ZrEOptions &o) const
{
    return Font == o.Font && VerticalSpacing == o.VerticalSpacing
        && DetectColumnVectors == o.DetectColumnVectors && AlignEquals == o.AlignEquals
        && RefreshToggle == o.RefreshToggle;
}

// Names are at even positions and their texts at odd ones. Empty parts are kept so that this
// pairing holds: the ProfileStandard list ends in "%" and gives seven entries, three pairs and a
// final empty one. An empty MacroList gives one empty entry, not an empty list, so callers should
// not take the count as the number of macros.
QStringList ZrEOptions::macroEntries() const
{
    return MacroList.split(QLatin1Char('%'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Puts the logic members into the same name and value form as the stored lists. It is assembled on
// every call, so a changed member shows up in the next result.
QString ZrEOptions::logicSymbolList() const
{
    return QLatin1String("_and,") + logicAnd + QLatin1String(",_or,") + logicOr
        + QLatin1String(",_imp,") + logicImplies + QLatin1String(",_not,") + logicNot
        + QLatin1String(",_qed,") + logicQed + QLatin1String(",_iff,") + logicIff
        + QLatin1String(",_nor,") + logicNor;
}
