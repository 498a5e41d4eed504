/*
 * Builds a row of flat icon buttons, four large ones and then a small grid of three, and passes
 * each press on as one of the toolbar's own signals. The constructor does all the work and keeps
 * no pointers: the buttons live on as child widgets. The object name given to a button at creation
 * is therefore the only handle by which button() finds it again.
 */
#include "ZrSDataGenToolbar.h"

#include "ZrImageUtilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr QSize largeIcon(32, 32);
constexpr QSize smallIcon(16, 16);
constexpr int gridSpacing = 2;

// The parent owns the button. The name must stay unique within the toolbar, since button() returns
// the first match.
QPushButton *flatButton(QWidget *parent, const char *name, const char *icon, QSize iconSize)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIcon(resourceIcon(QLatin1String(icon)));
    button->setIconSize(iconSize);
    return button;
}
} // namespace

ZrSDataGenToolbar::ZrSDataGenToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZrSDataGenToolbar"));
    resize(280, 56);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    setSizePolicy(policy);
    setWindowTitle(QStringLiteral("ZrSDataGenToolbar"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    // A layout made without a parent gets its owner here; the same holds for the row and the grid
    // below.
    outer->addLayout(inner);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    inner->addLayout(row);

    QPushButton *pdf = flatButton(this, "generatePDF", ":/buttons/pdf.png", largeIcon);
    QPushButton *bivariate
        = flatButton(this, "generateBivariate", ":/buttons/bivariate.png", largeIcon);
    QPushButton *time = flatButton(this, "generateTimeSeries", ":/buttons/time.png", largeIcon);
    QPushButton *dice = flatButton(this, "generateDiceRolls", ":/buttons/chance.png", largeIcon);
    for (QPushButton *large : {pdf, bivariate, time, dice})
        row->addWidget(large);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(gridSpacing);
    QPushButton *highlighter
        = flatButton(this, "highlight", ":/buttons/highlighter.png", smallIcon);
    QPushButton *reuse = flatButton(this, "reuseFormula", ":/buttons/recalculate.png", smallIcon);
    QPushButton *masker = flatButton(this, "mask", ":/buttons/mask.png", smallIcon);
    // Three buttons in a grid of two by two leave the lower right cell empty.
    grid->addWidget(highlighter, 0, 0);
    grid->addWidget(reuse, 0, 1);
    grid->addWidget(masker, 1, 0);
    row->addLayout(grid);
    // The expanding spacer takes the spare width, so the buttons stay packed at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Signals are joined straight to signals, so a press reaches the receivers with no slot of the
    // toolbar in between.
    connect(pdf, &QPushButton::pressed, this, &ZrSDataGenToolbar::generatePDF);
    connect(bivariate, &QPushButton::pressed, this, &ZrSDataGenToolbar::generateBivariate);
    connect(time, &QPushButton::pressed, this, &ZrSDataGenToolbar::generateTimeSeries);
    connect(dice, &QPushButton::pressed, this, &ZrSDataGenToolbar::generateDiceRolls);
    connect(highlighter, &QPushButton::pressed, this, &ZrSDataGenToolbar::highlight);
    connect(reuse, &QPushButton::pressed, this, &ZrSDataGenToolbar::reuseFormula);
    connect(masker, &QPushButton::pressed, this, &ZrSDataGenToolbar::mask);
}

QPushButton *ZrSDataGenToolbar::button(const QString &name) const
{
    // Null when no child button has this name.
    return findChild<QPushButton *>(name);
}
