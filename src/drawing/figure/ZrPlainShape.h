#pragma once

#include "GADBase.h"

#include <memory>

/// A shape that carries only a kind and answers every question with the
/// kernel's defaults: the base figure's copy of a shape whose class it does
/// not know.
class ZrPlainShape : public GADBase
{
public:
    explicit ZrPlainShape(qint32 shapeKind) : GADBase(shapeKind) { }
    std::unique_ptr<GADBase> clone() const override
    {
        auto copy = std::make_unique<ZrPlainShape>(kind);
        copy->id = id;
        return copy;
    }
};
