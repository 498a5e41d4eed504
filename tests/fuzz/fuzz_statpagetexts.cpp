// Texts typed into the statistics option pages: the first byte chooses the
// field (group width, group start, stem count, cycle length, label font
// size, grid pen width) and the locale (C or de_DE), the rest is the text,
// committed through the page. Every stored value is finite and in range,
// or the field keeps its value.
#include "ZrOptionStat3.h"
#include "ZrSGraphTypePages.h"
#include "ZrSPageTexts.h"
#include "ZrSRegressionPages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// `FieldCount` stays last: it is the modulus that picks a field. A new field goes before it and
// needs its own case in the switch below.
enum Field : quint8 { GroupWidth, GroupStart, Stems, Cycle, FontSize, PenWidth, FieldCount };
constexpr int maxText = 256;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Looks the widget up by object name and type, and aborts when there is none, so a renamed widget
// cannot leave a field silently untested.
template<typename T> T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    check(found != nullptr);
    return found;
}

// `options` must stay the first member: the pages take its address as they are built, and members
// are destroyed in reverse order, so it outlives them.
struct Fixture
{
    ZrOptionStat3 options;
    ZrSPageHistogram histogram {&options};
    ZrSPageFreqPoly polygon {&options};
    ZrSPageStemLeaf stems {&options};
    ZrSPageLineGraph line {&options, 0};
    ZrSPagePie pie {&options};
    ZrSPageTriangleGraph triangle {&options};
};

// Created after the application object, which widgets need, and kept for all inputs.
Fixture *gFixture = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    gFixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > maxText + 1)
        return 0;
    // One byte picks both: 0x02 is `Stems` in the C locale, and 0x80 (128 % 6 = 2) is `Stems` in
    // the German one.
    const auto field = Field(data[0] % FieldCount);
    QLocale::setDefault(QLocale(data[0] & 0x80 ? QLocale::German : QLocale::C));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    Fixture &f = *gFixture;
    ZrOptionStat3 &o = f.options;
    switch (field) {
    case GroupWidth:
        // The options outlive each input, so a known valid value is put back before the text is
        // typed and committed.
        o.histogramWidth = 2.5;
        f.histogram.updateWidgets();
        child<QComboBox>(&f.histogram, "defaultWidth")->setEditText(text);
        f.histogram.update();
        // -1 is the one value allowed besides finite positive widths; a refused text leaves 2.5,
        // which passes too.
        check(o.histogramWidth == -1 || (std::isfinite(o.histogramWidth) && o.histogramWidth > 0));
        break;
    case GroupStart:
        // The start itself is not reset, so a finite one from an earlier input may still stand
        // here.
        o.histogramAutoStartGroups = false;
        f.polygon.updateWidgets();
        child<QLineEdit>(&f.polygon, "start")->setText(text);
        f.polygon.update();
        check(std::isfinite(o.histogramStartGroups));
        break;
    case Stems:
        o.stemLeafNumStems = 12;
        f.stems.updateWidgets();
        child<QLineEdit>(&f.stems, "maxStems")->setText(text);
        f.stems.update();
        check(o.stemLeafNumStems >= 1 && o.stemLeafNumStems <= ZrSPageTexts::maximumStems);
        break;
    case Cycle:
        // Data set 0 is the one the line page was built for.
        o.dataSets[0].cycleLen = 4;
        f.line.updateWidgets();
        child<QLineEdit>(&f.line, "cycleLength")->setText(text);
        f.line.update();
        check(o.dataSets[0].cycleLen >= 1 && o.dataSets[0].cycleLen <= ZrSPageTexts::maximumCycle);
        break;
    case FontSize: {
        o.ancillaryFont.setPointSizeF(9.5);
        f.pie.updateWidgets();
        child<QComboBox>(&f.pie, "fontSize")->setEditText(text);
        f.pie.update();
        const double points = o.ancillaryFont.pointSizeF();
        // `pointSizeF` gives -1 for a font sized in pixels, so that fails here too.
        check(std::isfinite(points) && points > 0 && points < 1e11);
        break;
    }
    case PenWidth: {
        f.triangle.updateWidgets();
        child<QComboBox>(&f.triangle, "lineWidth")->setEditText(text);
        f.triangle.update();
        const ZrPen &pen = o.plane.triGraphGridPen;
        // The width is held twice, in points and in the Qt pen, and both must be finite; zero
        // passes.
        check(std::isfinite(pen.widthPt) && std::isfinite(pen.pen.widthF()));
        break;
    }
    default:
        break;
    }
    return 0;
}
