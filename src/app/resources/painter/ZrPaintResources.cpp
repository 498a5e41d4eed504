// Paints the program's pictures into a resource folder and writes the
// resource file that lists them; the build runs it:
//   zr_paint_resources <output folder> <icon theme folder>
// The standard commands' pictures are copied from the icon theme (the
// freedesktop names below); every other picture is drawn here.

#include "ZrPictograms.h"
#include "ZrSketch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

namespace {
enum class Kind {
    Pictogram, ///< drawn on the 24-unit square at the folder's size and at twice that
    Sample, ///< drawn likewise at the folder's size only: large pictures of pages
    Badge, ///< the name's initials on a tinted square of 32 pixels
};

// One destination folder with its pictures. Entries are filled in member order, so a new member
// belongs at the end; an entry that leaves out the last value gets a side of 24.
struct Folder
{
    // Serves twice: as the directory below the output folder and as the first part of each alias
    // in the resource file.
    const char *path;
    /// Space-separated file names; "name{a-b}.png" stands for a ... b.
    const char *files;
    /// Hue of a badge.
    int hue;
    Kind kind;
    /// Side of a pictogram or sample in pixels.
    int side = 24;
};

// Each name in a Pictogram folder needs an entry in themeNames() or a painter in ZrPictograms; a
// Sample needs the painter. A name with neither makes Writer::write() fail and ends the whole run
// with 1.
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
        210, Kind::Pictogram},
    {"Toolbars/Resources",
        "GAD{0-3}.png autoPoints.png formatPainter.png gridShow.png gridIsometric.png group.png "
        "ungroup.png layoutBack.png layoutBackward.png layoutForward.png layoutFront.png "
        "lockFigures.png reflectHorizontal.png reflectVertical.png reflectObliqueUp.png "
        "reflectObliqueDown.png removeLinks.png whiteBoard.png",
        30, Kind::Pictogram},
    {"Toolbar/Resources",
        "ToolbarNewFile.png ToolbarOpen.png ToolbarSave.png ToolbarPrint.png ToolbarCopy.png "
        "ToolbarCut.png ToolbarPaste.png ToolbarHelp.png ToolbarNewPage.png "
        "ToolbarNewCopyPage.png wordWin.png powerpointWin.png oneNoteWin.png pagesMac.png "
        "keynoteMac.png libreOffice.png mathML.png latex.png GreenTick.png RedCross.png "
        "BlueLink.png",
        120, Kind::Pictogram},
    {"ZrFontCombo",
        "fontBold.png fontItalic.png fontStrikeOut.png fontIncrease.png fontDecrease.png "
        "fontEquation.png justifyLeft.png justifyCentre.png justifyRight.png",
        270, Kind::Pictogram},
    {"Symbols",
        "CC.png NN.png QQ.png RR.png ZZ.png and.png ang.png arrow.png au.png congruent.png "
        "divide.png dp.png element.png es.png fa.png greaterThanEqual.png implies.png "
        "infinity.png lessThanEqual.png logicAnd.png logicIff.png logicImplies.png logicNor.png "
        "logicNot.png logicOr.png logicQed.png minusPlus.png nabla.png notElement.png "
        "notEqual.png notSubset.png or.png pd.png perp.png plusMinus.png prop.png "
        "properSubset.png similar.png subset.png te.png tf.png threeLine.png tri.png",
        300, Kind::Pictogram},
    {"Greek",
        "al.png be.png ga.png de.png ep.png ze.png et.png th.png io.png ka.png la.png mu.png "
        "nu.png xi.png pi.png rh.png si.png ta.png up.png ph.png ch.png ps.png om.png "
        "UCGA.png UCDE.png UCTH.png UCLA.png UCXI.png UCPI.png UCSI.png UCUP.png UCPH.png "
        "UCPS.png UCOM.png",
        330, Kind::Pictogram},
    {"Tools",
        "power.png subscript.png root.png squareRoot.png box.png lineOver.png arcOver.png "
        "dotOver.png doubleDotOver.png hatOver.png vectorLeft.png vectorRight.png "
        "vectorBoth.png",
        180, Kind::Pictogram},
    {"Wizards",
        "bounds.png combination.png permutation.png dxAt.png integral.png limit.png matrix.png "
        "piecewiseDefined.png product.png summation.png scientificNotation.png "
        "shortDivision.png vectorColumn.png",
        150, Kind::Pictogram},
    {"ToolButtons",
        "toolSymbols.png toolsGreek.png toolsUCGreek.png toolsTools.png toolsWizards.png "
        "toolsDegree.png toolsGrid.png toolsNumber.png optionsEquation.png "
        "detectColumnVectors.png",
        240, Kind::Pictogram},
    {"Equations", "e{0-9}.png", 60, Kind::Pictogram},
    {"Options",
        "CPStyle{1-3}.png DCLine.png DCLineSegment.png DCVector.png DCNone.png LCArrow.png "
        "LCBold.png LCLineBelow.png LCTildeBelow.png integralStyle1.png integralStyle2.png "
        "matrixOptions.png mult{1-3}.png negStyle{1-3}.png",
        90, Kind::Sample, 96},
    {"Normal/Resources", "normalShade.png normalNoShade.png normalInverseShade.png", 0,
        Kind::Pictogram, 48},
    {"buttons",
        "bivariate.png chance.png highlighter.png mask.png pdf.png recalculate.png time.png", 40,
        Kind::Pictogram, 32},
    {"cursors", "filldown.bmp", 0, Kind::Sample, 32},
    {"graphtypes",
        "graphbar.png graphbarstacked.png graphcolumn.png graphcolumnstacked.png "
        "graphDividedBar.png graphhisto.png graphhistostacked.png graphback2backhisto.png "
        "graphcumhisto.png graphcumhistostacked.png graphfreqpoly.png "
        "graphfreqpolystacked.png graphcf.png graphboxwhisker.png "
        "graphboxwhiskervertical.png graphdot.png graphline.png graphlinkhorizontal.png "
        "graphlinkvertical.png graphpie.png graphresidual.png graphscatter.png "
        "graphstemleaf.png graphtriangle.png",
        160, Kind::Pictogram, 32},
    {"ZrFilmStrip", "FilmStripLeft.png FilmStripRight.png", 0, Kind::Pictogram},
    {"Menus",
        "undo.png redo.png close.png exit.png selectAll.png preferences.png rerunInterview.png "
        "helpFile.png manual.png quickReference.png whatsNew.png newsletter.png "
        "emailTutorials.png checkForUpdates.png saveAs.png connectFile.png "
        "openContainingFolder.png merge.png saveAsSvg.png saveAsBmp.png saveAsJpg.png "
        "saveAsPng.png saveAsTif.png recentFile{1-9}.png breakConnection.png integrateWord.png "
        "convertOle.png saveToGallery.png grid.png",
        0, Kind::Pictogram},
    {"Icon", "ZrDraw5.png", 0, Kind::Pictogram, 64},
};

/// Pictures copied from the icon theme, by their freedesktop names.
const QHash<QString, QString> &themeNames()
{
    // Keyed by the name without its extension. Only Pictogram folders get as far as this lookup,
    // and an entry here wins over a painter of the same name, because write() asks this table
    // first.
    static const QHash<QString, QString> names = {
        {QStringLiteral("ToolbarNewFile"), QStringLiteral("document-new")},
        {QStringLiteral("ToolbarOpen"), QStringLiteral("document-open")},
        {QStringLiteral("ToolbarSave"), QStringLiteral("document-save")},
        {QStringLiteral("ToolbarPrint"), QStringLiteral("document-print")},
        {QStringLiteral("ToolbarCopy"), QStringLiteral("edit-copy")},
        {QStringLiteral("ToolbarCut"), QStringLiteral("edit-cut")},
        {QStringLiteral("ToolbarPaste"), QStringLiteral("edit-paste")},
        {QStringLiteral("ToolbarHelp"), QStringLiteral("help-about")},
        {QStringLiteral("undo"), QStringLiteral("edit-undo")},
        {QStringLiteral("redo"), QStringLiteral("edit-redo")},
        {QStringLiteral("close"), QStringLiteral("window-close")},
        {QStringLiteral("exit"), QStringLiteral("application-exit")},
        {QStringLiteral("selectAll"), QStringLiteral("edit-select-all")},
        {QStringLiteral("preferences"), QStringLiteral("preferences-system")},
        {QStringLiteral("rerunInterview"), QStringLiteral("view-refresh")},
        {QStringLiteral("helpFile"), QStringLiteral("help-contents")},
        {QStringLiteral("manual"), QStringLiteral("help-browser")},
        {QStringLiteral("quickReference"), QStringLiteral("help-faq")},
        {QStringLiteral("newsletter"), QStringLiteral("mail-message-new")},
        {QStringLiteral("emailTutorials"), QStringLiteral("mail-send")},
        {QStringLiteral("checkForUpdates"), QStringLiteral("system-software-update")},
        {QStringLiteral("saveAs"), QStringLiteral("document-save-as")},
        {QStringLiteral("connectFile"), QStringLiteral("insert-link")},
        {QStringLiteral("openContainingFolder"), QStringLiteral("system-file-manager")},
    };
    return names;
}

constexpr int badgeSide = 32;
/// The application icon also comes in the sizes desktops ask for.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 128, 256};

// Splits the list at spaces and replaces a range by its members, both ends included:
// "GAD{0-3}.png" becomes GAD0.png, GAD1.png, GAD2.png and GAD3.png. A word without a range passes
// unchanged, and a range whose first number is the larger gives no names.
QStringList expanded(const char *files)
{
    // Captures the text before the brace, the two bounds and the text after it. One range per word
    // is expanded; the first group is greedy, so with two ranges the earlier one would stay in the
    // name as text.
    static const QRegularExpression range(QStringLiteral("^(.*)\\{(\\d+)-(\\d+)\\}(.*)$"));
    QStringList names;
    for (const QString &word :
        QString::fromLatin1(files).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = range.match(word);
        if (!match.hasMatch()) {
            names << word;
            continue;
        }
        // The bounds pass through int, so leading zeros are not kept: {01-03} would give 1, 2 and
        // 3.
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

/// The name's initials on a tinted square.
QImage badge(const QString &stem, int hue)
{
    QImage image(badgeSide, badgeSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromHsv(hue, 120, 120), 1.5));
    p.setBrush(QColor::fromHsv(hue, 40, 245));
    const int s = badgeSide;
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 6.0, s / 6.0);
    p.setPen(QPen(QColor::fromHsv(hue, 200, 90), s / 14.0));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(s * 2 / 5);
    p.setFont(font);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, initials(stem));
    return image;
}

/// The pictogram of that name at side pixels; a null image when none is drawn.
QImage pictogram(const QString &stem, int side)
{
    // Starts out fully transparent, so whatever the painter leaves free lets the background
    // through.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Painters use the same coordinates at each size and this scale turns them into pixels: on a
    // square of 24 units, a side of 48 makes one unit two pixels.
    p.scale(side / ZrSketch::unit, side / ZrSketch::unit);
    // The null image is how an unknown name travels up to checked(), which reports it.
    if (!ZrPictograms::paint(p, stem))
        return {};
    return image;
}

// The file a picture is stored in: its resource name, but for a few names
// stored under plainer words (the resource path stays as the program asks).
QString storedName(const QString &name)
{
    // Keys and values are full file names with extension. Only the file on disk changes:
    // Wizards/definedByParts.png is listed under the alias Wizards/piecewiseDefined.png, because
    // write() builds the alias from the resource name.
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("piecewiseDefined.png"), QStringLiteral("definedByParts.png")},
    };
    return renamed.value(name, name);
}

// Stores pictures below the output folder and adds one file element to the list for each. The
// element is added only after its file has been written, so the list names no picture that failed.
// The folders are kept as copies but the list is a reference, so the stream must outlive the
// Writer.
class Writer
{
public:
    Writer(const QDir &root, const QDir &theme, QTextStream &list)
        : root(root), theme(theme), list(list)
    { }

    /// Writes one picture (and its variants) and lists it; false on failure.
    bool write(const Folder &folder, const QString &name)
    {
        const QString path = QLatin1String(folder.path);
        // The name up to its last dot; this is the key for the theme table and for the painters.
        const QString stem = name.left(name.lastIndexOf(QLatin1Char('.')));
        const QString file = path + QLatin1Char('/') + storedName(name);
        if (folder.kind == Kind::Badge) {
            QImage image = badge(stem, folder.hue);
            const bool bmp = name.endsWith(QLatin1String(".bmp"));
            if (bmp)
                image = image.convertToFormat(QImage::Format_RGB32);
            return save(image, file, path + QLatin1Char('/') + name, bmp ? "BMP" : "PNG");
        }
        // Kept without an extension, so that ".png", "@2x.png" or a size such as "-16.png" can be
        // appended.
        const QString alias = path + QLatin1Char('/') + stem;
        if (folder.kind == Kind::Sample) {
            const bool bmp = name.endsWith(QLatin1String(".bmp"));
            QImage image = pictogram(stem, folder.side);
            // A null image skips the conversion and goes on to checked(), which names the missing
            // picture.
            if (bmp && !image.isNull()) {
                // No alpha channel in a BMP: on white.
                QImage opaque(image.size(), QImage::Format_RGB32);
                // A new QImage has undefined pixels, so the fill must come before the transparent
                // picture is drawn over it.
                opaque.fill(Qt::white);
                // The temporary painter ends with this statement, so nothing is painting on the
                // image when it is assigned below.
                QPainter(&opaque).drawImage(0, 0, image);
                image = opaque;
            }
            // A sample is stored once, with no second file at twice the size. checked() stands
            // first, so a missing painter is reported as that and not as a failed write.
            return checked(image, stem)
                && save(image, file, path + QLatin1Char('/') + name, bmp ? "BMP" : "PNG");
        }
        // The folder's side plays no part for a themed picture: the theme is asked for 24 and 48
        // pixels, the default side and twice that.
        const QString themed = themeNames().value(stem);
        if (!themed.isEmpty())
            return copyThemed(themed, 24, file, alias + QStringLiteral(".png"))
                && copyThemed(themed, 48, atTwice(file), alias + QStringLiteral("@2x.png"));
        const int side = folder.side;
        // Qt picks the @2x file by its name on high-density screens, so both must share one alias
        // stem. A folder with side 32 gets pictures of 32 and 64 pixels.
        if (!drawn(stem, side, file, alias + QStringLiteral(".png"))
            || !drawn(stem, 2 * side, atTwice(file), alias + QStringLiteral("@2x.png")))
            return false;
        // The icon has its 64 and 128 pixel pictures by now; this adds ZrDraw5-16.png up to
        // ZrDraw5-256.png, one for each entry of iconSizes.
        if (stem == QLatin1String("ZrDraw5")) {
            for (int size : iconSizes) {
                const QString sized = QStringLiteral("-%1.png").arg(size);
                if (!drawn(stem, size, path + QLatin1Char('/') + stem + sized, alias + sized))
                    return false;
            }
        }
        return true;
    }

private:
    static QString atTwice(const QString &file)
    {
        return file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
    }

    // Turns a null image into a message and false. The message is what tells which picture is
    // missing, since main() only returns 1.
    static bool checked(const QImage &image, const QString &stem)
    {
        if (image.isNull())
            QTextStream(stderr) << "zr_paint_resources: no picture is drawn for " << stem << '\n';
        return !image.isNull();
    }

    // Paints the picture anew for this size instead of enlarging another one, so lines stay sharp
    // at 48 pixels as well as at 24.
    bool drawn(const QString &stem, int side, const QString &file, const QString &alias)
    {
        const QImage image = pictogram(stem, side);
        return checked(image, stem) && save(image, file, alias, "PNG");
    }

    // The target folder must exist already, as saving an image creates none; main() makes it
    // before the first write.
    bool save(const QImage &image, const QString &file, const QString &alias, const char *format)
    {
        if (!image.save(root.filePath(file), format)) {
            QTextStream(stderr) << "zr_paint_resources: cannot write " << root.filePath(file)
                                << '\n';
            return false;
        }
        // The file path is relative to the resource file, which main() puts at the top of the
        // output folder. Both strings enter the XML unescaped, so names in the folders table must
        // stay free of &, < and quotes.
        list << "    <file alias=\"" << alias << "\">" << file << "</file>\n";
        return true;
    }

    // The counterpart of drawn() for pictures taken from the theme: it copies the file as it is
    // and lists it the same way as save().
    bool copyThemed(const QString &themed, int size, const QString &file, const QString &alias)
    {
        // Both %1 take the size, so 24 and document-new give 24x24/legacy/document-new.png below
        // the theme folder.
        const QString from = theme.filePath(
            QStringLiteral("%1x%1/legacy/%2.png").arg(QString::number(size), themed));
        const QString to = root.filePath(file);
        // QFile::copy() does not overwrite, so a file left by an earlier run has to go first.
        QFile::remove(to);
        if (!QFile::copy(from, to)) {
            QTextStream(stderr) << "zr_paint_resources: cannot copy " << from
                                << " (scripts/setup.sh installs adwaita-icon-theme)\n";
            return false;
        }
        // Replaces whatever permissions the copy took over from the theme file: the owner may read
        // and write, group and others may only read.
        QFile::setPermissions(
            to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        list << "    <file alias=\"" << alias << "\">" << file << "</file>\n";
        return true;
    }

    QDir root;
    QDir theme;
    // Shared with main(), which writes the head of the XML before the first picture and the tail
    // after the last.
    QTextStream &list;
};
} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which chooses its platform plugin while it is
    // constructed. The offscreen plugin lets the tool run in a build without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Tested after the application object exists, because that takes Qt's own options out of argc
    // and argv; what remains must be the program name and two folders. Wrong usage returns 2, a
    // failed picture or write returns 1.
    if (argc != 3) {
        QTextStream(stderr) << "usage: zr_paint_resources <output folder> <icon theme folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    // The list is gathered in memory and reaches the disk only when each picture has succeeded.
    QByteArray listed;
    QTextStream list(&listed);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    Writer writer(root, theme, list);
    for (const Folder &folder : folders) {
        // Also creates parents, such as DrawTools for DrawTools/Resources, and accepts a folder
        // that is already there. A folder that cannot be made shows up as a failure of the first
        // write into it.
        root.mkpath(QLatin1String(folder.path));
        // The first failure ends the run before the resource file is opened; pictures stored until
        // then stay on disk.
        for (const QString &name : expanded(folder.files))
            if (!writer.write(folder, name))
                return 1;
    }
    list << "</qresource>\n</RCC>\n";
    // The stream holds text back in a buffer; without the flush the byte array could lack the end
    // of the list.
    list.flush();
    // Written last and only whole: the build treats it as the sign of success.
    QFile qrc(root.filePath(QStringLiteral("ZrDraw5Resources.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(listed) != listed.size())
        return 1;
    return 0;
}
