#include "ZrAERichText.h"

#include "ZrAEEquationString.h"
#include "ZrSafeTextDocument.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSettings>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

/// The colour of the baseline marker.
const QColor baselineMarkerColour(255, 255, 254);

} // namespace

ZrAERichText::ZrAERichText() : viewZoom(readViewZoom())
{ }

ZrAERichText::~ZrAERichText() = default;

double ZrAERichText::readViewZoom()
{
    return QSettings().value(QStringLiteral("BaseDoc/viewZoom"), 1.5).toDouble();
}

QTextDocument &ZrAERichText::editor()
{
    if (!m_editor) {
        m_editor = std::make_unique<ZrSafeTextDocument>();
        // Nobody undoes the underlines of a rebuild: keeping them costs.
        m_editor->setUndoRedoEnabled(false);
    }
    return *m_editor;
}

bool ZrAERichText::aligning() const
{
    return optionsReceived.AlignEquals && paragraphs.size() > 1;
}

bool ZrAERichText::setHtml(const QString &newHtml, const ZrEOptions *options, bool newAutoMaths,
    bool force, bool fromEditor)
{
    static const ZrEOptions noOptions;
    const ZrEOptions &given = options ? *options : noOptions;
    const bool unchanged
        = newHtml == html && newAutoMaths == autoMaths && given == optionsReceived && !force;
    if (unchanged && !fromEditor)
        return true;
    // Only the rebuild uses the zoom: the short cut above reads nothing.
    viewZoom = readViewZoom();

    const QString input = fromEditor ? ZrAEHtml::unzoomFontSizes(newHtml, viewZoom) : newHtml;
    html = input;
    // Assignment leaves the change marker alone; the comparison needs it.
    optionsReceived = given;
    optionsReceived.RefreshToggle = given.RefreshToggle;
    optionsForRuns = given;
    optionsForRuns.RefreshToggle = given.RefreshToggle;
    if (!fromEditor && optionsForRuns.Font.pointSizeF() > 0)
        optionsForRuns.Font.setPointSizeF(optionsForRuns.Font.pointSizeF() * viewZoom);
    autoMaths = newAutoMaths;

    QTextDocument &document = editor();
    if (!input.isEmpty())
        document.setHtml(input);
    if (autoMaths) {
        // Lines stay apart: a bracket pair closes within one.
        plainText = document.toPlainText();
        QTextCursor cursor(&document);
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const int length = int(plainText.size());
        // One edit block: outside one, every cursor move lays out the whole
        // paragraph again, which made a long pasted text cost its length
        // squared.
        // A word holding a sub- or superscript is text, set as the editor
        // shows it ("H2O" would read H squared O).
        QVector<bool> scripted(length, false);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const auto align = fragment.charFormat().verticalAlignment();
                if (align == QTextCharFormat::AlignSubScript
                    || align == QTextCharFormat::AlignSuperScript)
                    for (int i = fragment.position();
                         i < fragment.position() + fragment.length() && i < length; ++i)
                        scripted[i] = true;
            }
        const auto holdsScript = [&](const ZrAERange &range) {
            for (int i = range.start; i < range.start + range.length && i < length; ++i)
                if (scripted.at(i))
                    return true;
            return false;
        };
        cursor.beginEditBlock();
        for (const ZrAERange &range : analyser.equationRanges(plainText)) {
            if (holdsScript(range))
                continue;
            cursor.setPosition(range.start);
            cursor.setPosition(
                std::min(range.start + range.length, length), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(underline);
        }
        cursor.endEditBlock();
    }
    const QString working = document.toHtml();

    paragraphs.clear();
    const ZrAEElement body = ZrAEHtml::extractElement(working, QStringLiteral("body"));
    const ZrAEStyle bodyStyle = ZrAEHtml::parseBodyStyle(body.attributes);
    font = bodyStyle.font;
    color = bodyStyle.color;
    equationLines.engines.clear();
    equationLines.largestFiller = 0;
    for (QString piece : ZrAEHtml::splitElements(body.inner, QStringLiteral("p"))) {
        // Markup between paragraphs (a pasted table's rows and cells) is no
        // line of its own.
        const bool isParagraph
            = piece.startsWith(QLatin1String("<p ")) || piece.startsWith(QLatin1String("<p>"));
        if (!isParagraph && ZrAEHtml::withoutTags(piece).trimmed().isEmpty())
            continue;
        // A paragraph is laid out as one line.
        piece.remove(QLatin1String("<br />"));
        auto paragraph = std::make_unique<ZrAEParagraph>();
        paragraph->build(piece, bodyStyle, equationLines, optionsForRuns);
        paragraphs.push_back(std::move(paragraph));
    }
    ++buildCount;
    measuredResolution.clear();
    measureKept = false;
    if (aligning())
        alignLines(nullptr);
    return true;
}

void ZrAERichText::alignLines(QPainter *painter)
{
    for (const auto &paragraph : paragraphs) {
        for (const auto &run : paragraph->runs) {
            if (auto *equation = dynamic_cast<ZrAEEquationString *>(run.get())) {
                equation->prepare();
                equation->engine.sizeAnyDevice(painter, equation->options);
            }
        }
    }
    // The engine only raises the filler: start from 0 on every device.
    equationLines.largestFiller = 0;
    ZrEquationEngine::alignEqualSigns(equationLines);
}

ZrAESize ZrAERichText::measure(QPainter *painter)
{
    // The runs' sizes depend on the device's resolutions only: a repaint
    // of unchanged text measures nothing again (a long text took its
    // length in shaping at every paint, twice).
    const QPaintDevice *device = painter->device();
    const QVector<int> resolution = device
        ? QVector<int> {device->logicalDpiX(), device->logicalDpiY(), device->physicalDpiX(),
            device->physicalDpiY()}
        : QVector<int> {0};
    if (measureKept && resolution == measuredResolution)
        return measuredSize;
    ZrAESize size;
    painter->save();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const ZrAESize line = paragraphs[i]->measure(painter);
        size.width = std::max(size.width, line.width);
        size.height += line.height;
        size.descent += i == 0 ? line.descent : line.height;
    }
    if (aligning()) {
        alignLines(painter);
        size.width += equationLines.largestFiller;
    }
    painter->restore();
    measuredSize = size;
    measureKept = measuredResolution.isEmpty() || measuredResolution == resolution;
    measuredResolution = resolution;
    return size;
}

void ZrAERichText::paint(
    QPainter *painter, int x, int y, int anchor, double angle, bool baselineMarker)
{
    const ZrAESize size = measure(painter);
    const double w = size.width;
    const double h = size.height;
    const double d = size.descent;
    QPointF offset;
    if (anchor & AnchorTop)
        offset.setY(-h / 2);
    if (anchor & AnchorBottom)
        offset.setY(h / 2);
    if (anchor & AnchorLeft)
        offset.setX(-w / 2);
    if (anchor & AnchorRight)
        offset.setX(w / 2);
    if (anchor & AnchorBaseline)
        offset.setY(h / 2 - d);

    painter->save();
    painter->translate(x, y);
    QRectF block(0, 0, w, h);
    block.moveCenter(-offset);
    painter->rotate(angle);
    if (baselineMarker) {
        QPen marker(baselineMarkerColour);
        marker.setCosmetic(true);
        painter->setPen(marker);
        const double baseline = block.bottom() - d;
        painter->drawLine(QPointF(block.left(), baseline), QPointF(block.right(), baseline));
    }
    linePositions.clear();
    linePositions.append(0);
    double lineY = block.top();
    for (const auto &paragraph : paragraphs) {
        double lineX = block.left();
        lineY += paragraph->size.height;
        linePositions.append(int(lineY));
        paragraph->paint(painter, lineX, lineY, w);
    }
    painter->restore();
}
