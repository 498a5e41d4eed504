// Settings and stream persistence of ZrEOptions.
#include "ZrEOptions.h"

#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

#include <QPen>
#include <QSettings>

namespace {

const QString blockTag = QStringLiteral("ZrEOptions");
const QString blockEndTag = QStringLiteral("/ZrEOptions/");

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

    template<typename Stored, typename Field> void read(Field &field)
    {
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
    void readColor(QColor &field) { read<QColor>(field); }

private:
    QDataStream &s;
};

/// Reads the older archive generation (little-endian legacy primitives).
struct LegacyReader
{
    QDataStream &s;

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
    for (bool &letter : o.Letters)
        r.readBool(letter);
}

/// Items 43 to 57: the variant flags .. VectorArrowSize.
template<typename Reader> void readLayoutFields(Reader &r, ZrEOptions &o)
{
    r.readBool(o.UsePhiVariant);
    r.readBool(o.UseSigmaVariant);
    r.readBool(o.UseThetaVariant);
    r.readBool(o.UseUpsilonVariant);
    r.readDouble(o.PowerRaise);
    r.readInt(o.FractionGap);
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
    r.readInt(o.BoxGap);
    o.BoxGap = 5;
}

/// Items 88 to 93: PermCombStyle .. ArrowHeadStyle.
void readTrailingFields(BlockReader &r, ZrEOptions &o)
{
    r.readInt(o.PermCombStyle);
    r.readBool(o.UseWingdings);
    r.readInt(o.VerticalAlignStyle);
    r.readBool(o.WipeBackground);
    r.readBool(o.AlignEquals);
    r.readInt(o.ArrowHeadStyle);
}

int clampedInt(const QSettings &settings, const char *key, int loadDefault, int low, int high)
{
    return qBound(low, settings.value(QLatin1String(key), loadDefault).toInt(), high);
}

double clampedRatio(const QSettings &settings, const char *key, double loadDefault)
{
    return qBound(0.0, settings.value(QLatin1String(key), loadDefault).toDouble(), 1.0);
}

bool boolValue(const QSettings &settings, const char *key, bool loadDefault)
{
    return settings.value(QLatin1String(key), loadDefault).toBool();
}

QString stringValue(const QSettings &settings, const char *key, const QString &loadDefault)
{
    return settings.value(QLatin1String(key), loadDefault).toString();
}

QColor colorValue(const QSettings &settings, const char *key)
{
    return settings.value(QLatin1String(key), QColor(Qt::black)).value<QColor>();
}

} // namespace

void ZrEOptions::load(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    const QSettings &s = settings;
    PowerRaise = clampedRatio(s, "PowerRaise", 0.6);
    FractionGap = clampedInt(s, "FractionGap", 3, 0, 5);
    SqrtGap = clampedInt(s, "SqrtGap", 6, 0, 10);
    BoxGap = clampedInt(s, "BoxGap", 5, 0, 8);
    SqrtThickness1 = clampedInt(s, "SqrtThickness1", 30, 0, 150);
    SqrtThickness2 = clampedInt(s, "SqrtThickness2", 90, 0, 300);
    MultiplyStyle = clampedInt(s, "MultiplyStyle", 0, 0, 2);
    FracLevelMax = clampedInt(s, "FracLevelMax", 4, 0, 10);
    PowerLevelMax = clampedInt(s, "PowerLevelMax", 2, 0, 10);
    FracLevelRatio = clampedRatio(s, "FracLevelRatio", 0.3);
    PowerLevelRatio = clampedRatio(s, "PowerLevelRatio", 0.3);
    VectorArrowSize = clampedInt(s, "VectorArrowSize", 5, 0, 50);
    ZrPen defaultPen(QPen(Qt::black, 0, Qt::SolidLine));
    defaultPen.setWidthPt(0.75);
    GeneralPen = s.value(QStringLiteral("GeneralPen"), defaultPen.pen).value<QPen>();
    IntegralStyle = clampedInt(s, "IntegralStyle", 0, 0, 1);
    PermCombStyle = clampedInt(s, "PermCombStyle", 2, 0, 2);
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
    NegativeNumberStyle = clampedInt(s, "NegativeNumberStyle", 0, 0, 2);
    // Hundredths of a millimetre like the horizontal key: every profile sets
    // 500, so the range and the default match MatrixHorizontalSpacing.
    MatrixVerticalSpacing = clampedInt(s, "MatrixVerticalSpacing", 500, 0, 1000);
    MatrixHorizontalSpacing = clampedInt(s, "MatrixHorizontalSpacing", 500, 0, 1000);
    MatrixAlign = clampedInt(s, "MatrixAlign", 1, 0, 2);
    UseWordFont = boolValue(s, "UseWordFont", false);
    useStandardFont = boolValue(s, "useStandardFont", false);
    useStandardFontSize = boolValue(s, "useStandardFontSize", false);
    FunctionsItalic = boolValue(s, "FunctionsItalic", false);
    FunctionsBold = boolValue(s, "FunctionsBold", false);
    VariablesItalic = boolValue(s, "VariablesItalic", true);
    VariablesBold = boolValue(s, "VariablesBold", false);
    GreekItalic = boolValue(s, "GreekItalic", false);
    GreekBold = boolValue(s, "GreekBold", false);
    for (int i = 0; i < int(Letters.size()); ++i)
        Letters[i] = s.value(letterKey(i), false).toBool();
    UsePhiVariant = boolValue(s, "UsePhiVariant", false);
    UseSigmaVariant = boolValue(s, "UseSigmaVariant", false);
    UseThetaVariant = boolValue(s, "UseThetaVariant", false);
    UseUpsilonVariant = boolValue(s, "UseUpsilonVariant", false);
    UsePiVariant = boolValue(s, "UsePiVariant", false);
    Font = s.value(QStringLiteral("Font"), QFont(times, 12)).value<QFont>();
    FontColor = colorValue(s, "FontColor");
    TabWidth = clampedInt(s, "TabWidth", 80, 0, 80);
    VerticalSpacing = clampedInt(s, "VerticalSpacing", 1000, 0, 5000);
    LowerCase = clampedInt(s, "LowerCase", LowerCase, 0, 2);
    DisplayVect = clampedInt(s, "DisplayVect", DisplayVect, 0, 3);
    DoubleCaps = clampedInt(s, "DoubleCaps", DoubleCaps, 0, 3);
    DetectColumnVectors = boolValue(s, "DetectColumnVectors", DetectColumnVectors);
    UnitsList = stringValue(s, "UnitsList", UnitsList);
    MacroList = stringValue(s, "MacroList", MacroList);
    RaiseDecimal = boolValue(s, "RaiseDecimal", false);
    UseZodevevovEntry = boolValue(s, "UseZodevevovEntry", true);
    ThickVinculum = boolValue(s, "ThickVinculum", true);
    UseIndicatedVectors = boolValue(s, "UseIndicatedVectors", UseIndicatedVectors);
    UseAutomaticVectors = boolValue(s, "UseAutomaticVectors", UseAutomaticVectors);
    UseWingdings = boolValue(s, "UseWingdings", UseWingdings);
    WipeBackground = boolValue(s, "WipeBackground", WipeBackground);
    VerticalAlignStyle = clampedInt(s, "VerticalAlignStyle", 0, 0, 1);
    AlignEquals = boolValue(s, "AlignEquals", true);
    UseOneFont = boolValue(s, "UseOneFont", UseOneFont);
    ArrowHeadStyle = clampedInt(s, "ArrowHeadStyle", 0, 0, 1);
    logicAnd = stringValue(s, "logicAnd", QStringLiteral("8226"));
    logicOr = stringValue(s, "logicOr", QStringLiteral("8744"));
    logicImplies = stringValue(s, "logicImplies", QStringLiteral("8835"));
    logicIff = stringValue(s, "logicIff", QStringLiteral("8801"));
    logicNot = stringValue(s, "logicNot", QStringLiteral("126"));
    logicQed = stringValue(s, "logicQed", QStringLiteral("8756"));
    logicNor = stringValue(s, "logicNor", QStringLiteral("8711"));
    settings.endGroup();
}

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
    s.sync();
}

QDataStream &operator<<(QDataStream &s, const ZrEOptions &o)
{
    s << blockTag << quint8(8);
    s << qint32(o.LowerCase) << qint32(o.DisplayVect) << qint32(o.DoubleCaps) << qint32(o.TabWidth)
      << qint32(o.VerticalSpacing);
    s << o.RaiseDecimal << o.DetectColumnVectors;
    s << o.FunctionsItalic << o.FunctionsBold << o.VariablesItalic << o.VariablesBold
      << o.GreekItalic << o.GreekBold;
    for (bool letter : o.Letters)
        s << letter;
    s << o.Font;
    s << o.UsePhiVariant << o.UseSigmaVariant << o.UseThetaVariant << o.UseUpsilonVariant;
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
    s << o.UseWordFont << qint32(o.BoxGap) << qint32(o.PermCombStyle) << o.UseWingdings
      << qint32(o.VerticalAlignStyle) << o.WipeBackground << o.AlignEquals
      << qint32(o.ArrowHeadStyle) << o.useStandardFont << o.useStandardFontSize;
    // Null codes (never loaded) stay null: they stream as FF FF FF FF.
    s << o.logicAnd << o.logicOr << o.logicImplies << o.logicNot << o.logicQed << o.logicIff
      << o.logicNor;
    s << blockEndTag;
    return s;
}

bool ZrEOptions::readCurrent(QDataStream &stream)
{
    if (!currentFormatReading)
        return false;
    QString tag;
    stream >> tag;
    if (tag != blockTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version < 5)
        return false;
    BlockReader r(stream);
    readLeadingFields(r, *this);
    r.readFont(Font);
    readLayoutFields(r, *this);
    if (version <= 6) {
        // Versions 5 and 6 store a plain QPen, taken at 96 dpi.
        QPen pen;
        stream >> pen;
        if (stream.status() == QDataStream::Ok)
            GeneralPen = pen;
    } else {
        stream >> GeneralPen;
    }
    readStyleFields(r, *this);
    if (version <= 6)
        skipBoxGap(r, *this);
    else
        r.readInt(BoxGap);
    readTrailingFields(r, *this);
    if (version != 5) {
        r.readBool(useStandardFont);
        r.readBool(useStandardFontSize);
    }
    if (version >= 8) {
        r.readString(logicAnd);
        r.readString(logicOr);
        r.readString(logicImplies);
        r.readString(logicNot);
        r.readString(logicQed);
        r.readString(logicIff);
        r.readString(logicNor);
    }
    QString endTag;
    stream >> endTag;
    return endTag == blockEndTag;
}

bool ZrEOptions::readLegacy(QDataStream &stream)
{
    if (currentFormatReading)
        return false;
    QString tag;
    readLegacyString(stream, tag);
    if (tag != blockTag)
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version == 0)
        return false;
    LegacyReader r {stream};
    readLeadingFields(r, *this);
    readLegacyFont(stream, Font, FontColor);
    readLayoutFields(r, *this);
    readLegacyPenStyleGdi(stream, GeneralPen);
    readStyleFields(r, *this);
    if (version >= 2) {
        skipBoxGap(r, *this);
        r.readInt(PermCombStyle);
        r.readBool(UseWingdings);
        r.readInt(VerticalAlignStyle);
        r.readBool(WipeBackground);
    }
    if (version >= 3)
        r.readBool(AlignEquals);
    if (version >= 4)
        r.readInt(ArrowHeadStyle);
    if (version >= 6) {
        r.readBool(useStandardFont);
        r.readBool(useStandardFontSize);
    }
    QString endTag;
    readLegacyString(stream, endTag);
    return endTag == blockEndTag;
}

QDataStream &operator>>(QDataStream &stream, ZrEOptions &options)
{
    if (!options.readCurrent(stream))
        options.readLegacy(stream);
    return stream;
}
