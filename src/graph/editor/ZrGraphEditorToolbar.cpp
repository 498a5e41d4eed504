/*
 * Builds a tool palette with one plain button above a grid of two rows of three checkable tools
 * that exclude one another. Each click is forwarded to a member of the base panel class, so the
 * palette itself keeps no tool state beyond the checked button. setTool moves the check from
 * outside by tool number.
 */
#include "ZrGraphEditorToolbar.h"

#include "ZrGraphToolbarIcons.h"
#include "ZrImageUtilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// tool makes the button checkable and auto-exclusive. Auto-exclusion works among buttons with the
// same parent, so the tools must share one; a button made with false stays out of the group.
QToolButton *makeButton(QWidget *parent, const char *objectName, const char *picture, bool tool)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(40, 40);
    button->setIconSize(QSize(32, 32));
    // Seen only if the icon is missing, because a QToolButton shows just its icon by default.
    button->setText(ZrGraphEditorToolbar::tr("..."));
    button->setIcon(resourceIcon(ZrGraphToolbarIcons::resourcePath(QLatin1String(picture))));
    button->setCheckable(tool);
    button->setAutoExclusive(tool);
    return button;
}
} // namespace

ZrGraphEditorToolbar::ZrGraphEditorToolbar(QWidget *parent) : ZrGraphToolPanel(parent)
{
    initGraphEditorResources();
    setObjectName(QStringLiteral("ZrGraphEditorToolbar"));
    setWindowTitle(tr("ZrGraphEditorToolbar"));
    resize(126, 135);

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(9);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    editFunctions = makeButton(this, "editFunctions", "ToolbarEdit", false);
    editFunctions->setAutoRaise(false);
    // Equal expanding spacers on both sides keep the edit button centred.
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(editFunctions);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(top);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    select = makeButton(this, "select", "ToolbarSelect", true);
    table = makeButton(this, "table", "ToolbarTable", true);
    markedPoint = makeButton(this, "markedPoint", "ToolbarPoints", true);
    integral = makeButton(this, "integral", "ToolbarIntegral", true);
    tangentLine = makeButton(this, "tangentLine", "ToolbarTangent", true);
    zoom = makeButton(this, "zoom", "ToolbarZoom", true);
    grid->addWidget(select, 0, 0);
    grid->addWidget(table, 0, 1);
    grid->addWidget(markedPoint, 0, 2);
    grid->addWidget(integral, 1, 0);
    grid->addWidget(tangentLine, 1, 1);
    grid->addWidget(zoom, 1, 2);
    outer->addLayout(grid);

    using P = ZrGraphToolPanel;
    // clicked is emitted for user clicks but not by setChecked, so a change made through setTool
    // is not reported back.
    connect(editFunctions, &QToolButton::clicked, this, &P::graphToolbarEditFunctions);
    connect(select, &QToolButton::clicked, this, &P::graphToolbarSelect);
    connect(table, &QToolButton::clicked, this, &P::graphToolbarTable);
    connect(markedPoint, &QToolButton::clicked, this, &P::graphToolbarMarkedPoint);
    connect(integral, &QToolButton::clicked, this, &P::graphToolbarIntegral);
    connect(tangentLine, &QToolButton::clicked, this, &P::graphToolbarTangentLine);
    connect(zoom, &QToolButton::clicked, this, &P::graphToolbarZoom);
}

void ZrGraphEditorToolbar::setTool(int tool)
{
    // A checked auto-exclusive button stays checked when asked to clear, so
    // a number without a button keeps the current check.
    select->setChecked(tool == 0);
    // The order of these calls does not matter. Going from select to tool 4, clearing select is
    // refused at first, and checking tangentLine then unchecks it through the exclusive group.
    // Number 2 has no button.
    table->setChecked(tool == 6);
    markedPoint->setChecked(tool == 5);
    integral->setChecked(tool == 1);
    tangentLine->setChecked(tool == 4);
    zoom->setChecked(tool == 3);
}
