#pragma once
// The start every page benchmark shares: an offscreen application with a
// settings file of its own, the figures registered, then the benchmarks.
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QSettings>

#include <benchmark/benchmark.h>

/// Registers the shape figures with the page's start-up snapping and line
/// style (solid).
inline void startShapeBenchmarks()
{
    registerShapeFigures();
    gSnapKinds.fill();
    gCurrentLineStyle = int(Qt::SolidLine);
}

/// Runs the benchmarks of the program named after setUp has registered
/// their figures.
template<typename SetUp> int runPageBenchmarks(int argc, char **argv, const char *name, SetUp setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZrBench"));
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFigureRegistry.clear();
    return 0;
}
