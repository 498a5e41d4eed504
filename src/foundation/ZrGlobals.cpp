#include "ZrGlobals.h"

int baseDpi = 96;
int deviceDpi = 96;
int screenDpi = 96;

int selectTolerance = 500;
int gHitTolerance = 500;
bool gAttachOnPlace = true;
bool gAutoPointMark = false;
int gadLevel = 2;
QColor workingLineColor(200, 200, 200);
QColor darkWorkingLineColor(150, 150, 150);
QColor attractedColor(255, 0, 0);
double controlPointSize = 5.0;

QColor gCurrentLineColor;
QColor gCurrentFillColor;
int gCurrentLineStyle = 0;
int gCurrentFillStyle = 0;
QString gCurrentLineThickness;
double gCurrentZoom = 0.0;

int documentFormatVersion = zrCurrentFormat;
bool currentFormatReading = true;
int gFileMajorVersion = 0;
int gFileMinorVersion = 0;
