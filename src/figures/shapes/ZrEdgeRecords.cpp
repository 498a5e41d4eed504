#include "ZrEdgeRecords.h"

#include "ZrStreamChecks.h"

#include <QDataStream>

#include <vector>

namespace {
constexpr qint32 defaultArrowSize = 10;
} // namespace

ZrEdgeData ZrEdgeRecords::defaultEdge()
{
    ZrEdgeData edge;
    edge.midSize = defaultArrowSize;
    return edge;
}

bool ZrEdgeRecords::read(QDataStream &stream, ZrEdgeData *records, int count)
{
    if (!ZrStreamChecks::isOk(stream))
        return false;
    std::vector<ZrEdgeData> read(records, records + count);
    for (ZrEdgeData &edge : read) {
        if (!edge.readV5(stream) && !edge.readV4(stream) && !edge.readV3(stream))
            return false;
    }
    std::copy(read.begin(), read.end(), records);
    return true;
}
