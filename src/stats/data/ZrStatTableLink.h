#pragma once

/// What a statistics document needs of the data table that edits it (the
/// table implements it). Rows 0..9999, columns 0..26.
class ZrStatTableLink
{
public:
    virtual ~ZrStatTableLink() = default;
    virtual bool isCellSelected(int row, int column) const = 0;
    virtual void clearSelection() = 0;
    /// Adds the cell to the selection.
    virtual void selectCell(int row, int column) = 0;
    virtual void scrollToCell(int row, int column) = 0;
};
