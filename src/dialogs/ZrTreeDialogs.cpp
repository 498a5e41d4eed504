/*
 * Provides two dialogs for tree diagrams. The larger one collects the description, arrows,
 * probability options and font, and hands them over as one value through design(); loadDefaults()
 * fills the arrows and the font from the settings, and setAsDefault() writes the same keys back.
 * Its preview comes straight from the widgets: paintPreview() turns the description into branch
 * counts and walks the levels, and drawBranches() draws the fan of each node with one reused line.
 * The smaller dialog explains how to edit an existing tree, and its result tells the caller
 * whether to ungroup it.
 */
#include "ZrTreeDialogs.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrEditDataLine.h"
#include "ZrFigLine.h"
#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineStartCombo.h"
#include "ZrSettingsGroup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString treeGroup = QStringLiteral("Tree");
// The space slider counts tenths of a column, from 0 to spaceSteps - 1.
constexpr int spaceSteps = 10;
constexpr int spaceStart = 3;
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
constexpr int sizeStart = 10;
constexpr int previewMinimumHeight = 250;
constexpr int defaultFontPoints = 12;

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel *columnHead(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

ZrTreePostAdd::ZrTreePostAdd(QWidget *parent) : ZrFigureProperties(parent)
{
    // The widgets must exist before loadDefaults() fills them. The repaint connections come last,
    // so that filling the widgets does not set them off.
    setupUi();
    loadDefaults();
    repaintOn(
        this, {startArrow, midArrow, endArrow, space, startSize, midSize, endSize, description});
    fontRow.connectRepaint(this);
}

void ZrTreePostAdd::setupUi()
{
    setObjectName(QStringLiteral("ZrTreePostAdd"));
    setWindowTitle(tr("Design Tree Diagram"));
    resize(741, 466);
    auto *top = new QHBoxLayout(this);
    auto *body = new QGridLayout;

    auto *descriptionBox = new QGroupBox(tr("Tree Description"), this);
    descriptionBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *descriptionLayout = new QGridLayout(descriptionBox);
    description = new QLineEdit(QStringLiteral("2,3,3"), descriptionBox);
    description->setObjectName(QStringLiteral("description"));
    descriptionLayout->addWidget(description, 0, 0, 1, 2);
    auto *spaceLabel = new QLabel(tr("Space"), descriptionBox);
    spaceLabel->setObjectName(QStringLiteral("label_4"));
    descriptionLayout->addWidget(spaceLabel, 1, 0);
    // Stopping at 9 rather than 10 leaves each preview branch at least a tenth of its column's
    // width; at 10 the branches would shrink to vertical strokes.
    space = makeSlider(descriptionBox, "space", 0, spaceSteps - 1, 1, QString());
    space->setValue(spaceStart);
    descriptionLayout->addWidget(space, 1, 1);
    body->addWidget(descriptionBox, 0, 0);

    auto *lines = new QGroupBox(tr("Lines"), this);
    lines->setObjectName(QStringLiteral("groupBox"));
    auto *linesLayout = new QGridLayout(lines);
    linesLayout->addWidget(columnHead(lines, "label", tr("Start")), 0, 0);
    linesLayout->addWidget(columnHead(lines, "label_2", tr("Middle")), 0, 1);
    linesLayout->addWidget(columnHead(lines, "label_3", tr("End")), 0, 2);
    startArrow = new ZrLineStartCombo(lines);
    startArrow->setObjectName(QStringLiteral("startArrow"));
    startArrow->setToolTip(tr("Arrowhead for start of line"));
    midArrow = new ZrLineMidCombo(lines);
    midArrow->setObjectName(QStringLiteral("midArrow"));
    midArrow->setToolTip(tr("Arrowhead on line"));
    endArrow = new ZrLineEndCombo(lines);
    endArrow->setObjectName(QStringLiteral("endArrow"));
    endArrow->setToolTip(tr("Arrowhead at end of line"));
    startSize = makeSlider(lines, "startSize", sizeMin, sizeMax, 2, tr("Size of start arrow"));
    midSize = makeSlider(lines, "midSize", sizeMin, sizeMax, 2, tr("Size of arrow on line"));
    endSize = makeSlider(lines, "endSize", sizeMin, sizeMax, 2, tr("Size of end arrow"));
    // Both arrays run in the order start, middle, end, so index k puts each size slider right
    // below the picker it belongs to and under the matching column head.
    QWidget *const pickers[] = {startArrow, midArrow, endArrow};
    QWidget *const sizes[] = {startSize, midSize, endSize};
    for (int k = 0; k < 3; ++k) {
        linesLayout->addWidget(pickers[k], 1, k);
        linesLayout->addWidget(sizes[k], 2, k);
    }
    body->addWidget(lines, 0, 1);

    auto *probabilities = new QGroupBox(tr("Probabilities"), this);
    probabilities->setObjectName(QStringLiteral("groupBox_4"));
    auto *probabilityLayout = new QVBoxLayout(probabilities);
    branch = checkBox(probabilities, "branch", tr("Add Probability to Branches"));
    vertices = checkBox(probabilities, "vertices", tr("Add Cumulative Probability to Vertices"));
    fractions = checkBox(
        probabilities, "fractions", tr("Show Probabilities as Fractions (SLOW for big trees)"));
    for (QWidget *box : {branch, vertices, fractions})
        probabilityLayout->addWidget(box);
    body->addWidget(probabilities, 1, 0);

    auto *fontBox = new QGroupBox(tr("Font"), this);
    fontBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontRow.build(fontBox);
    fontLayout->addLayout(fontRow.layout());
    body->addWidget(fontBox, 1, 1);

    preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("widget"));
    preview->setMinimumHeight(previewMinimumHeight);
    body->addWidget(preview, 2, 0, 1, 2);
    top->addLayout(body, 1);

    // This dialog builds its own button column instead of calling buildFrameColumn(), and offers
    // Ok without Cancel. It therefore has to assign setAsDefaultButton and buttonBox itself.
    auto *column = new QVBoxLayout;
    column->addStretch();
    setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    setAsDefaultButton->setToolTip(
        tr("Set the current properties as a default for future figures "));
    column->addWidget(setAsDefaultButton);
    column->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttonBox);
    top->addLayout(column);
    // This stays last, after both the default button and the button box have been created.
    connectFrame();
}

void ZrTreePostAdd::loadDefaults()
{
    const ZrSettingsGroup settings(treeGroup);
    // The three numbers are kept in members as well as shown, because pickerValue() later needs
    // them as its starting values.
    readStart = settings.value(QStringLiteral("Start"), 0).toInt();
    readMid = settings.value(QStringLiteral("Mid"), 0).toInt();
    readStop = settings.value(QStringLiteral("Stop"), 0).toInt();
    selectData(startArrow, readStart);
    selectData(midArrow, readMid);
    selectData(endArrow, readStop);
    // The slider limits what the settings hold: a stored size of 50 becomes 30, and 0 becomes 2. A
    // missing key gives 10.
    startSize->setValue(settings.value(QStringLiteral("Start_Size"), sizeStart).toInt());
    midSize->setValue(settings.value(QStringLiteral("Mid_Size"), sizeStart).toInt());
    endSize->setValue(settings.value(QStringLiteral("Stop_Size"), sizeStart).toInt());
    const QFont builtIn(QStringLiteral("Times New Roman"), defaultFontPoints);
    // The whole font is remembered, not just what the font row displays, so that labelFont() can
    // start from it.
    shownFont = settings.value(QStringLiteral("Font"), builtIn).value<QFont>();
    const QColor colour
        = ZrSettingsGroup::colour(settings.value(QStringLiteral("FontColor")), QColor(Qt::black));
    fontRow.load(shownFont, colour);
}

int ZrTreePostAdd::pickerValue(const QComboBox *combo, int read)
{
    // `value` starts as the number read from the settings, so that number is the result whenever
    // storeComboData() writes nothing.
    int value = read;
    storeComboData(combo, value);
    return value;
}

QFont ZrTreePostAdd::labelFont() const
{
    // The row stores into a copy of the loaded font, so properties it does not write stay as they
    // were read. The colour is needed only for the call; design() takes it from the row's colour
    // button.
    QFont font = shownFont;
    QColor colour;
    fontRow.store(font, colour);
    return font;
}

ZrTreeDesign ZrTreePostAdd::design() const
{
    ZrTreeDesign d;
    d.description = description->text();
    d.spaceValue = space->value();
    d.startArrow = pickerValue(startArrow, readStart);
    d.midArrow = pickerValue(midArrow, readMid);
    d.endArrow = pickerValue(endArrow, readStop);
    d.startArrowSize = startSize->value();
    d.midArrowSize = midSize->value();
    d.endArrowSize = endSize->value();
    d.branchProbabilities = branch->isChecked();
    d.vertexProbabilities = vertices->isChecked();
    d.fractions = fractions->isChecked();
    d.font = labelFont();
    d.color = fontRow.color->color;
    return d;
}

void ZrTreePostAdd::setAsDefault()
{
    // Going through design() saves the same values the caller would receive. The description, the
    // space and the probability boxes are neither written here nor read by loadDefaults(), so a
    // new dialog starts with "2,3,3" and a space of 3 whatever was saved.
    const ZrTreeDesign d = design();
    writeSettingsGroup(treeGroup,
        {{QStringLiteral("Mid_Size"), d.midArrowSize},
            {QStringLiteral("Start_Size"), d.startArrowSize},
            {QStringLiteral("Stop_Size"), d.endArrowSize}, {QStringLiteral("Font"), d.font},
            {QStringLiteral("FontColor"), d.color}, {QStringLiteral("Mid"), d.midArrow},
            {QStringLiteral("Start"), d.startArrow}, {QStringLiteral("Stop"), d.endArrow}});
}

ZrTreeLayout::Counts ZrTreePostAdd::previewCounts(const QString &text)
{
    int found = 0;
    ZrTreeLayout::Counts counts = ZrTreeLayout::scanDescription(text, &found);
    // A text in which no count is found gets one branch at the first level, so the preview does
    // not go blank while the field is being retyped.
    if (found == 0)
        counts[0] = 1;
    // Only the upper end is limited. The cap applies to the counts used for the preview; design()
    // passes the description on as typed.
    for (qint32 &count : counts)
        count = std::min(count, qint32(maxBranches));
    return counts;
}

void ZrTreePostAdd::drawBranches(QPainter *painter, ZrFigLine &line, double f, double x0, double y0,
    double x1, double y1, int count) const
{
    // With x0 = 0, x1 = 100 and a space of 3, the branches end at 100 * (1 - 0.3) = 70 and leave
    // 30 pixels free before the next column.
    const double reach = x0 + (x1 - x0) * (1 - space->value() / double(spaceSteps));
    // The node sits in the middle of its band, and each branch ends in the middle of its own
    // share. For y0 = 0, y1 = 120 and three branches, a share is 40, the node is at 60 and the
    // ends are at 20, 60 and 100. Pixels are multiplied by f only when the points are made.
    const double band = (y1 - y0) / count;
    const ZrVector node(f * x0, f * (y0 + (y1 - y0) / 2));
    for (int i = 0; i < count; ++i) {
        line.points.editPoint(0)->position = node;
        line.points.editPoint(1)->position = ZrVector(f * reach, f * (y0 + (i + 0.5) * band));
        // The line is reused for each branch, so its positions have to be updated and needsUpdate
        // set again after the end points move and before it is drawn.
        line.points.updatePositions();
        line.needsUpdate = true;
        line.draw(painter, line.drawingPen(), line.style->brush, nullptr);
    }
}

void ZrTreePostAdd::paintPreview(QPainter *painter, const QRect &area) const
{
    const ZrTreeLayout::Counts counts = previewCounts(description->text());
    // The test for no levels also protects the division by `levels` below. The line count is taken
    // from the capped counts, so it measures what would be drawn here.
    const int levels = ZrTreeLayout::levelCount(counts);
    // The figure builds nothing beyond its bound, nor is it drawn here.
    if (levels == 0 || ZrTreeLayout::lineCount(counts) > ZrTreeLayout::maxLines)
        return;
    ZrFigLine line;
    // Loading the line's defaults comes first, so that the arrows and sizes picked in this dialog,
    // set just below, replace them.
    line.loadDefaults(true);
    ZrEditDataLine *data = line.lineData();
    data->startArrow = pickerValue(startArrow, readStart);
    data->midArrow = pickerValue(midArrow, readMid);
    data->stopArrow = pickerValue(endArrow, readStop);
    // The sliders run from 2 to 30, so the narrowing to quint8 loses nothing.
    data->startSize = quint8(startSize->value());
    data->midSize = quint8(midSize->value());
    data->stopSize = quint8(endSize->value());
    const double f = pageUnitsPerPixel(painter);
    line.points.scale = f;
    // Whole-pixel division leaves a remainder, and column() gives it to the last level by
    // returning the area's right edge. For a width of 700 from 0 and three levels, the column
    // edges are 0, 233, 466 and 699.
    const int columnWidth = area.width() / levels;
    const auto column
        = [&](int k) { return k == levels ? area.right() : area.left() + k * columnWidth; };
    // Levels are drawn from the last back to the first, so the lines nearest the root are painted
    // over the later ones.
    for (int n = levels - 1; n >= 0; --n) {
        const qint64 nodes = ZrTreeLayout::nodeCount(counts, n);
        // Each node of a level gets an equal band of the full height. With counts 2, 3, 3 the
        // levels have 1, 2 and 6 nodes, so a height of 250 gives bands of 250, 125 and 41 pixels.
        // Fractions are dropped, so branch ends and the next level's nodes may differ by a few
        // pixels.
        const qint64 bandHeight = area.height() / nodes;
        for (qint64 j = 0; j < nodes; ++j) {
            const double y0 = double(area.top() + j * bandHeight);
            drawBranches(painter, line, f, column(n), y0, column(n + 1), y0 + double(bandHeight),
                counts[size_t(n)]);
        }
    }
}

void ZrTreePostAdd::paintEvent(QPaintEvent *event)
{
    ZrFigureProperties::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The preview widget is a direct child of the dialog, so its geometry() is already in the
    // coordinates this painter uses.
    paintPreview(&painter, preview->geometry());
}

ZrTreeRightClick::ZrTreeRightClick(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrTreeRightClick"));
    setWindowTitle(tr("Tree Diagram Properties"));
    resize(326, 183);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *notice = new QLabel(tr("You can edit your tree diagram by ungrouping it and "
                                 "right-clicking on each line individually.  You can right click "
                                 "on the lines and on the spaces between the lines."),
        this);
    notice->setObjectName(QStringLiteral("label"));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    ungroup = new QPushButton(tr("Ungroup Now"), this);
    ungroup->setObjectName(QStringLiteral("ungroup"));
    layout->addWidget(ungroup);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // The dialog does not ungroup anything itself. The button ends it with Accepted and Cancel
    // ends it with Rejected, and the caller acts on that result.
    connect(ungroup, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
