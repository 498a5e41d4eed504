#pragma once

#include <memory>

class ZrSGraphComponent;
class ZrStatGraphBase;

/// The graph object of a graph type; null for a type no class serves (15,
/// types outside 1..25, and types whose graph is not built).
std::unique_ptr<ZrStatGraphBase> createStatGraph(int graphType);
/// The component that draws one data set of that type on a plane; null
/// when the type has none (its data sets draw nothing).
std::unique_ptr<ZrSGraphComponent> createStatGraphComponent(int graphType);
