#pragma once

#include "ZrAEBase.h"
#include "ZrAEParagraph.h"
#include "ZrAutoMaths.h"
#include "ZrEAlignment.h"
#include "ZrEOptions.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

/// Rich text made of paragraphs of text runs and equation runs, built from
/// the HTML of the rich-text editor. Underlined text is equation text;
/// automatic detection underlines the maths words first. Not copyable: a
/// copied holder gets a new, empty rich text that its next setHtml fills.
class ZrAERichText
{
public:
    /// Anchor flags of paint (later flags win, in this order).
    enum Anchor {
        AnchorTop = 0x20,
        AnchorBottom = 0x40,
        AnchorLeft = 0x01,
        AnchorRight = 0x02,
        AnchorBaseline = 0x10,
    };

    ZrAERichText();
    ~ZrAERichText();
    ZrAERichText(const ZrAERichText &) = delete;
    ZrAERichText &operator=(const ZrAERichText &) = delete;

    /// Rebuilds the paragraphs unless html, options and autoMaths are those
    /// of the last call and force is off; fromEditor divides the HTML's font
    /// sizes by the view zoom (and then always rebuilds). Returns true.
    bool setHtml(const QString &html, const ZrEOptions *options, bool autoMaths, bool force,
        bool fromEditor);
    /// The block's size on the painter's device; measured once per
    /// rebuild and device resolution, not at each paint.
    ZrAESize measure(QPainter *painter);
    /// Paints the block about (x, y) placed by the anchor flags and turned
    /// by angle degrees; baselineMarker draws the first line's baseline.
    void paint(QPainter *painter, int x, int y, int anchor, double angle, bool baselineMarker);

    /// The bottom of each painted line, after a leading 0, in the block's
    /// own coordinates.
    QVector<int> linePositions;
    QString html;
    /// The text analysed for automatic detection, line breaks as spaces.
    QString plainText;
    QFont font;
    QColor color;
    double viewZoom = 1.5;
    std::vector<std::unique_ptr<ZrAEParagraph>> paragraphs;
    ZrAutoMaths analyser;
    ZrEAlignLines equationLines;
    ZrEOptions optionsReceived;
    /// optionsReceived with the font's point size times the view zoom.
    ZrEOptions optionsForRuns;
    bool autoMaths = false;
    /// Rebuilds so far (the unchanged-input short cut does not count).
    int buildCount = 0;

private:
    static double readViewZoom();
    bool aligning() const;
    /// Lays out every equation line (on the painter, or a 96-dpi image) and
    /// aligns their equals signs; largestFiller receives the extra width.
    void alignLines(QPainter *painter);
    /// The hidden rich-text document, made on first use.
    QTextDocument &editor();
    std::unique_ptr<QTextDocument> m_editor;
    /// The last measure's size and the device resolutions it was taken at;
    /// a rebuild clears them. The first measure after another device's
    /// starts from the engines' sizes there and is not kept.
    ZrAESize measuredSize {};
    QVector<int> measuredResolution;
    bool measureKept = false;
};
