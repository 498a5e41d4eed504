/*
 * Defines the shared program-wide variables with the values they hold until settings, painting or
 * a file reader replace them. The variables are plain globals without locking or change notice, so
 * a reader sees whatever was stored last. The constant texts need the header's extern declarations
 * to be visible outside this file.
 */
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

// A default-constructed QColor is invalid, which tells "not yet filled" apart from a real black.
QColor gCurrentLineColor;
QColor gCurrentFillColor;
int gCurrentLineStyle = 0;
int gCurrentFillStyle = 0;
QString gCurrentLineThickness;
double gCurrentZoom = 0.0;

// These two describe the same stream and start out agreeing on the current generation; change them
// together.
int documentFormatVersion = zrCurrentFormat;
bool currentFormatReading = true;
int gFileMajorVersion = 0;
int gFileMinorVersion = 0;

bool gWhiteboardMode = false;

const QString gProductName = QStringLiteral("Zr Draw");
const QString gDocumentExtension = QStringLiteral("zrd");
const QString gProgramStem = QStringLiteral("ZrDraw");
const QString gAboutIconFile = QStringLiteral("ZrDraw5.ico");
const QString gHelpFile = QStringLiteral("%APP%/zrd5.chm");
const QString gManualFile = QStringLiteral("%APP%/zq5_manl.pdf");
const QString gWhatsNewFile = QStringLiteral("%APP%/zq5_whatsnew.pdf");
const QString gQuickCardFile = QStringLiteral("%APP%/zq5_card.pdf");
const QString gNewsletterLink = QStringLiteral("https://www.ostrel.example/newsletter.php");
const QString gTutorialsLink = QStringLiteral("https://www.ostrel.example/emailtutes.php");
const QString gMakerNotice = QStringLiteral("Made for teachers of mathematics.");
const QString gContactLines = QStringLiteral("Postal address: see the web site\n"
                                             "www.ostrel.example\n"
                                             "Telephone: see the web site\n"
                                             "E-mail: support@ostrel.example\n"
                                             "Office hours: weekdays");
