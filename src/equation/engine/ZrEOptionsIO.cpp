// Settings and stream persistence of ZrEOptions.

#include "ZrEOptions.h"

#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"

#include <QPen>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Both generations open with this same text but encode it differently, so each block reader
// fetches it with its own string reader. A different tag ends the read before the first field is
// set.
const QString blockTag = QStringLiteral("ZrEOptions");
// Comparing this tag is how a reader notices that it consumed too many or too few items: one
// missing or extra read leaves the stream at the wrong place and the comparison fails.
const QString blockEndTag = QStringLiteral("/ZrEOptions/");

// Builds the settings key from the array index, which must be 0 to 25: 2 gives "Letters_C". load
// and save both go through here, so the keys cannot drift apart.
QString letterKey(int i)
{
    return QStringLiteral("Letters_") + QChar(QLatin1Char('A').unicode() + i);
}

/// Reads values of the current generation into fields. Once the stream has
/// failed (a short block), the remaining fields keep their values instead
/// of taking the zeros QDataStream hands out.
class BlockReader
{
public:
    explicit BlockReader(QDataStream &stream) : s(stream) { }

    // Stored is the type on the stream and is named by the caller; Field is deduced from the
    // argument. Keeping them apart lets an int field be read as exactly 32 bits.
    template<typename Stored, typename Field> void read(Field &field)
    {
        // The value lands in a local first, because QDataStream overwrites its target with zero
        // even when the data has run out.
        Stored value {};
        s >> value;
        if (s.status() == QDataStream::Ok)
            field = Field(value);
    }
    void readInt(int &field) { read<qint32>(field); }
    void readBool(bool &field) { read<bool>(field); }
    void readDouble(double &field) { read<double>(field); }
    void readString(QString &field) { read<QString>(field); }
    void readFont(QFont &field) { read<QFont>(field); }
    // Colours go to readQtColor instead of read(), so after a short block the field's value is
    // settled by readBlock, which restores the whole record.
    void readColor(QColor &field) { readQtColor(s, field); }

private:
    // The reader only borrows the stream and advances it, so it must not outlive it. Reads made
    // directly on the stream between two calls, such as the font and the pen, stay in sequence.
    QDataStream &s;
};

/// Reads the older archive generation (little-endian legacy primitives).
struct LegacyReader
{
    QDataStream &s;

    // The method names match those of BlockReader, which is what lets the shared templates below
    // take either reader. There is no status check here; readBlock undoes the reads of a failed
    // stream.
    void readInt(int &field)
    {
        qint32 value = 0;
        readLegacyInt32(s, value);
        field = value;
    }
    void readBool(bool &field) { readLegacyBool8(s, field); }
    void readDouble(double &field) { readLegacyDouble(s, field); }
    void readString(QString &field) { readLegacyString(s, field); }
    void readColor(QColor &field) { readLegacyColorRef(s, field); }
};

/// Items 3 to 41 of the block (and of the legacy block): LowerCase ..
/// Letters_Z.
template<typename Reader> void readLeadingFields(Reader &r, ZrEOptions &o)
{
    // The order of these calls is the format. Swapping two calls of the same type still compiles
    // and still reaches the end tag, but puts the values into the wrong fields. It must match
    // operator<<, not the declaration order: RefreshToggle, for one, is declared among these
    // fields and is not stored.
    r.readInt(o.LowerCase);
    r.readInt(o.DisplayVect);
    r.readInt(o.DoubleCaps);
    r.readInt(o.TabWidth);
    r.readInt(o.VerticalSpacing);
    r.readBool(o.RaiseDecimal);
    r.readBool(o.DetectColumnVectors);
    r.readBool(o.FunctionsItalic);
    r.readBool(o.FunctionsBold);
    r.readBool(o.VariablesItalic);
    r.readBool(o.VariablesBold);
    r.readBool(o.GreekItalic);
    r.readBool(o.GreekBold);
    // Exactly 26 flags in array order, a to z. With the 13 values before them they make up the 39
    // items from 3 to 41; the font follows as item 42.
    for (bool &letter : o.Letters)
        r.readBool(letter);
}

/// Items 43 to 57: the variant flags .. VectorArrowSize.
template<typename Reader> void readLayoutFields(Reader &r, ZrEOptions &o)
{
    // Four variant flags only: UsePiVariant exists as a settings key but has no place in either
    // block.
    r.readBool(o.UsePhiVariant);
    r.readBool(o.UseSigmaVariant);
    r.readBool(o.UseThetaVariant);
    r.readBool(o.UseUpsilonVariant);
    r.readDouble(o.PowerRaise);
    r.readInt(o.FractionGap);
    // BoxGap is declared right after SqrtGap but comes much later in the block, as item 87, so it
    // must not be read here.
    r.readInt(o.SqrtGap);
    r.readInt(o.SqrtThickness1);
    r.readInt(o.SqrtThickness2);
    r.readInt(o.MultiplyStyle);
    r.readInt(o.FracLevelMax);
    r.readInt(o.PowerLevelMax);
    r.readDouble(o.FracLevelRatio);
    r.readDouble(o.PowerLevelRatio);
    r.readInt(o.VectorArrowSize);
}

/// Items 59 to 86: IntegralStyle .. UseWordFont.
template<typename Reader> void readStyleFields(Reader &r, ZrEOptions &o)
{
    // Both generations store a pen just before this point, as item 58. Its encoding differs by
    // generation and version, so the callers read it themselves between the layout and the style
    // fields.
    r.readInt(o.IntegralStyle);
    r.readBool(o.UseZodevevovEntry);
    r.readBool(o.UseIndicatedVectors);
    r.readBool(o.UseAutomaticVectors);
    r.readBool(o.UseOneFont);
    r.readBool(o.UnitsBold);
    r.readBool(o.UnitsItalic);
    r.readBool(o.QuoteBold);
    r.readBool(o.QuoteItalic);
    r.readString(o.UnitsFont);
    r.readString(o.QuoteFont);
    r.readString(o.FunctionFont);
    r.readString(o.VectorFont);
    r.readColor(o.GreekColor);
    r.readColor(o.VariableColor);
    r.readColor(o.FunctionColor);
    r.readColor(o.UnitColor);
    r.readColor(o.QuoteColor);
    r.readColor(o.VectorColor);
    r.readString(o.UnitsList);
    r.readString(o.MacroList);
    r.readBool(o.ShrinkNonAlgebraicFractions);
    r.readBool(o.ExpandSubtract);
    r.readInt(o.NegativeNumberStyle);
    r.readInt(o.MatrixVerticalSpacing);
    r.readInt(o.MatrixHorizontalSpacing);
    r.readInt(o.MatrixAlign);
    r.readBool(o.UseWordFont);
}

/// Item 87, BoxGap: blocks before version 7 and legacy blocks store a gap
/// that no longer applies; 5 is restored.
template<typename Reader> void skipBoxGap(Reader &r, ZrEOptions &o)
{
    // The stored number has to be consumed even though it is dropped, or every later item would be
    // read from the wrong position. A stored 8 therefore ends as 5.
    r.readInt(o.BoxGap);
    o.BoxGap = 5;
}

/// Items 88 to 93: PermCombStyle .. ArrowHeadStyle.
void readTrailingFields(BlockReader &r, ZrEOptions &o)
{
    // Takes only a BlockReader because legacy blocks gained these items in steps; readLegacyBlock
    // tests the version before each group instead.
    r.readInt(o.PermCombStyle);
    r.readBool(o.UseWingdings);
    r.readInt(o.VerticalAlignStyle);
    r.readBool(o.WipeBackground);
    r.readBool(o.AlignEquals);
    r.readInt(o.ArrowHeadStyle);
}

/// A plain QPen (width in pixels at 96 dpi) with its width bounded like that
/// of a ZrPen read from a stream: 0 to 25pt.
QPen boundedPen(QPen pen)
{
    // Points become pixels by / 72 * 96, so the 25pt limit is about 33.3 pixels and a 40 pixel pen
    // is cut down to that.
    pen.setWidthF(qPenWidth(std::min(pen.widthF(), ZrPen::maxWidthPt / 72 * 96)));
    return pen;
}

/// The record's own value is the load default of the key.
constexpr int keepField = std::numeric_limits<int>::min();

/// The range of a numeric field: the settings loader clamps the key's value
/// (or its default) to it, and both stream readers clamp what they read.
struct IntBound
{
    const char *key;
    int ZrEOptions::*field;
    // Used only by the settings loader, for a missing key. keepField marks the rows whose default
    // is whatever the record holds at that moment; being the smallest int, it lies outside all the
    // ranges in the table.
    int loadDefault;
    // Both limits are inclusive, and low must not exceed high, which std::clamp requires.
    int low;
    int high;
};

// One row for each int field except Profile, shared by the loader and the stream clamp. A row
// gives a new field its key, default and range, but save, operator<< and the block readers list
// fields by hand and need their own entries. The defaults can differ from the record's initial
// values: FractionGap starts at 0 and loads as 3.
const IntBound intBounds[] = {
    {"FractionGap", &ZrEOptions::FractionGap, 3, 0, 5},
    {"SqrtGap", &ZrEOptions::SqrtGap, 6, 0, 10},
    {"BoxGap", &ZrEOptions::BoxGap, 5, 0, 8},
    {"SqrtThickness1", &ZrEOptions::SqrtThickness1, 30, 0, 150},
    {"SqrtThickness2", &ZrEOptions::SqrtThickness2, 90, 0, 300},
    {"MultiplyStyle", &ZrEOptions::MultiplyStyle, 0, 0, 2},
    {"FracLevelMax", &ZrEOptions::FracLevelMax, 4, 0, 10},
    {"PowerLevelMax", &ZrEOptions::PowerLevelMax, 2, 0, 10},
    {"VectorArrowSize", &ZrEOptions::VectorArrowSize, 5, 0, 50},
    {"IntegralStyle", &ZrEOptions::IntegralStyle, 0, 0, 1},
    {"PermCombStyle", &ZrEOptions::PermCombStyle, 2, 0, 2},
    {"NegativeNumberStyle", &ZrEOptions::NegativeNumberStyle, 0, 0, 2},
    // Hundredths of a millimetre like the horizontal key: every profile sets
    // 500, so the range and the default match MatrixHorizontalSpacing.
    {"MatrixVerticalSpacing", &ZrEOptions::MatrixVerticalSpacing, 500, 0, 1000},
    {"MatrixHorizontalSpacing", &ZrEOptions::MatrixHorizontalSpacing, 500, 0, 1000},
    {"MatrixAlign", &ZrEOptions::MatrixAlign, 1, 0, 2},
    {"TabWidth", &ZrEOptions::TabWidth, 80, 0, 80},
    {"VerticalSpacing", &ZrEOptions::VerticalSpacing, 1000, 0, 5000},
    {"LowerCase", &ZrEOptions::LowerCase, keepField, 0, 2},
    {"DisplayVect", &ZrEOptions::DisplayVect, keepField, 0, 3},
    {"DoubleCaps", &ZrEOptions::DoubleCaps, keepField, 0, 3},
    {"VerticalAlignStyle", &ZrEOptions::VerticalAlignStyle, 0, 0, 1},
    {"ArrowHeadStyle", &ZrEOptions::ArrowHeadStyle, 0, 0, 1},
};

/// Ratios are 0 to 1.
struct RatioBound
{
    const char *key;
    double ZrEOptions::*field;
    // Serves twice: as the value of a missing key and as the replacement when a setting or a
    // stream holds something that is not a number.
    double loadDefault;
};

const RatioBound ratioBounds[] = {
    {"PowerRaise", &ZrEOptions::PowerRaise, 0.6},
    {"FracLevelRatio", &ZrEOptions::FracLevelRatio, 0.3},
    {"PowerLevelRatio", &ZrEOptions::PowerLevelRatio, 0.3},
};

/// A ratio outside 0 to 1 is clamped; one that is not a number gives the
/// fallback.
double clampedRatio(double value, double fallback)
{
    // The test for NaN has to come first: comparisons with NaN are false, so std::clamp would hand
    // it back unchanged. Otherwise 1.7 gives 1.0 and -0.2 gives 0.0.
    return std::isnan(value) ? fallback : std::clamp(value, 0.0, 1.0);
}

// The caller must have entered the settings group already, since the keys in the tables are
// relative to it.
void loadNumericFields(const QSettings &settings, ZrEOptions &o)
{
    for (const IntBound &b : intBounds) {
        // The field is read before it is overwritten below, so with no "LowerCase" key a record
        // holding 2 keeps 2.
        const int loadDefault = b.loadDefault == keepField ? o.*b.field : b.loadDefault;
        // The default replaces only a missing key. A stored value that does not convert to a
        // number becomes 0 through toInt and is then clamped, so such a MatrixAlign gives 0 and
        // not 1.
        o.*b.field
            = std::clamp(settings.value(QLatin1String(b.key), loadDefault).toInt(), b.low, b.high);
    }
    for (const RatioBound &b : ratioBounds) {
        o.*b.field = clampedRatio(
            settings.value(QLatin1String(b.key), b.loadDefault).toDouble(), b.loadDefault);
    }
}

/// What a stream gave is clamped as the settings loader clamps it.
void clampNumericFields(ZrEOptions &o)
{
    // loadDefault plays no part for ints here; the nearest limit is taken. A SqrtGap of 12 becomes
    // 10 and one of -3 becomes 0.
    for (const IntBound &b : intBounds)
        o.*b.field = std::clamp(o.*b.field, b.low, b.high);
    for (const RatioBound &b : ratioBounds)
        o.*b.field = clampedRatio(o.*b.field, b.loadDefault);
}

bool boolValue(const QSettings &settings, const char *key, bool loadDefault)
{
    // Settings kept as text come back as strings; toBool takes an empty string, "0" and "false" as
    // false and other text as true.
    return settings.value(QLatin1String(key), loadDefault).toBool();
}

/// A short text (a font name, a code); a free text (the macro and unit
/// lists) may be as long as `ZrSettingsGroup::longestFreeText`.
QString stringValue(const QSettings &settings, const char *key, const QString &loadDefault,
    qsizetype longest = ZrSettingsGroup::longestText)
{
    const QVariant stored = settings.value(QLatin1String(key), loadDefault);
    // A stored value that readable rejects for the given length is treated like a missing key, so
    // the caller gets its default and not a shortened text.
    return ZrSettingsGroup::readable(stored, longest) ? stored.toString() : loadDefault;
}

QColor colorValue(const QSettings &settings, const char *key)
{
    // A missing key arrives here as an invalid QVariant, and black is handed over as the fallback.
    return ZrSettingsGroup::colour(settings.value(QLatin1String(key)), QColor(Qt::black));
}

} // namespace

// Fields without a settings key, such as DecimalPoint or MinimalSyntax, keep their values. Some
// keys also use the record's present value as their default, so the result depends on what the
// record held before the call, for example on the profile applied to it.
void ZrEOptions::load(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    // The const reference limits the code below to reading; only endGroup still needs the object
    // itself.
    const QSettings &s = settings;
    loadNumericFields(s, *this);
    ZrPen defaultPen(QPen(Qt::black, 0, Qt::SolidLine));
    // The fallback pen is 0.75pt, which is one pixel at 96 dpi. A stored pen and this fallback
    // both pass through boundedPen.
    defaultPen.setWidthPt(0.75);
    GeneralPen = boundedPen(ZrSettingsGroup::pen(
        s.value(QStringLiteral("GeneralPen")), defaultPen.pen, ZrQtPaintLimits::QtForms));
    // These four defaults are not the initial values of the record: UnitsBold, UnitsItalic and
    // QuoteItalic start as true there, so loading from an empty group turns them off.
    UnitsBold = boolValue(s, "UnitsBold", false);
    UnitsItalic = boolValue(s, "UnitsItalic", false);
    QuoteBold = boolValue(s, "QuoteBold", false);
    QuoteItalic = boolValue(s, "QuoteItalic", false);
    const QString times = QStringLiteral("Times New Roman");
    UnitsFont = stringValue(s, "UnitsFont", times);
    QuoteFont = stringValue(s, "QuoteFont", times);
    FunctionFont = stringValue(s, "FunctionFont", times);
    VectorFont = stringValue(s, "VectorFont", times);
    GreekColor = colorValue(s, "GreekColor");
    VariableColor = colorValue(s, "VariableColor");
    FunctionColor = colorValue(s, "FunctionColor");
    UnitColor = colorValue(s, "UnitColor");
    QuoteColor = colorValue(s, "QuoteColor");
    VectorColor = colorValue(s, "VectorColor");
    redTicks = boolValue(s, "redTicks", false);
    ShrinkNonAlgebraicFractions
        = boolValue(s, "ShrinkNonAlgebraicFractions", ShrinkNonAlgebraicFractions);
    ExpandSubtract = boolValue(s, "ExpandSubtract", true);
    UseWordFont = boolValue(s, "UseWordFont", false);
    useStandardFont = boolValue(s, "useStandardFont", false);
    useStandardFontSize = boolValue(s, "useStandardFontSize", false);
    FunctionsItalic = boolValue(s, "FunctionsItalic", false);
    FunctionsBold = boolValue(s, "FunctionsBold", false);
    VariablesItalic = boolValue(s, "VariablesItalic", true);
    VariablesBold = boolValue(s, "VariablesBold", false);
    GreekItalic = boolValue(s, "GreekItalic", false);
    GreekBold = boolValue(s, "GreekBold", false);
    // A missing letter key means false, so loading clears letters that were flagged in the record
    // before.
    for (int i = 0; i < int(Letters.size()); ++i)
        Letters[i] = s.value(letterKey(i), false).toBool();
    UsePhiVariant = boolValue(s, "UsePhiVariant", false);
    UseSigmaVariant = boolValue(s, "UseSigmaVariant", false);
    UseThetaVariant = boolValue(s, "UseThetaVariant", false);
    UseUpsilonVariant = boolValue(s, "UseUpsilonVariant", false);
    UsePiVariant = boolValue(s, "UsePiVariant", false);
    const QVariant font = s.value(QStringLiteral("Font"));
    // The validity test catches a missing key, and readable is asked before the value is
    // converted. If either fails, the font is 12 point Times New Roman.
    Font = font.isValid() && ZrSettingsGroup::readable(font) ? font.value<QFont>()
                                                             : QFont(times, 12);
    FontColor = colorValue(s, "FontColor");
    // This key and the two text lists after it fall back on the record's own values, so the lists
    // of a profile survive when the group holds none.
    DetectColumnVectors = boolValue(s, "DetectColumnVectors", DetectColumnVectors);
    UnitsList = stringValue(s, "UnitsList", UnitsList, ZrSettingsGroup::longestFreeText);
    MacroList = stringValue(s, "MacroList", MacroList, ZrSettingsGroup::longestFreeText);
    RaiseDecimal = boolValue(s, "RaiseDecimal", false);
    // Missing keys turn this switch on, and AlignEquals too, although both start as false in the
    // record.
    UseZodevevovEntry = boolValue(s, "UseZodevevovEntry", true);
    ThickVinculum = boolValue(s, "ThickVinculum", true);
    UseIndicatedVectors = boolValue(s, "UseIndicatedVectors", UseIndicatedVectors);
    UseAutomaticVectors = boolValue(s, "UseAutomaticVectors", UseAutomaticVectors);
    UseWingdings = boolValue(s, "UseWingdings", UseWingdings);
    WipeBackground = boolValue(s, "WipeBackground", WipeBackground);
    AlignEquals = boolValue(s, "AlignEquals", true);
    UseOneFont = boolValue(s, "UseOneFont", UseOneFont);
    // The codes are kept as decimal text: "8744" is the character ∨ and "126" is "~". Nothing here
    // checks that a stored text consists of digits.
    logicAnd = stringValue(s, "logicAnd", QStringLiteral("8226"));
    logicOr = stringValue(s, "logicOr", QStringLiteral("8744"));
    logicImplies = stringValue(s, "logicImplies", QStringLiteral("8835"));
    logicIff = stringValue(s, "logicIff", QStringLiteral("8801"));
    logicNot = stringValue(s, "logicNot", QStringLiteral("126"));
    logicQed = stringValue(s, "logicQed", QStringLiteral("8756"));
    logicNor = stringValue(s, "logicNor", QStringLiteral("8711"));
    settings.endGroup();
}

// Writes the same 104 keys that load reads. The order does not matter here, unlike in the stream
// block. Values go out as they are, and a number outside its range is clamped only when it is
// loaded again.
void ZrEOptions::save(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    auto put
        = [&s](const char *key, const QVariant &value) { s.setValue(QLatin1String(key), value); };
    put("PowerRaise", PowerRaise);
    put("FractionGap", FractionGap);
    put("SqrtGap", SqrtGap);
    put("BoxGap", BoxGap);
    put("SqrtThickness1", SqrtThickness1);
    put("SqrtThickness2", SqrtThickness2);
    put("MultiplyStyle", MultiplyStyle);
    put("FracLevelMax", FracLevelMax);
    put("PowerLevelMax", PowerLevelMax);
    put("FracLevelRatio", FracLevelRatio);
    put("PowerLevelRatio", PowerLevelRatio);
    put("VectorArrowSize", VectorArrowSize);
    // The QPen inside the ZrPen is stored, and load takes it back through ZrSettingsGroup::pen.
    put("GeneralPen", GeneralPen.pen);
    put("IntegralStyle", IntegralStyle);
    put("PermCombStyle", PermCombStyle);
    put("UnitsBold", UnitsBold);
    put("UnitsItalic", UnitsItalic);
    put("QuoteBold", QuoteBold);
    put("QuoteItalic", QuoteItalic);
    put("UnitsFont", UnitsFont);
    put("QuoteFont", QuoteFont);
    put("FunctionFont", FunctionFont);
    put("VectorFont", VectorFont);
    put("GreekColor", GreekColor);
    put("VariableColor", VariableColor);
    put("FunctionColor", FunctionColor);
    put("UnitColor", UnitColor);
    put("QuoteColor", QuoteColor);
    put("VectorColor", VectorColor);
    put("redTicks", redTicks);
    put("ShrinkNonAlgebraicFractions", ShrinkNonAlgebraicFractions);
    put("ExpandSubtract", ExpandSubtract);
    put("NegativeNumberStyle", NegativeNumberStyle);
    put("MatrixVerticalSpacing", MatrixVerticalSpacing);
    put("MatrixHorizontalSpacing", MatrixHorizontalSpacing);
    put("MatrixAlign", MatrixAlign);
    put("UseWordFont", UseWordFont);
    put("useStandardFont", useStandardFont);
    put("useStandardFontSize", useStandardFontSize);
    put("FunctionsItalic", FunctionsItalic);
    put("FunctionsBold", FunctionsBold);
    put("VariablesItalic", VariablesItalic);
    put("VariablesBold", VariablesBold);
    put("GreekItalic", GreekItalic);
    put("GreekBold", GreekBold);
    // Calls setValue directly because letterKey returns a QString, while put takes a plain
    // character key.
    for (int i = 0; i < int(Letters.size()); ++i)
        s.setValue(letterKey(i), Letters[i]);
    put("UsePhiVariant", UsePhiVariant);
    put("UseSigmaVariant", UseSigmaVariant);
    put("UseThetaVariant", UseThetaVariant);
    put("UseUpsilonVariant", UseUpsilonVariant);
    put("UsePiVariant", UsePiVariant);
    put("Font", Font);
    put("FontColor", FontColor);
    put("TabWidth", TabWidth);
    put("VerticalSpacing", VerticalSpacing);
    put("LowerCase", LowerCase);
    put("DisplayVect", DisplayVect);
    put("DoubleCaps", DoubleCaps);
    put("DetectColumnVectors", DetectColumnVectors);
    put("UnitsList", UnitsList);
    put("MacroList", MacroList);
    put("RaiseDecimal", RaiseDecimal);
    put("UseZodevevovEntry", UseZodevevovEntry);
    put("ThickVinculum", ThickVinculum);
    put("UseIndicatedVectors", UseIndicatedVectors);
    put("UseAutomaticVectors", UseAutomaticVectors);
    put("UseWingdings", UseWingdings);
    put("WipeBackground", WipeBackground);
    put("VerticalAlignStyle", VerticalAlignStyle);
    put("AlignEquals", AlignEquals);
    put("UseOneFont", UseOneFont);
    put("ArrowHeadStyle", ArrowHeadStyle);
    put("logicAnd", logicAnd);
    put("logicOr", logicOr);
    put("logicImplies", logicImplies);
    put("logicIff", logicIff);
    put("logicNot", logicNot);
    put("logicQed", logicQed);
    put("logicNor", logicNor);
    s.endGroup();
    // Hands pending changes to the permanent storage now instead of leaving it to QSettings to do
    // so later.
    s.sync();
}

// The sequence of writes must match readCurrentBlock item by item. Fields such as DecimalPoint,
// redTicks, UsePiVariant, ThickVinculum and the keyword lists are not part of the block, so a
// record read back keeps its own values for them.
QDataStream &operator<<(QDataStream &s, const ZrEOptions &o)
{
    // The version is a single byte and decides which items the reader expects. Adding an item
    // calls for a higher number and a matching test in readCurrentBlock, or existing blocks would
    // be misread.
    s << blockTag << quint8(8);
    // The casts fix each int at 32 bits on the stream, matching the qint32 that BlockReader reads.
    s << qint32(o.LowerCase) << qint32(o.DisplayVect) << qint32(o.DoubleCaps) << qint32(o.TabWidth)
      << qint32(o.VerticalSpacing);
    s << o.RaiseDecimal << o.DetectColumnVectors;
    s << o.FunctionsItalic << o.FunctionsBold << o.VariablesItalic << o.VariablesBold
      << o.GreekItalic << o.GreekBold;
    for (bool letter : o.Letters)
        s << letter;
    // FontColor is not written beside the font. Reading such a block leaves the record's colour
    // alone, whereas a legacy block delivers both together.
    s << o.Font;
    s << o.UsePhiVariant << o.UseSigmaVariant << o.UseThetaVariant << o.UseUpsilonVariant;
    // QDataStream writes a double in the stream's floating-point precision, so the writing and the
    // reading stream must have the same setting.
    s << o.PowerRaise;
    s << qint32(o.FractionGap) << qint32(o.SqrtGap) << qint32(o.SqrtThickness1)
      << qint32(o.SqrtThickness2) << qint32(o.MultiplyStyle) << qint32(o.FracLevelMax)
      << qint32(o.PowerLevelMax);
    s << o.FracLevelRatio << o.PowerLevelRatio << qint32(o.VectorArrowSize);
    s << o.GeneralPen;
    s << qint32(o.IntegralStyle);
    s << o.UseZodevevovEntry << o.UseIndicatedVectors << o.UseAutomaticVectors << o.UseOneFont
      << o.UnitsBold << o.UnitsItalic << o.QuoteBold << o.QuoteItalic;
    s << o.UnitsFont << o.QuoteFont << o.FunctionFont << o.VectorFont;
    s << o.GreekColor << o.VariableColor << o.FunctionColor << o.UnitColor << o.QuoteColor
      << o.VectorColor;
    s << o.UnitsList << o.MacroList;
    s << o.ShrinkNonAlgebraicFractions << o.ExpandSubtract;
    s << qint32(o.NegativeNumberStyle) << qint32(o.MatrixVerticalSpacing)
      << qint32(o.MatrixHorizontalSpacing) << qint32(o.MatrixAlign);
    // BoxGap stands here as item 87, away from the other gaps, because the older layouts have a
    // gap at this position too.
    s << o.UseWordFont << qint32(o.BoxGap) << qint32(o.PermCombStyle) << o.UseWingdings
      << qint32(o.VerticalAlignStyle) << o.WipeBackground << o.AlignEquals
      << qint32(o.ArrowHeadStyle) << o.useStandardFont << o.useStandardFontSize;
    // Null codes (never loaded) stay null: they stream as FF FF FF FF.
    s << o.logicAnd << o.logicOr << o.logicImplies << o.logicNot << o.logicQed << o.logicIff
      << o.logicNor;
    s << blockEndTag;
    return s;
}

namespace {
/// The block of the current generation into o; true when the end tag matched.
bool readCurrentBlock(QDataStream &stream, ZrEOptions &o)
{
    QString tag;
    stream >> tag;
    // The tag has been consumed by now, so a caller that wants to try another format must
    // reposition the stream itself.
    if (tag != blockTag)
        return false;
    quint8 version = 0;
    stream >> version;
    // Versions above 8 are accepted and read with the layout of version 8. If such a block holds
    // further items, the end tag does not match and the result is false, but the fields read so
    // far stay.
    if (stream.status() != QDataStream::Ok || version < 5)
        return false;
    BlockReader r(stream);
    readLeadingFields(r, o);
    r.readFont(o.Font);
    readLayoutFields(r, o);
    if (version <= 6) {
        // Versions 5 and 6 store a plain QPen, taken at 96 dpi.
        QPen pen;
        // When readQtPen reports failure, the pen of the record is left as it was.
        if (readQtPen(stream, pen))
            o.GeneralPen = boundedPen(pen);
    } else {
        stream >> o.GeneralPen;
    }
    readStyleFields(r, o);
    if (version <= 6)
        skipBoxGap(r, o);
    else
        r.readInt(o.BoxGap);
    readTrailingFields(r, o);
    // Version 5 is the only accepted version without these two flags; for it the record's values
    // remain.
    if (version != 5) {
        r.readBool(o.useStandardFont);
        r.readBool(o.useStandardFontSize);
    }
    if (version >= 8) {
        // The stream order differs from the declaration order: logicNot and logicQed come before
        // logicIff. Since all seven are strings, a mix-up would go unnoticed by the end tag.
        // Blocks before version 8 leave the codes alone.
        r.readString(o.logicAnd);
        r.readString(o.logicOr);
        r.readString(o.logicImplies);
        r.readString(o.logicNot);
        r.readString(o.logicQed);
        r.readString(o.logicIff);
        r.readString(o.logicNor);
    }
    QString endTag;
    stream >> endTag;
    return endTag == blockEndTag;
}

/// The block of the older generation into o; true when the end tag matched.
bool readLegacyBlock(QDataStream &stream, ZrEOptions &o)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != blockTag)
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    // Version 0 is refused; it is also the starting value of the local.
    if (version == 0)
        return false;
    LegacyReader r {stream};
    readLeadingFields(r, o);
    // One legacy item fills both the font and its colour, so it stands where the current block has
    // the font alone.
    readLegacyFont(stream, o.Font, o.FontColor);
    readLayoutFields(r, o);
    readLegacyPenStyleGdi(stream, o.GeneralPen);
    readStyleFields(r, o);
    // Each test adds to the ones before it. A version 1 block ends after UseWordFont, while
    // version 5 goes on to ArrowHeadStyle but has no standard-font flags. Items that a version
    // lacks keep the values of the record.
    if (version >= 2) {
        skipBoxGap(r, o);
        r.readInt(o.PermCombStyle);
        r.readBool(o.UseWingdings);
        r.readInt(o.VerticalAlignStyle);
        r.readBool(o.WipeBackground);
    }
    if (version >= 3)
        r.readBool(o.AlignEquals);
    if (version >= 4)
        r.readInt(o.ArrowHeadStyle);
    if (version >= 6) {
        r.readBool(o.useStandardFont);
        r.readBool(o.useStandardFontSize);
    }
    QString endTag;
    readLegacyString(stream, endTag);
    return endTag == blockEndTag;
}

/// Runs a block reader on o. A stream that is no longer Ok after the reads
/// leaves o unchanged; otherwise what the block gave is clamped to the
/// ranges of the settings loader (also when the end tag did not match).
template<typename Read> bool readBlock(QDataStream &stream, ZrEOptions &o, Read read)
{
    ZrEOptions saved;
    // Assignment skips the keptOnAssignment fields, in this copy and again in the restore below. A
    // block reader that began to fill one of them would not have that change undone here.
    saved = o;
    const bool matched = read(stream, o);
    // The status of a QDataStream stays set after the first error, so one test after all the reads
    // catches a failure anywhere in the block, and also a stream that had failed before the call.
    if (stream.status() != QDataStream::Ok) {
        o = saved;
        return false;
    }
    // Runs even when the reader stopped at a wrong start tag, so a record holding a number outside
    // its range can change although no field was read.
    clampNumericFields(o);
    return matched;
}
} // namespace

bool ZrEOptions::readCurrent(QDataStream &stream)
{
    // The flag is tested first, so in legacy mode this returns false without consuming anything
    // from the stream.
    return currentFormatReading && readBlock(stream, *this, readCurrentBlock);
}

bool ZrEOptions::readLegacy(QDataStream &stream)
{
    // The reverse test: for a given state of the flag only one of the two methods touches the
    // stream.
    return !currentFormatReading && readBlock(stream, *this, readLegacyBlock);
}

QDataStream &operator>>(QDataStream &stream, ZrEOptions &options)
{
    // When a current block fails while the flag is set, readLegacy returns at once, so the same
    // data is not tried a second time in the other format. The results are not passed on; a caller
    // that needs to know whether the end tag matched has to call the read methods directly.
    if (!options.readCurrent(stream))
        options.readLegacy(stream);
    return stream;
}
