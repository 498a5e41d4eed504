/*
 * Puts the globals that drawing code reads back to fixed values, so a test does not depend on what
 * ran before it.
 */
#include "ZrDrawingTestState.h"

#include "GADFactory.h"
#include "ZrDrawWidget.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"

void ZrDrawingTestState::reset()
{
    gFigureRegistry.clear();
    ZrDrawWidget::resetPickCycle();
    resetKeyboardModifiers();

    selectTolerance = 500;
    gHitTolerance = 500;
    gAttachOnPlace = true;
    gAutoPointMark = false;
    gadLevel = 2;
    workingLineColor = QColor(200, 200, 200);
    darkWorkingLineColor = QColor(150, 150, 150);
    attractedColor = QColor(255, 0, 0);
    controlPointSize = 5.0;

    gCurrentLineStyle = int(Qt::SolidLine);
    gCurrentLineColor = QColor(Qt::black);
    gCurrentLineThickness = QStringLiteral("1pt");
    gCurrentFillStyle = int(Qt::NoBrush);
    gCurrentFillColor = QColor(QStringLiteral("gray"));
    gCurrentZoom = 1.0;
    gWhiteboardMode = false;

    // ZrFormatVersionScope restores only the first of these four values, so a test that changes
    // the others depends on this reset.
    documentFormatVersion = 5;
    currentFormatReading = true;
    gFileMajorVersion = 0;
    gFileMinorVersion = 0;
}
