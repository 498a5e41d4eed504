/*
 * Copies a function's state, selects the piece and sample run that are current, and derives
 * default start, step and row count values. The current pointers lead into piecePrograms and
 * sampleLists, so code that replaces or grows those containers has to select again, as copyFrom
 * and startSampleList do. The start text and row count come from the plane's range texts, the
 * domain or fixed values, but for point plots from the first sample run, so they need that run to
 * be filled beforehand.
 */
#include "ZrFunction5.h"

#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Delegating first gives the members that copyFrom leaves out the state the other constructor sets
// up.
ZrFunction5::ZrFunction5(const ZrFunction5 &other) : ZrFunction5(nullptr)
{
    copyFrom(other);
}

ZrFunction5 &ZrFunction5::assign(const ZrFunction5 &other)
{
    // Copying onto itself would also throw away the current selection, because copyFrom ends by
    // going back to piece 0.
    if (this != &other)
        copyFrom(other);
    return *this;
}

// The located-curve flags, the implicit grid, savedRelation and the
// derivative steps belong to the run that set them and are not copied.
void ZrFunction5::copyFrom(const ZrFunction5 &other)
{
    options = other.options;
    components = other.components;
    // Only the pointer is copied: both functions then refer to the same plane.
    plane = other.plane;
    branchesExpanded = other.branchesExpanded;
    isBoundary = other.isBoundary;
    relation = other.relation;
    intersections = other.intersections;
    pointsOfInterest = other.pointsOfInterest;
    plotBuffer = other.plotBuffer;
    stepTolerance = other.stepTolerance;
    piecePrograms = other.piecePrograms;
    program = other.program;
    program2 = other.program2;
    program3 = other.program3;
    domain = other.domain;
    visibleStart = other.visibleStart;
    visibleEnd = other.visibleEnd;
    valid = other.valid;
    usesConstants = other.usesConstants;
    usesA = other.usesA;
    usesB = other.usesB;
    usesC = other.usesC;
    usesD = other.usesD;
    usesM = other.usesM;
    usesAngleFunctions = other.usesAngleFunctions;
    usesSgn = other.usesSgn;
    modulusExpanded = other.modulusExpanded;
    sampleLists = other.sampleLists;
    // Has to come last, since it takes addresses inside the containers assigned above.
    reselectAfterCopy();
}

// The old pointers lead into replaced (or the source's) containers: piece 0
// and its latest run, or nothing.
void ZrFunction5::reselectAfterCopy()
{
    currentPiece = 0;
    currentProgram = nullptr;
    currentSamples = nullptr;
    if (piecePrograms.isEmpty())
        return;
    // Qt containers share their storage after a copy. Without the detach, a later write such as
    // the one in startSampleList would move the elements to new storage and leave currentProgram
    // pointing at the old ones.
    piecePrograms.detach();
    currentProgram = &piecePrograms.at(0);
    const int run = currentProgram->sampleListIndex;
    if (run >= 0 && std::size_t(run) < sampleLists.size())
        currentSamples = &sampleLists[std::size_t(run)];
}

void ZrFunction5::setTag(int tag)
{
    options.tag.value = tag;
}

// An index out of range is kept in currentPiece but leaves no program. With withSamples false
// currentSamples stays untouched, which lets paintPieces walk several runs of one piece.
void ZrFunction5::selectPiece(int index, bool withSamples)
{
    currentPiece = index;
    currentProgram = nullptr;
    if (index >= 0 && index < piecePrograms.size()) {
        piecePrograms.detach();
        currentProgram = &piecePrograms.at(index);
        const int run = currentProgram->sampleListIndex;
        if (withSamples && run >= 0 && std::size_t(run) < sampleLists.size())
            currentSamples = &sampleLists[std::size_t(run)];
        return;
    }
    if (withSamples)
        currentSamples = nullptr;
}

ZrSampleList &ZrFunction5::startSampleList()
{
    ZrSampleList run;
    // Room reserved to avoid regrowth while samples are appended, not a limit.
    run.samples.reserve(600);
    run.piece = currentPiece;
    // Growing the vector may move all runs, so pointers and references from earlier calls are void
    // afterwards; currentSamples is therefore taken anew.
    sampleLists.push_back(std::move(run));
    currentSamples = &sampleLists.back();
    // A piece remembers just its latest run: if this is the third run in the list, index 2
    // replaces whatever the piece held.
    if (currentProgram && currentPiece >= 0 && currentPiece < piecePrograms.size())
        piecePrograms[currentPiece].sampleListIndex = int(sampleLists.size() - 1);
    return sampleLists.back();
}

double ZrFunction5::defaultStep() const
{
    if (!valid)
        return 0.0;
    switch (components.kind()) {
    case KindPolar:
        // Five degrees, or the same number of grads.
        return angleSystemOfPlane() == AngleSystemRadians ? 0.087266462 : 5.0;
    case KindPolarInverse:
    case KindParametric:
        // A hundredth of the domain: 0 to 20 gives 0.2.
        return (domain.end - domain.start) / 100;
    default:
        return 0.0;
    }
}

QString ZrFunction5::defaultStepText() const
{
    if (options.plotAsPoints)
        return options.pointStepText;
    switch (components.kind()) {
    case KindExplicitY:
        return plane ? plane->xStepText() : QStringLiteral("0");
    case KindExplicitX:
        return plane ? plane->yStepText() : QStringLiteral("0");
    case KindPolar:
        switch (angleSystemOfPlane()) {
        case AngleSystemRadians:
            return QStringLiteral("pi/6");
        case AngleSystemGrads:
            return QStringLiteral("0");
        default:
            return QStringLiteral("30");
        }
    case KindPolarInverse:
        return QStringLiteral("1");
    case KindParametric:
        // Twenty steps over the domain, matching the 21 rows of defaultRowCount: 0 to 10 gives
        // 0.5.
        return formatPlainNumber((domain.end - domain.start) / 20);
    default:
        return QStringLiteral("0");
    }
}

// Looks from the front, or from the back if last is set, for a valid sample of the first run. It
// makes that run current as a side effect, and returns null if there is no run or none of its
// samples is valid.
const ZrSample *ZrFunction5::firstRunSample(bool last)
{
    currentSamples = sampleLists.empty() ? nullptr : &sampleLists.front();
    if (!currentSamples)
        return nullptr;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    if (last) {
        for (auto it = samples.rbegin(); it != samples.rend(); ++it)
            if (it->valid)
                return &*it;
        return nullptr;
    }
    for (const ZrSample &s : samples)
        if (s.valid)
            return &s;
    return nullptr;
}

QString ZrFunction5::defaultStartText()
{
    const int kind = components.kind();
    if (!options.plotAsPoints) {
        switch (kind) {
        case KindExplicitY:
            return plane ? plane->xMinText() : QStringLiteral("0");
        case KindExplicitX:
            return plane ? plane->yMinText() : QStringLiteral("0");
        case KindPolar:
        case KindPolarInverse:
        case KindParametric:
            return domain.startText;
        default:
            return QStringLiteral("0");
        }
    }
    const ZrSample *first = firstRunSample(false);
    if (!first)
        return QStringLiteral("0");
    switch (kind) {
    case KindExplicitX:
        // Samples of x = f(y) are stored as plane points, so the parameter is their y.
        return formatPlainNumber(first->point.y);
    case KindParametric:
        return domain.startText;
    case KindExplicitY:
    case KindPolar:
    case KindPolarInverse:
        return formatPlainNumber(first->point.x);
    default:
        return QStringLiteral("0");
    }
}

int ZrFunction5::defaultRowCount()
{
    if (options.plotAsPoints) {
        if (sampleLists.empty()) {
            currentSamples = nullptr;
            return 13;
        }
        const ZrSample *first = firstRunSample(false);
        const ZrSample *last = firstRunSample(true);
        // Both pointers lead into the same run, which the subtraction requires. Valid samples at
        // positions 2 and 10 give 8, whatever lies between them.
        return first && last ? int(last - first) : 0;
    }
    auto rowsOf = [](const QString &minText, const QString &maxText, const QString &stepText) {
        const double step = parseFractionText(stepText, false);
        // A step that never advances gives the rows of the other kinds.
        if (step == 0.0 || !std::isfinite(step))
            return 13;
        const double low = parseFractionText(minText, false);
        const double high = parseFractionText(maxText, false);
        // From -10 to 10 in steps of 0.5 there are 40 steps and so 41 rows; rounding absorbs the
        // error of a step such as 1/3.
        const qint64 rows = qint64(roundHalfUp((high - low) / step)) + 1;
        return int(std::clamp<qint64>(
            rows, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    switch (components.kind()) {
    case KindExplicitY:
        return plane ? rowsOf(plane->xMinText(), plane->xMaxText(), plane->xStepText()) : 13;
    case KindExplicitX:
        return plane ? rowsOf(plane->yMinText(), plane->yMaxText(), plane->yStepText()) : 13;
    case KindParametric:
        return 21;
    default:
        // For polar curves 13 rows in steps of 30 degrees, or pi/6, cover one full turn from 0.
        return 13;
    }
}
