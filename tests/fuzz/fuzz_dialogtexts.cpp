// Texts typed into the figure dialogs' fields: the first byte chooses the
// field (a number, a font size, the two entry texts of a line in either
// mode, an arc's rotation and central angle), the rest is the text. Every
// result is finite, or the field keeps its value.
#include "GADFactory.h"
#include "ZrArcProperties.h"
#include "ZrDrawTool.h"
#include "ZrFigArcBase.h"
#include "ZrFigLine.h"
#include "ZrFigureProperties.h"
#include "ZrFontSizeCombo.h"
#include "ZrLength.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
enum Field : quint8 { Number, Integer, FontSize, EntryXY, EntryLengthAngle, ArcAngles, FieldCount };
constexpr int maxText = 256;
constexpr double keptMarker = -12345.5;

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

/// The two texts of the entries: split at the first zero byte, else halved.
void split(const QString &text, QString *first, QString *second)
{
    const qsizetype at = text.indexOf(QChar(0));
    const qsizetype cut = at >= 0 ? at : text.size() / 2;
    *first = text.left(cut);
    *second = text.mid(at >= 0 ? cut + 1 : cut);
}

struct Fixture
{
    Fixture()
    {
        fontRow.build(&host);
        registerShapeFigures();
    }
    QWidget host;
    ZrDialogFontRow fontRow;
};

Fixture *gFixture = nullptr;

void arcAngles(const QString &text)
{
    GADFactory registry;
    auto *arc = static_cast<ZrFigArcBase *>(registry.create(ToolArcCentre, 0));
    for (const ZrVector &at : {ZrVector(5000, 5000), ZrVector(6000, 5000), ZrVector(5000, 4000)}) {
        GADAttractedPoint candidate;
        candidate.position = at;
        arc->placeControlPoint(&candidate);
        if (arc->nextCreationStep())
            break;
    }
    arc->recompute();
    ZrArcProperties dialog;
    dialog.loadFigure(arc);
    QString rotation, central;
    split(text, &rotation, &central);
    dialog.rotation->setText(rotation);
    dialog.centralAngle->setText(central);
    arc->needsUpdate = true;
    dialog.applyToFigure(arc);
    arc->recompute();
    for (int i = 0; i < arc->points.count(); ++i)
        check(finite(arc->points.at(i)->position));
    check(std::isfinite(arc->arcShape.startAngle) && std::isfinite(arc->arcShape.stopAngle));
}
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
    const auto field = Field(data[0] % FieldCount);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (field) {
    case Number: {
        double value = keptMarker;
        const bool reads = ZrFigureProperties::readNumber(text, &value);
        check(reads ? std::isfinite(value) : value == keptMarker);
        break;
    }
    case Integer: {
        int value = 77;
        if (!ZrFigureProperties::readInt(text, &value))
            check(value == 77);
        break;
    }
    case FontSize: {
        QFont font;
        font.setPointSizeF(11.5);
        gFixture->fontRow.load(font, Qt::black);
        gFixture->fontRow.font.size->setEditText(text);
        QColor colour;
        gFixture->fontRow.store(font, colour);
        check(std::isfinite(font.pointSizeF()) && font.pointSizeF() > 0);
        break;
    }
    case EntryXY:
    case EntryLengthAngle: {
        const int code = field == EntryXY ? ToolLineXY : ToolLineRTH;
        QString first, second;
        split(text, &first, &second);
        const int unit = ZrLength::Centimetre;
        if (ZrLineEntry::readable(code, first, second, unit))
            check(finite(ZrLineEntry::endPoint(code, ZrVector(1000, 1000), first, second, unit)));
        break;
    }
    case ArcAngles:
        arcAngles(text);
        break;
    case FieldCount:
        break;
    }
    return 0;
}
