#pragma once

#include <QColor>
#include <QString>

// Program-wide values shared by every subsystem. They live here, at the
// bottom of the library stack, so that the geometry kernel, the equation
// engine and the drawing code read them without including the application
// shell. The shell fills the drawing values from the settings group "Global"
// at start-up and when the preferences are applied; until then they hold the
// defaults of that group. GUI thread only.

// ---- Resolution (dots per inch)

/// 96, set again by the editor and document base constructors; never changed.
extern int baseDpi;
/// Logical horizontal resolution of the paint device most recently painted
/// on; stored at the start of every paint event. 96 before the first paint.
extern int deviceDpi;
/// Logical horizontal resolution of the screen; 96 until the main window is
/// built. Scales fixed control and icon sizes (screenDpi / 96).
extern int screenDpi;

// ---- Snapping and hit testing ("Global" group)

/// Select tolerance in page units (hundredths of a millimetre); "SelectTolerance", 500.
extern int selectTolerance;
/// Tolerance of every hit test and snap search; set to selectTolerance on each load.
extern int gHitTolerance;
/// Placing a control point on a snap candidate attaches it only while true;
/// set true on each load.
extern bool gAttachOnPlace;
/// Automatic marked points on placed points; "AutoPointMark", false.
extern bool gAutoPointMark;
/// Geometry-aware drawing level: 0 none, 1 grid, 2 geometry-aware, 3 unlimited; "GADLevel", 2.
extern int gadLevel;
/// Construction lines of snap hints; "WorkingLineColor", (200, 200, 200).
extern QColor workingLineColor;
/// Darker construction lines; "DarkWorkingLineColor", (150, 150, 150).
extern QColor darkWorkingLineColor;
/// Snap markers; "AttractedColor", (255, 0, 0).
extern QColor attractedColor;
/// Size of control-point handles; "CPSize", 5 (stored as int, held as double).
extern double controlPointSize;

// ---- Current style of new figures (filled by each drawing page from the
// settings group "Current" and by the style toolbar; invalid, zero or empty
// until then)

extern QColor gCurrentLineColor;
/// Alpha is the fill transparency.
extern QColor gCurrentFillColor;
/// A Qt::PenStyle value.
extern int gCurrentLineStyle;
/// The fill style picker's value.
extern int gCurrentFillStyle;
/// A width text such as "1pt".
extern QString gCurrentLineThickness;
extern double gCurrentZoom;

// ---- Reading state, set by the document and gallery readers before the
// blocks are read

/// The document format generations: 5 current (with a version header),
/// 4 and 3 older. Readers named readV5, readV4, readV3 read their own.
inline constexpr int zrFormatV3 = 3;
inline constexpr int zrFormatV4 = 4;
inline constexpr int zrFormatV5 = 5;
inline constexpr int zrCurrentFormat = zrFormatV5;

/// Format generation of the stream being read (zrFormatV5, V4 or V3).
/// A versioned reader for generation k reads only when this equals k.
extern int documentFormatVersion;
/// True while the stream being read is of the current generation (format 5,
/// with a version header); equation options choose their block form by it.
extern bool currentFormatReading;
/// Program version in the header of the file being read (0 when none).
extern int gFileMajorVersion;
extern int gFileMinorVersion;

// ---- Modes and program texts

/// Interactive whiteboard mode; false at start.
extern bool gWhiteboardMode;

/// The product name ("Zr Draw"): application name, titles, file filters.
extern const QString gProductName;
/// The document file extension ("zrd").
extern const QString gDocumentExtension;
/// The stem of the office scripts' programmatic identifier ("ZrDraw").
extern const QString gProgramStem;
/// The about box's icon file ("ZrDraw5.ico").
extern const QString gAboutIconFile;
/// Help files; "%APP%" stands for the program's folder.
extern const QString gHelpFile;
extern const QString gManualFile;
extern const QString gWhatsNewFile;
extern const QString gQuickCardFile;
/// Web pages of the newsletter and of the e-mail tutorials.
extern const QString gNewsletterLink;
extern const QString gTutorialsLink;
/// The about box's notice line and its five contact lines.
extern const QString gMakerNotice;
extern const QString gContactLines;
