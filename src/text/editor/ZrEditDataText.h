#pragma once

#include "ZrEOptions.h"
#include "ZrEditData.h"
#include "ZrEquationMode.h"

#include <QString>

/// The text box's style record: the base record, then the rich text as
/// HTML and as the editor's plain text, the equation mode and options of
/// its equation runs, and a margin that is stored but not drawn.
class ZrEditDataText : public ZrEditData
{
public:
    /// The stored version of the record's own part.
    static constexpr qint16 currentVersion = 4;

    ZrEditDataText();

    /// Base record, version 4, html, plainText, equationMode, the equation
    /// options block, margin.
    void write(QDataStream &stream) const override;
    /// Version 4 and later carry the text; older records end after their
    /// version (the fields keep their values).
    bool readV5(QDataStream &stream) override;
    /// RTF text converted to HTML; an escaped backslash of the source stays
    /// one backslash.
    bool readV4(QDataStream &stream) override;
    /// Plain text (an equation when its kind is 1) laid out in a hidden
    /// document in the stored font and colour.
    bool readV3(QDataStream &stream) override;
    /// Everything but the locked flag.
    void assignFrom(const ZrEditDataText &other);

    qint16 version = currentVersion;
    QString html;
    /// A text of one space is stored as empty.
    QString plainText;
    qint32 margin = 5;
    ZrEOptions equationOptions;
    /// 1 lives only until editing starts.
    int equationMode = EquationModeAuto;
    /// The next paint rebuilds the rich text.
    bool refresh = false;
};
