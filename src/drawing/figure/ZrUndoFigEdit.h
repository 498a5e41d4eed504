#pragma once

#include "ZrUndoEdit.h"

/// A figure's edit snapshot. The two states may attach different points,
/// or the same points under other indices, so the exchange first takes the
/// live state's links from the figures it names and afterwards registers
/// the new state's.
template<typename T> class ZrUndoFigEdit : public ZrUndoEdit<T>
{
public:
    explicit ZrUndoFigEdit(T *target) : ZrUndoEdit<T>(target) { }

    void undo() override
    {
        relinked([this] { ZrUndoEdit<T>::undo(); });
    }
    void redo() override
    {
        relinked([this] { ZrUndoEdit<T>::redo(); });
    }

private:
    template<typename Exchange> void relinked(Exchange exchange)
    {
        if (this->target)
            this->target->unlinkAttachments();
        exchange();
        if (this->target)
            this->target->relinkAttachments();
    }
};
