// Paints the program's pictures from the table below into a resource
// folder and writes the resource file that lists them. Run by hand when the
// table changes: zr_paint_resources <folder of ZrDraw5Resources.qrc>.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace {
struct Folder
{
    const char *path;
    /// Space-separated file names; "name{a-b}.png" stands for a ... b.
    const char *files;
    /// Hue of the folder's pictures.
    int hue;
};

const Folder folders[] = {
    {"DrawTools/Resources",
        "toolSelect.png toolLine.png toolLineMidPoint.png toolLineThreePoint.png toolLineXY.png "
        "toolLineRTH.png toolLineFromDefault.png toolRuler.png toolCircleCentreRadius.png "
        "toolCircleDiameter.png toolCircleThreePoint.png toolCircleBoundingRect.png "
        "toolCircleCompass.png toolRectangle.png toolRectangleAngled.png toolParallelogram.png "
        "toolRhombus.png toolKite1.png toolKite2.png toolTrapezium.png toolRectangleRounded.png "
        "toolPicture.png toolAutoMaths.png toolText.png toolEquation.png toolMarkedPoint.png "
        "toolTriangleScalene.png toolTriangleIsoscelesBase.png toolTriangleIsoscelesSide.png "
        "toolTriangleEquilateral.png toolTriangleRightBase.png toolTriangleRightHypotenuse.png "
        "toolPolygon.png toolPolygonRegularCentre.png toolPolygonRegularSide.png "
        "toolSmoothedCurve.png toolBezierCurve.png toolEllipseAxis.png toolEllipseFoci.png "
        "toolEllipseBoundingRect.png toolArcThreePoint.png toolArcCentre.png "
        "toolArcElliptical.png toolArcCompass.png toolAngleOneClick.png toolAngleTwoClick.png "
        "toolProtractor180.png toolProtractor360.png toolBearings.png toolFloodFill.png "
        "toolFunctionGraph.png toolStatGraph.png toolNormalCurve.png toolVenn2.png "
        "toolVenn3.png toolNumberLine.png toolGridPapers.png toolUnitCircle.png "
        "toolTreeDiagram.png toolClock.png toolGallerySelect.png toolGalleryUse.png",
        210},
    {"Toolbars/Resources",
        "GAD{0-3}.png autoPoints.png formatPainter.png gridShow.png gridIsometric.png group.png "
        "ungroup.png layoutBack.png layoutBackward.png layoutForward.png layoutFront.png "
        "lockFigures.png reflectHorizontal.png reflectVertical.png reflectObliqueUp.png "
        "reflectObliqueDown.png removeLinks.png whiteBoard.png",
        30},
    {"Toolbar/Resources",
        "ToolbarNewFile.png ToolbarOpen.png ToolbarSave.png ToolbarPrint.png ToolbarCopy.png "
        "ToolbarCut.png ToolbarPaste.png ToolbarHelp.png ToolbarNewPage.png "
        "ToolbarNewCopyPage.png wordWin.png powerpointWin.png oneNoteWin.png pagesMac.png "
        "keynoteMac.png libreOffice.png mathML.png latex.png GreenTick.png RedCross.png "
        "BlueLink.png ToolbarSelect.png ToolbarZoom.png ToolbarPoints.png ToolbarTangent.png "
        "ToolbarIntegral.png ToolbarTable.png ToolbarEdit.png",
        120},
    {"ZrFontCombo",
        "fontBold.png fontItalic.png fontStrikeOut.png fontIncrease.png fontDecrease.png "
        "fontEquation.png justifyLeft.png justifyCentre.png justifyRight.png",
        270},
    {"Symbols",
        "CC.png NN.png QQ.png RR.png ZZ.png and.png ang.png arrow.png au.png congruent.png "
        "divide.png dp.png element.png es.png fa.png greaterThanEqual.png implies.png "
        "infinity.png lessThanEqual.png logicAnd.png logicIff.png logicImplies.png logicNor.png "
        "logicNot.png logicOr.png logicQed.png minusPlus.png nabla.png notElement.png "
        "notEqual.png notSubset.png or.png pd.png perp.png plusMinus.png prop.png "
        "properSubset.png similar.png subset.png te.png tf.png threeLine.png tri.png",
        300},
    {"Greek",
        "al.png be.png ga.png de.png ep.png ze.png et.png th.png io.png ka.png la.png mu.png "
        "nu.png xi.png pi.png rh.png si.png ta.png up.png ph.png ch.png ps.png om.png "
        "UCGA.png UCDE.png UCTH.png UCLA.png UCXI.png UCPI.png UCSI.png UCUP.png UCPH.png "
        "UCPS.png UCOM.png",
        330},
    {"Tools",
        "power.png subscript.png root.png squareRoot.png box.png lineOver.png arcOver.png "
        "dotOver.png doubleDotOver.png hatOver.png vectorLeft.png vectorRight.png "
        "vectorBoth.png",
        180},
    {"Wizards",
        "bounds.png combination.png permutation.png dxAt.png integral.png limit.png matrix.png "
        "piecewiseDefined.png product.png summation.png scientificNotation.png "
        "shortDivision.png vectorColumn.png",
        150},
    {"ToolButtons",
        "toolSymbols.png toolsGreek.png toolsUCGreek.png toolsTools.png toolsWizards.png "
        "toolsDegree.png toolsGrid.png toolsNumber.png optionsEquation.png "
        "detectColumnVectors.png",
        240},
    {"Equations", "e{0-9}.png", 60},
    {"Options",
        "CPStyle{1-3}.png DCLine.png DCLineSegment.png DCVector.png DCNone.png LCArrow.png "
        "LCBold.png LCLineBelow.png LCTildeBelow.png integralStyle1.png integralStyle2.png "
        "matrixOptions.png mult{1-3}.png negStyle{1-3}.png",
        90},
    {"Interview/Resources",
        "ZrEComb{1-3}.png ZrEDecimal1.png ZrEDecimal2.png ZrEIntegral1.png ZrEIntegral2.png "
        "ZrEMultiply{1-3}.png ZrENegative{1-3}.png ZrEVector{1-4}.png",
        20},
    {"Wizard/Resources",
        "ZrAArrows{1-3}.png ZrABrokenScales{0-3}.png ZrAGridEdge1.png ZrAGridEdge2.png "
        "ZrAOrigin{1-3}.png ZrGAsymptotes1.png ZrGAsymptotes2.png ZrGAsymptotesOther1.png "
        "ZrGAsymptotesOther2.png ZrGDomainJoin1.png ZrGDomainJoin2.png ZrGDomainSize{1-3}.png "
        "ZrGFeasible1.png ZrGFeasible2.png ZrGOutOfRange1.png ZrGOutOfRange2.png "
        "ZrGRegion1.png ZrGRegion2.png",
        200},
    {"Normal/Resources", "normalShade.png normalNoShade.png normalInverseShade.png", 0},
    {"ZrGraph5/Resources", "AspectFree.png AspectEqual.png AspectTrig.png", 100},
    {"buttons",
        "bivariate.png chance.png highlighter.png mask.png pdf.png recalculate.png time.png", 40},
    {"cursors", "filldown.bmp", 0},
    {"graphtypes",
        "graphbar.png graphbarstacked.png graphcolumn.png graphcolumnstacked.png "
        "graphDividedBar.png graphhisto.png graphhistostacked.png graphback2backhisto.png "
        "graphcumhisto.png graphcumhistostacked.png graphfreqpoly.png "
        "graphfreqpolystacked.png graphcf.png graphboxwhisker.png "
        "graphboxwhiskervertical.png graphdot.png graphline.png graphlinkhorizontal.png "
        "graphlinkvertical.png graphpie.png graphresidual.png graphscatter.png "
        "graphstemleaf.png graphtriangle.png",
        160},
    {"Icon", "ZrDraw5.png", 215},
};

constexpr int side = 32;
constexpr int iconSide = 64;

QStringList expanded(const char *files)
{
    static const QRegularExpression range(QStringLiteral("^(.*)\\{(\\d+)-(\\d+)\\}(.*)$"));
    QStringList names;
    for (const QString &word :
        QString::fromLatin1(files).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = range.match(word);
        if (!match.hasMatch()) {
            names << word;
            continue;
        }
        for (int i = match.captured(2).toInt(); i <= match.captured(3).toInt(); ++i)
            names << match.captured(1) + QString::number(i) + match.captured(4);
    }
    return names;
}

/// The capitals and digits of a name without its "tool"/"Toolbar" prefix,
/// at most three; its first two letters when it has none.
QString initials(QString stem)
{
    for (const char *prefix : {"Toolbar", "tools", "tool", "Zr"})
        if (stem.startsWith(QLatin1String(prefix)) && stem.size() > int(qstrlen(prefix)))
            stem = stem.mid(int(qstrlen(prefix)));
    QString letters(stem.at(0).toUpper());
    for (int i = 1; i < stem.size() && letters.size() < 3; ++i)
        if (stem.at(i).isUpper() || stem.at(i).isDigit())
            letters += stem.at(i);
    return letters.size() > 1 ? letters : stem.left(2);
}

/// A pictogram for the shape the name speaks of; false when it names none.
bool paintPictogram(QPainter &p, const QString &stem, int s)
{
    const double m = s * 0.2;
    const QRectF box(m, m, s - 2 * m, s - 2 * m);
    const auto has = [&stem](const char *word) { return stem.contains(QLatin1String(word)); };
    if (has("Select") && stem.startsWith(QLatin1String("tool"))) {
        QPolygonF arrow;
        arrow << QPointF(box.left(), box.top()) << QPointF(box.left(), box.bottom())
              << QPointF(box.center().x() - m * 0.3, box.center().y() + m)
              << QPointF(box.right(), box.center().y() + m * 0.6);
        p.drawPolygon(arrow);
    } else if (has("Line") || has("Ruler") || has("NumberLine")) {
        p.drawLine(box.bottomLeft(), box.topRight());
    } else if (has("Rectangle") || has("Picture") || has("GridPapers")) {
        p.drawRect(box.adjusted(0, m * 0.5, 0, -m * 0.5));
    } else if (has("Circle") || has("Venn") || has("Clock") || has("Compass")) {
        p.drawEllipse(box);
    } else if (has("Ellipse")) {
        p.drawEllipse(box.adjusted(0, m, 0, -m));
    } else if (has("Triangle") || stem == QLatin1String("tri")) {
        QPolygonF triangle;
        triangle << box.bottomLeft() << box.bottomRight() << QPointF(box.center().x(), box.top());
        p.drawPolygon(triangle);
    } else if (has("Polygon") || has("Rhombus") || has("Kite") || has("Parallelogram")
        || has("Trapezium")) {
        QPolygonF polygon;
        for (int i = 0; i < 5; ++i) {
            const double a = M_PI / 2 + i * 2 * M_PI / 5;
            polygon << box.center() + QPointF(std::cos(a), -std::sin(a)) * box.width() / 2;
        }
        p.drawPolygon(polygon);
    } else if (has("Arc") || has("Protractor") || has("Angle")) {
        p.drawArc(box, 0, 180 * 16);
    } else if (has("Curve") || has("Normal") || has("Function")) {
        QPainterPath path(box.bottomLeft());
        path.cubicTo(box.center() + QPointF(0, -s), box.center() + QPointF(0, s), box.topRight());
        p.drawPath(path);
    } else {
        return false;
    }
    return true;
}

QImage picture(const QString &name, int hue)
{
    const QString stem = name.left(name.lastIndexOf(QLatin1Char('.')));
    const int s = name == QLatin1String("ZrDraw5.png") ? iconSide : side;
    QImage image(s, s, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromHsv(hue, 120, 120), 1.5));
    p.setBrush(QColor::fromHsv(hue, 40, 245));
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 6.0, s / 6.0);
    p.setPen(QPen(QColor::fromHsv(hue, 200, 90), s / 14.0));
    p.setBrush(Qt::NoBrush);
    if (!paintPictogram(p, stem, s)) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(s * 2 / 5);
        p.setFont(font);
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, initials(stem));
    }
    return image;
}
// The file a picture is stored in: its resource name, but for a few names
// stored under plainer words (the resource path stays as the program asks).
QString storedName(const QString &name)
{
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("piecewiseDefined.png"), QStringLiteral("definedByParts.png")},
        {QStringLiteral("AspectFree.png"), QStringLiteral("RatioFree.png")},
        {QStringLiteral("AspectEqual.png"), QStringLiteral("RatioEqual.png")},
        {QStringLiteral("AspectTrig.png"), QStringLiteral("RatioTrig.png")},
    };
    return renamed.value(name, name);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: zr_paint_resources <resource folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    QFile qrc(root.filePath(QStringLiteral("ZrDraw5Resources.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const Folder &folder : folders) {
        const QString path = QLatin1String(folder.path);
        root.mkpath(QStringLiteral("resources/") + path);
        for (const QString &name : expanded(folder.files)) {
            const QString file
                = QStringLiteral("resources/") + path + QLatin1Char('/') + storedName(name);
            const bool bmp = name.endsWith(QLatin1String(".bmp"));
            QImage image = picture(name, folder.hue);
            if (bmp)
                image = image.convertToFormat(QImage::Format_RGB32);
            if (!image.save(root.filePath(file), bmp ? "BMP" : "PNG"))
                return 1;
            list << "    <file alias=\"" << path << '/' << name << "\">" << file << "</file>\n";
        }
    }
    list << "</qresource>\n</RCC>\n";
    return 0;
}
