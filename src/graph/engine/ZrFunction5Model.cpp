#include "ZrFunction5.h"

ZrFunction5::ZrFunction5(const ZrFunction5 &other) : ZrFunction5(nullptr)
{
    copyFrom(other);
}

ZrFunction5 &ZrFunction5::assign(const ZrFunction5 &other)
{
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
    run.samples.reserve(600);
    run.piece = currentPiece;
    sampleLists.push_back(std::move(run));
    currentSamples = &sampleLists.back();
    if (currentProgram && currentPiece >= 0 && currentPiece < piecePrograms.size())
        piecePrograms[currentPiece].sampleListIndex = int(sampleLists.size() - 1);
    return sampleLists.back();
}
