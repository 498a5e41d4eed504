#pragma once

class QWidget;
class ZrStatData3;
class ZrUndoList;

/// The graph options dialog, installed by the options dialog's own
/// registration: runs it on the document for an edit kind (a plane part
/// code, 16 for one sector, -1 none), data set and item (-1 not given);
/// answers whether it was accepted. The pages write the options in place.
class ZrStatOptionsOpener
{
public:
    virtual ~ZrStatOptionsOpener() = default;
    virtual bool editGraphOptions(
        ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *parent)
        = 0;

    /// Not owned; null removes it.
    static void install(ZrStatOptionsOpener *opener);
    static ZrStatOptionsOpener *installed();

    /// One run of the installed dialog as one undo step: the options are
    /// snapshot before it; an accepted run pushes the snapshot in its own
    /// group, a rejected one restores the options. Without an opener a
    /// beep, as after a rejected run. Answers whether it was accepted.
    static bool run(ZrStatData3 *document, ZrUndoList *undoList, int editKind, int dataSet,
        int item, QWidget *parent);
};
