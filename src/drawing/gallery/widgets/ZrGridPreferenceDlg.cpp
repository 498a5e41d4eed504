/*
 * Shows a page's grid settings in widgets and copies them back into the ZrGrid when Ok is pressed;
 * Cancel leaves the grid as it was. The default button takes a separate path: it stores what the
 * widgets show in QSettings and keeps the dialog open. The grid is used through a plain pointer
 * from construction until Ok, so it must not be null and must still exist when the dialog is
 * accepted.
 */
#include "ZrGridPreferenceDlg.h"

#include "ZrColorButton.h"
#include "ZrGrid.h"
#include "ZrInteraction.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

namespace {
constexpr int minimumOpacity = 50;
constexpr int maximumOpacity = 255;
} // namespace

ZrGridPreferenceDlg::ZrGridPreferenceDlg(ZrGrid *grid, QWidget *parent)
    : QDialog(parent), grid(grid)
{
    setWindowTitle(tr("Grid Preferences"));
    resize(256, 136);

    auto *label = new QLabel(tr("Size"), this);
    label->setObjectName(QStringLiteral("label"));
    size = new QLineEdit(this);
    size->setObjectName(QStringLiteral("size"));
    isometric = new QCheckBox(tr("Isometric"), this);
    isometric->setObjectName(QStringLiteral("isometric"));
    showGrid = new QCheckBox(tr("Show Grid"), this);
    showGrid->setObjectName(QStringLiteral("showGrid"));
    color = new ZrColorButton(this);
    color->setObjectName(QStringLiteral("color"));
    color->setToolTip(tr("Font color"));
    auto *opacityLabel = new QLabel(tr("Opacity"), this);
    opacityLabel->setObjectName(QStringLiteral("label_9"));
    opacity = new QSlider(Qt::Horizontal, this);
    opacity->setObjectName(QStringLiteral("opacity"));
    // The range has to be set before the value, because QSlider clamps to it: a grid alpha of 20
    // shows as 50, and Ok then writes 50 back.
    opacity->setRange(minimumOpacity, maximumOpacity);
    auto *defaultButton = new QPushButton(tr("Set As Default"), this);
    defaultButton->setObjectName(QStringLiteral("setAsDefault"));
    defaultButton->setToolTip(tr("Set the current properties as a default for future figures "));
    auto *buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(size, 0, 1);
    fields->addWidget(color, 0, 2);
    fields->addWidget(isometric, 1, 0, 1, 2);
    fields->addWidget(showGrid, 2, 0, 1, 2);
    fields->addWidget(opacityLabel, 3, 0);
    fields->addWidget(opacity, 3, 1, 1, 2);
    fields->addWidget(defaultButton, 4, 0, 1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttonBox);

    size->setText(grid->sizeText);
    isometric->setChecked(grid->type == ZrGrid::Isometric);
    showGrid->setChecked(grid->visible);
    color->setColor(grid->color);
    opacity->setValue(grid->alpha);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrGridPreferenceDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaultButton, &QPushButton::clicked, this, &ZrGridPreferenceDlg::setAsDefault);
}

// Writes all widget values, then raises dirty even when nothing was changed, and closes through
// the base class last. The size goes over as text, so any conversion is left to setSizeText.
void ZrGridPreferenceDlg::accept()
{
    grid->setSizeText(size->text());
    grid->type = isometric->isChecked() ? ZrGrid::Isometric : ZrGrid::Square;
    grid->visible = showGrid->isChecked();
    grid->color = color->color;
    grid->alpha = opacity->value();
    grid->dirty = true;
    QDialog::accept();
}

// Reads the widgets and not the grid, so edits not yet confirmed with Ok become defaults too.
void ZrGridPreferenceDlg::setAsDefault()
{
    QSettings settings;
    // The group and key names are the stored format: renaming one leaves defaults saved earlier
    // unread.
    settings.beginGroup(QStringLiteral("BackgroundGrid"));
    settings.setValue(QStringLiteral("Size"), size->text());
    settings.setValue(QStringLiteral("Isometric"), isometric->isChecked());
    settings.setValue(QStringLiteral("ShowGrid"), showGrid->isChecked());
    settings.setValue(QStringLiteral("Color"), color->color);
    settings.setValue(QStringLiteral("Alpha"), opacity->value());
    settings.endGroup();
    // Writes the settings now instead of at some later time chosen by QSettings.
    settings.sync();
    ZrInteraction::instance().beep();
}
