#pragma once

#include "ZrPen.h"

#include <QChar>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <variant>
#include <vector>

/// The seven built-in option profiles that a record starts from.
enum ZrEOptionsProfile {
    ProfileStandard = 0, ///< ordinary equations, the default of every record
    ProfileSymbolFont = 1, ///< Symbol-encoded font: codes are Symbol-font positions
    ProfileSymbolFontStatistics = 2, ///< as 1 with the statistics function names
    ProfileBasicFunction = 3, ///< small function texts
    ProfileMinimal = 4, ///< plain labels (tables of values, axis labels)
    ProfileFunction = 5, ///< typed functions, integrals and formula entry
    ProfileStatistics = 6 ///< the statistics column formula language
};

/// Values of ZrEOptions::DisplayVect: how a vector letter is drawn.
enum ZrEVectorStyle {
    VectorBold = 0,
    VectorLineBelow = 1,
    VectorTildeBelow = 2,
    VectorArrow = 3 ///< bold with an arrow over it
};

/// Values of ZrEOptions::DoubleCaps: what two capitals in a row are.
enum ZrEDoubleCapsStyle {
    DoubleCapsIgnored = 0, ///< two letters
    DoubleCapsVector = 1, ///< an arrow over them
    DoubleCapsSegment = 2, ///< a line over them
    DoubleCapsLine = 3 ///< a line with a head at both ends
};

/// Values of ZrEOptions::MultiplyStyle: how "*" is drawn; other values draw
/// and export nothing.
enum ZrEMultiplyStyle { MultiplyCross = 0, MultiplyDot = 1, MultiplyAsterisk = 2 };

/// Values of ZrEOptions::IntegralStyle: where an integral's bounds go; other
/// values leave the bounds out of the exports.
enum ZrEIntegralStyle {
    IntegralBoundsBeside = 0, ///< as a subscript and a superscript of the sign
    IntegralBoundsBelowAbove = 1
};

/// Values of ZrEOptions::PermCombStyle: where the two numbers of "nCr" go
/// around the letter; other values draw and export nothing.
enum ZrEPermCombStyle {
    PermCombScriptsRight = 0, ///< n raised and r lowered after the letter
    PermCombSubscriptLeft = 1, ///< n lowered before the letter, r after it
    PermCombSuperscriptLeft = 2 ///< n raised before the letter, r lowered after it
};

/// Values of ZrEOptions::NegativeNumberStyle: the sign of a negative number.
enum ZrENegativeNumberStyle {
    NegativeHyphen = 0, ///< as typed
    NegativeEnDash = 1,
    NegativeRaisedMinus = 2
};

/// The fields of ZrEOptions in declaration order: a plain record whose
/// assignment copies every field.
struct ZrEOptionsFields
{
    QChar DecimalPoint;
    QChar ListSeparator;
    int LowerCase = 0; ///< 0 ignore, 1 best guess, 2 the flagged Letters
    int DisplayVect = VectorBold; ///< a ZrEVectorStyle
    int DoubleCaps = DoubleCapsIgnored; ///< a ZrEDoubleCapsStyle
    int TabWidth = 80; ///< pixels
    int VerticalSpacing = 1000;
    bool RaiseDecimal = false;
    bool RefreshToggle = false; ///< flipped by owners to force a rebuild
    bool DetectColumnVectors = false;
    bool FunctionsItalic = false;
    bool FunctionsBold = false;
    bool VariablesItalic = true;
    bool VariablesBold = false;
    bool GreekItalic = false;
    bool GreekBold = false;
    /// Settings keys "Letters_A" .. "Letters_Z": with LowerCase 2 the
    /// lowercase letter a + i is a vector.
    std::array<bool, 26> Letters {};
    QFont Font;
    QColor FontColor;
    bool UsePhiVariant = false;
    bool UseSigmaVariant = false;
    bool UseThetaVariant = false;
    bool UseUpsilonVariant = false;
    bool UsePiVariant = false;
    double PowerRaise = 0.6;
    int FractionGap = 0;
    int SqrtGap = 6;
    int BoxGap = 5;
    int SqrtThickness1 = 30;
    int SqrtThickness2 = 90;
    int MultiplyStyle = MultiplyCross; ///< a ZrEMultiplyStyle
    int FracLevelMax = 4;
    int PowerLevelMax = 2;
    double FracLevelRatio = 0.3;
    double PowerLevelRatio = 0.3;
    int VectorArrowSize = 5;
    ZrPen GeneralPen;
    int IntegralStyle = IntegralBoundsBeside; ///< a ZrEIntegralStyle
    int PermCombStyle = PermCombSuperscriptLeft; ///< a ZrEPermCombStyle
    bool UseZodevevovEntry = false; ///< the abbreviation list is active
    bool UseIndicatedVectors = false;
    bool UseAutomaticVectors = false;
    bool UseOneFont = false;
    bool UnitsBold = true;
    bool UnitsItalic = true;
    bool QuoteBold = false;
    bool QuoteItalic = true;
    bool redTicks = false;
    QString UnitsFont;
    QString QuoteFont;
    QString FunctionFont;
    QString VectorFont;
    QColor GreekColor;
    QColor VariableColor;
    QColor FunctionColor;
    QColor UnitColor;
    QColor QuoteColor;
    QColor VectorColor;
    QString UnitsList;
    QString MacroList; ///< "%"-separated pairs
    bool ShrinkNonAlgebraicFractions = true;
    bool ExpandSubtract = true;
    int NegativeNumberStyle = NegativeHyphen; ///< a ZrENegativeNumberStyle
    int MatrixVerticalSpacing = 500; ///< hundredths of a millimetre
    int MatrixHorizontalSpacing = 500; ///< hundredths of a millimetre
    int MatrixAlign = 1; ///< 0 left, 1 centre, 2 right
    bool UseWordFont = false;
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    bool UseWingdings = false; ///< "(1)", "(2)" ... become circled numbers
    bool WipeBackground = false;
    int VerticalAlignStyle = 0;
    bool AlignEquals = false;
    int ArrowHeadStyle = 0;
    bool MinimalSyntax = false;
    bool ExpandMacros = false;
    bool SpacedOperators = false;
    bool ENotation = false;
    bool BackslashSubscripts = false;
    bool GroupSubscripts = false;
    bool DetectMatrices = false;
    bool QuotedText = false;
    bool PlusMinusKeyword = false;
    bool DegreeLetterO = false;
    bool DegreeBackquote = true;
    bool TabCharacter = true;
    bool DivKeyword = false;
    bool ArcKeyword = false;
    bool CombPermLetters = false;
    bool ReloadTables = false;
    bool TwoRowGroups = false;
    bool MixedNumberSpacing = false;
    /// Decimal Unicode codes of the logic symbols of "_and" ... "_qed".
    QString logicAnd;
    QString logicOr;
    QString logicImplies;
    QString logicIff;
    QString logicNot;
    QString logicNor;
    QString logicQed;
    QString ComparisonList;
    QString SymbolList;
    QString SpecialList;
    QString CircledList;
    QString CheckList;
    QString NumberSetList;
    QString MiscList;
    QString GreekList;
    QString FunctionList;
    QString InverseFunctionList;
    QString AbbreviationList;
    QString BigOperatorList;
    QString ModifierList;
    int Profile = 0; ///< the profile last applied
    bool MarkBold = false;
    bool MarkItalic = false;
    bool MarkColored = false;
    QColor MarkColor;
    /// Stored and copied; "#" is always split as a closing bracket first.
    bool HashToken = false;
    bool ThickVinculum = true;
};

/// Everything that governs how one equation is read and drawn: separators,
/// keyword lists, the switches that decide which parse passes run, and the
/// look of the result. A plain value record copied by assignment; its
/// equality is deliberately narrow (see operator==) and assignment leaves
/// the profile, the mark style and a few switches of the target alone.
///
/// Field names are the settings keys where the field is stored there. Lists
/// are "," separated; pairs lists alternate a typed key and its value (a
/// value of decimal digits is the Unicode code of the character shown).
class ZrEOptions : public ZrEOptionsFields
{
public:
    ZrEOptions();
    explicit ZrEOptions(int profile);
    ZrEOptions(const ZrEOptions &other);
    ~ZrEOptions();

    /// Applies a built-in profile; a number outside 0..6 applies only the
    /// values common to every profile.
    void setDefaults(int profile);
    /// Copies every field except the keptOnAssignment ones.
    ZrEOptions &operator=(const ZrEOptions &other);

    /// A field that assignment leaves as the target has it.
    using KeptField = std::variant<bool ZrEOptionsFields::*, int ZrEOptionsFields::*,
        QString ZrEOptionsFields::*, QColor ZrEOptionsFields::*>;
    /// RefreshToggle, UsePiVariant, the switches DegreeLetterO ..
    /// MixedNumberSpacing, the four profile-0-only lists, Profile and the
    /// mark style: an engine that receives options keeps its own.
    static const std::vector<KeptField> &keptOnAssignment();
    /// True when Font, VerticalSpacing, DetectColumnVectors, AlignEquals and
    /// RefreshToggle are equal; nothing else is compared.
    bool operator==(const ZrEOptions &other) const;
    bool operator!=(const ZrEOptions &other) const { return !(*this == other); }

    /// MacroList split at "%", empty parts kept; entries alternate typed
    /// text and replacement.
    QStringList macroEntries() const;
    /// The pairs list "_and,<code>,_or,<code>,..." of the logic keywords.
    QString logicSymbolList() const;

    // ---- Persistence (ZrEOptionsIO.cpp): the settings group and the
    // "ZrEOptions" stream block.
    /// Reads the 104 keys of a settings group (callers pass "Default
    /// Equation Options"); a missing key gives its load default, ints and
    /// doubles are clamped to their ranges.
    void load(const QString &group);
    void save(const QString &group) const;
    /// A block of the current generation (versions 5 to 8 and newer); only
    /// while currentFormatReading is set. True when the end tag matched.
    virtual bool readCurrent(QDataStream &stream);
    /// A block of the older archive generation; only while
    /// currentFormatReading is clear. True when the end tag matched.
    virtual bool readLegacy(QDataStream &stream);

private:
    void initMembers();
    void applyProfileValues(int profile);
};

/// Writes the version-8 "ZrEOptions" block.
QDataStream &operator<<(QDataStream &stream, const ZrEOptions &options);
/// readCurrent, and readLegacy when that fails.
QDataStream &operator>>(QDataStream &stream, ZrEOptions &options);
