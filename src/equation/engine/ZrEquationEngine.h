#pragma once

#include "ZrEAlignAnchor.h"
#include "ZrEBox.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"
#include "ZrTextTable.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class ZrConstantSet;
struct ZrEAlignLines;

/// Font and colour of one rich-text run an equation was typed in.
struct ZrERunStyle
{
    QFont font;
    QColor color;
};

/// Anchor codes: the point of an equation that a paint position gives.
/// ZrEquationEngine::hAnchor takes a horizontal one, vAnchor a vertical one,
/// and paintRotated's flags combine them (its baseline flag included).
enum ZrEAnchor {
    AnchorLeft = 0x01,
    AnchorRight = 0x02,
    AnchorHCentre = 0x04,
    AnchorBaseline = 0x10,
    AnchorTop = 0x20,
    AnchorBottom = 0x40,
    AnchorVCentre = 0x80
};

/// Parses one equation text into a token tree and holds it. Embedded by
/// value in every owner of an equation and never copied; the factory owns
/// every token of the current tree and frees the old tree on each rebuild.
class ZrEquationEngine
{
public:
    ZrEquationEngine();
    ~ZrEquationEngine();
    ZrEquationEngine(const ZrEquationEngine &) = delete;
    ZrEquationEngine &operator=(const ZrEquationEngine &) = delete;

    /// Rebuilds the tree from text under options and returns true, unless
    /// the text is unchanged, the options compare equal to the engine's
    /// copy and forceRebuild is off (then false and nothing changes). Every
    /// parse switch is read from options, not from the engine's copy.
    bool setText(const QString &text, const ZrEOptions &options);
    /// The text setter of an equation run of rich text (contextTexts: the
    /// texts of the runs that make up text, styles: their font and colour):
    /// setText, then every token mapped to the run its characters came from.
    bool setTextWithContext(const QString &text, const QStringList &contextTexts,
        const QList<ZrERunStyle> &styles, const ZrEOptions &options);
    /// Fills the six keyword tables from options (once, or on every call
    /// while ReloadTables is on).
    void loadKeywordTables(const ZrEOptions &options);
    /// The run texts (the text, then each context text) with quoted text
    /// kept, keywords replaced by their values and protection marks removed:
    /// the characters that the tokens' texts are matched against.
    QStringList prepareRunTexts(const QString &text, const QStringList &contextTexts) const;

    ZrEAlignAnchor alignFirst;
    ZrEAlignAnchor alignSecond;
    int alignColumns[5] = {};
    int tablesLoaded = 0;
    ZrETokenList root;
    QString text;
    ZrEBox cachedSize;
    int hAnchor = AnchorLeft; ///< AnchorLeft, AnchorRight or AnchorHCentre
    /// AnchorTop, AnchorBottom or AnchorVCentre; any other value the baseline
    int vAnchor = -1;
    ZrTextTable macroTable; ///< MacroList, kind TK_RAW
    ZrTextTable abbreviationTable; ///< AbbreviationList, kind TK_RAW
    ZrTextTable arrowTable; ///< "-->", "<--", "<->"
    ZrTextTable keywordTable; ///< every other keyword
    ZrTextTable circledTable; ///< CircledList, matched as whole words
    ZrTextTable spareTable; ///< never filled; matched as whole words after circledTable
    ZrEOptions options; ///< copy of the options last set
    bool forceRebuild = false;
    /// The tree is built as the function grapher reads the text (see
    /// ZrEReading::Evaluation) rather than as it is drawn: for an engine
    /// that only writes evaluation texts. Changing it takes effect at the
    /// next rebuild; set forceRebuild for a text already set.
    bool readsForEvaluation = false;
    bool sizeDirty = false;
    ZrETokenFactory factory;
    QList<ZrERunStyle> runStyles;
    bool runsMapped = false;
    /// The run texts prepared by setTextWithContext for mapping tokens to
    /// their source runs.
    QStringList runTexts;

    // ---- Exports and equation texts (ZrELatex.cpp, ZrEStarMath.cpp,
    // ZrEMathML.cpp, ZrEEvalText.cpp); they read the tree and the engine's
    // own options copy.
    QString toLaTeX() const;
    QString toStarMath() const;
    /// Presentation MathML with the prefix "mml:" and no root element; the
    /// caller binds the prefix. Well-formed for every tree.
    QString toMathML() const;
    /// The evaluable text for the expression compiler, as the grapher reads
    /// the text last set; with negate every "-" becomes "-1*". An engine
    /// whose tree is built to be drawn parses its text once more for it,
    /// under its own options copy.
    QString rewriteForEvaluation(bool negate) const;
    /// The equation written again in the input syntax.
    QString reemitText(bool textFlag, bool skipTimes) const;
    /// text with the constant letters replaced by the constants' values,
    /// parsed under the profile with quoted text on; unchanged without a set.
    static QString substituteConstants(const QString &text, ZrConstantSet *constants, int profile);
    /// text read as the grapher reads it, with the constant letters replaced
    /// by their values when a set is given, written again in the input
    /// syntax so that an equation drawn from it shows that reading (its
    /// brackets, roots and quotients), parsed under the profile.
    static QString graphedText(const QString &text, ZrConstantSet *constants, int profile);
    /// Whether the word is the whole name of a Greek letter ("theta",
    /// "Delta"), as the keyword tables name the letters of their codes.
    static bool isGreekLetterName(const QString &word);

    // ---- OMML export (ZrEOmml.cpp).
    /// The OMML fragment of the tree, prefix "m:" unbound; fontScale (> 0)
    /// divides the point sizes of the run styles. Well-formed for every tree.
    QString toOMML(double fontScale) const;

private:
    void runParsePasses(const ZrEOptions &o);
    struct CharacterSplits;
    const CharacterSplits &characterSplits(const ZrEOptions &o);
    /// The character kinds of the single-character splits, kept while the
    /// options they are made from stay the same.
    std::unique_ptr<CharacterSplits> m_characterSplits;
    struct LoadedFrom;
    /// The lists and switches the tables were last filled from; equal
    /// inputs give equal tables, so reloading them is skipped.
    std::unique_ptr<LoadedFrom> m_loadedFrom;

    // Layout, painting and line alignment.
public:
    /// The equation's box, measured when sizeDirty is set and the painter is
    /// active; otherwise the box last measured (zero before the first).
    ZrEBox size(QPainter *painter, const ZrEOptions &options);
    /// As size, but measures whatever the painter's state (an inactive or
    /// missing painter measures against a 96-dpi image).
    ZrEBox sizeAnyDevice(QPainter *painter, const ZrEOptions &options);
    /// Paints the equation with the point (x, y) at the place the anchors
    /// name. The options are read only.
    void paint(QPainter *painter, int x, int y, const ZrEOptions &options);
    /// Paints an engine's equation turned by angle degrees about (x, y);
    /// flags choose the edge placed on the point (0 the centre). Leaves the
    /// engine's anchors at AnchorLeft and AnchorTop.
    static void paintRotated(QPainter *painter, int x, int y, int flags, ZrEquationEngine *engine,
        const ZrEOptions &options, double angle);
    /// Fills alignFirst and alignSecond of a laid-out line and resets alignColumns.
    void findAlignAnchors(int lineNumber);
    /// Aligns the relation signs of laid-out lines by inserting TK_ALIGN
    /// fillers (fillers of an earlier call are replaced); the trees are
    /// marked dirty for the next layout. Fewer than two lines: nothing.
    static void alignEqualSigns(ZrEAlignLines &lines);
    bool wipeRequested = false; ///< WipeBackground of the current paint
};
