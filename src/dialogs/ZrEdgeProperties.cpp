/*
 * Builds and runs the small dialog for one side's arrow head, along with the control group that
 * other dialogs can reuse. ZrEdgeStyleGroup creates the controls and moves values between them and
 * a ZrEdgeData; the dialog adds the buttons and the null tests. build() has to run before load()
 * or store(), since it creates the controls they use. The vertex button bypasses this path: it
 * emits a signal and closes the dialog as rejected.
 */
#include "ZrEdgeProperties.h"

#include "ZrEditData.h"
#include "ZrFigureProperties.h"
#include "ZrLineMidCombo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
// Serves as page step and tick spacing, not as a grid: the slider can still rest on odd sizes.
constexpr int sizeStep = 2;
} // namespace

ZrEdgeProperties::ZrEdgeProperties(QWidget *parent) : QDialog(parent)
{
    // Must come first, because it creates the button box and the vertex button used below.
    setupUi();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(vertex, &QPushButton::clicked, this, &ZrEdgeProperties::vertexPressed);
    // Stays hidden unless the opener shows it for a polygon.
    vertex->hide();
}

void ZrEdgeProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrEdgeProperties"));
    setWindowTitle(tr("Edge Properties"));
    resize(229, 145);
    auto *top = new QHBoxLayout(this);
    QGroupBox *box = edgeStyle.build(this, "groupBox", "label_4");
    top->addWidget(box, 1);

    auto *column = new QVBoxLayout;
    vertex = new QPushButton(tr("Add Vertex"), this);
    vertex->setObjectName(QStringLiteral("vertex"));
    column->addWidget(vertex);
    column->addStretch();
    buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttonBox);
    top->addLayout(column);
}

void ZrEdgeProperties::loadEdge(const ZrEdgeData *edge)
{
    if (edge)
        edgeStyle.load(*edge);
}

void ZrEdgeProperties::applyToEdge(ZrEdgeData *edge) const
{
    if (edge)
        edgeStyle.store(*edge);
}

void ZrEdgeProperties::vertexPressed()
{
    if (addMode)
        emit addVertex();
    else
        emit deleteVertex();
    // Comes after the signal, so a directly connected polygon has changed before the dialog
    // closes.
    reject();
}

QGroupBox *ZrEdgeStyleGroup::build(QWidget *parent, const char *boxName, const char *sizeLabelName)
{
    // The struct has no tr() of its own, so its texts are translated in the dialog's context.
    auto *box = new QGroupBox(ZrEdgeProperties::tr("Edge "), parent);
    box->setObjectName(QLatin1String(boxName));
    auto *boxLayout = new QVBoxLayout(box);
    midArrow = new ZrLineMidCombo(box);
    midArrow->setObjectName(QStringLiteral("midArrow"));
    midArrow->setToolTip(ZrEdgeProperties::tr("Arrowhead on line"));
    boxLayout->addWidget(midArrow);
    auto *sizeLabel = new QLabel(ZrEdgeProperties::tr("Size"), box);
    sizeLabel->setObjectName(QLatin1String(sizeLabelName));
    boxLayout->addWidget(sizeLabel);
    midSize = ZrFigureProperties::makeSlider(
        box, "midSize", sizeMin, sizeMax, sizeStep, ZrEdgeProperties::tr("Size of arrow on line"));
    boxLayout->addWidget(midSize);
    reverseDirection = new QCheckBox(ZrEdgeProperties::tr("Reverse Direction"), box);
    reverseDirection->setObjectName(QStringLiteral("reverseDirection"));
    boxLayout->addWidget(reverseDirection);
    return box;
}

void ZrEdgeStyleGroup::load(const ZrEdgeData &edge)
{
    // A style the picker does not list leaves it without a current item, and store() then keeps
    // the record's style, so it survives OK.
    ZrFigureProperties::selectData(midArrow, edge.midArrow);
    // The slider clamps to its range: a stored size of 40 shows as 30, and store() then writes 30.
    midSize->setValue(edge.midSize);
    reverseDirection->setChecked(edge.reverseDirection);
}

void ZrEdgeStyleGroup::store(ZrEdgeData &edge) const
{
    ZrFigureProperties::storeData(midArrow, edge.midArrow);
    edge.midSize = midSize->value();
    edge.reverseDirection = reverseDirection->isChecked();
}
