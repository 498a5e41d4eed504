/*
 * Creates the arrow head widgets that several dialogs share and converts between them and plain
 * values. A dialog calls build once, then load to show a figure's values and the header's store
 * template to read them back. The middle arrow's position is a fraction outside and a slider step
 * from 0 to 50 inside.
 */
#include "ZrArrowHeadGroup.h"

#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineStartCombo.h"
#include "ZrNumeric.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

namespace {
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
constexpr int sizeStep = 2;
/// Position slider steps along the whole figure.
constexpr int positionSteps = 50;
constexpr int positionStep = 5;

QLabel *centredLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Has to run before the other methods, since the widget pointers are null until then. Start,
// middle and end take grid columns 1 to 3, each picker above its size; the position slider spans
// the three columns below. QObject::tr is named in full because this struct is not a QObject.
void ZrArrowHeadGroup::build(QWidget *parent, const char *boxName)
{
    box = new QGroupBox(QObject::tr("Arrowheads"), parent);
    box->setObjectName(QLatin1String(boxName));
    auto *grid = new QGridLayout(box);
    grid->addWidget(centredLabel("label", QObject::tr("Start"), box), 0, 1);
    grid->addWidget(centredLabel("label_2", QObject::tr("Middle"), box), 0, 2);
    grid->addWidget(centredLabel("label_3", QObject::tr("End"), box), 0, 3);
    startArrow = new ZrLineStartCombo(box);
    startArrow->setObjectName(QStringLiteral("startArrow"));
    startArrow->setToolTip(QObject::tr("Arrowhead for start of line"));
    midArrow = new ZrLineMidCombo(box);
    midArrow->setObjectName(QStringLiteral("midArrow"));
    midArrow->setToolTip(QObject::tr("Arrowhead on line"));
    endArrow = new ZrLineEndCombo(box);
    endArrow->setObjectName(QStringLiteral("endArrow"));
    endArrow->setToolTip(QObject::tr("Arrowhead at end of line"));
    grid->addWidget(startArrow, 1, 1);
    grid->addWidget(midArrow, 1, 2);
    grid->addWidget(endArrow, 1, 3);
    grid->addWidget(centredLabel("label_4", QObject::tr("Size"), box), 2, 0);
    startSize = ZrFigureProperties::makeSlider(
        box, "startSize", sizeMin, sizeMax, sizeStep, QObject::tr("Size of start arrow"));
    midSize = ZrFigureProperties::makeSlider(
        box, "midSize", sizeMin, sizeMax, sizeStep, QObject::tr("Size of arrow on line"));
    endSize = ZrFigureProperties::makeSlider(
        box, "endSize", sizeMin, sizeMax, sizeStep, QObject::tr("Size of end arrow"));
    grid->addWidget(startSize, 2, 1);
    grid->addWidget(midSize, 2, 2);
    grid->addWidget(endSize, 2, 3);
    grid->addWidget(centredLabel("label_5", QObject::tr("Position"), box), 3, 2);
    position = ZrFigureProperties::makeSlider(
        box, "position", 0, positionSteps, positionStep, QObject::tr("Position of arrow on line"));
    grid->addWidget(position, 4, 1, 1, 3);
}

void ZrArrowHeadGroup::load(
    int start, int mid, int stop, int startValue, int midValue, int stopValue, double midPos)
{
    ZrFigureProperties::selectData(startArrow, start);
    ZrFigureProperties::selectData(midArrow, mid);
    ZrFigureProperties::selectData(endArrow, stop);
    startSize->setValue(startValue);
    midSize->setValue(midValue);
    endSize->setValue(stopValue);
    // A fraction of 0.5 becomes step 25, which positionFraction turns back into 0.5.
    position->setValue(truncatedToInt(midPos * positionSteps));
}

void ZrArrowHeadGroup::connectRepaint(QWidget *dialog) const
{
    // QWidget::update is overloaded; the empty qOverload picks the one without arguments, so the
    // index or value the signals carry is dropped. With the dialog as receiver, the connections
    // end when it is destroyed.
    const auto repaint = qOverload<>(&QWidget::update);
    for (const QComboBox *combo : {startArrowCombo(), midArrowCombo(), endArrowCombo()})
        QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), dialog, repaint);
    for (QSlider *slider : {startSize, midSize, endSize, position})
        QObject::connect(slider, &QSlider::valueChanged, dialog, repaint);
}

double ZrArrowHeadGroup::positionFraction() const
{
    // The cast keeps this from being an integer division, which would give 0 for positions below
    // 50.
    return position->value() / double(positionSteps);
}

// The header only forward-declares the picker classes, so its store template cannot convert them
// to QComboBox. This and the next two accessors do the conversion here, where the classes are
// complete.
const QComboBox *ZrArrowHeadGroup::startArrowCombo() const
{
    return startArrow;
}

const QComboBox *ZrArrowHeadGroup::midArrowCombo() const
{
    return midArrow;
}

const QComboBox *ZrArrowHeadGroup::endArrowCombo() const
{
    return endArrow;
}

int ZrArrowHeadGroup::sliderValue(const QSlider *slider)
{
    return slider->value();
}
