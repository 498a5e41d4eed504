#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>
#include <QString>

/// The common part of the Venn diagrams' style records: shading flags and
/// label texts (each class names its own), the label font and colour, and
/// their stream block.
class ZrVennRecord : public ZrEditData
{
public:
    /// Reads "Font" and "FontColor" of the settings group "Venn" (Times New
    /// Roman 12 and black when absent).
    void loadDefaults();

    /// The base record, version 2, the flags, the texts, the font, the colour.
    void write(QDataStream &stream) const override;
    /// Above version 1 the fields as written; otherwise nothing more.
    bool readV5(QDataStream &stream) override;
    /// A legacy version above 0: bool bytes, legacy strings, a font record.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// The shading flag or label text at an index of the class's table;
    /// null outside it.
    virtual bool *flagAt(int index) = 0;
    virtual QString *textAt(int index) = 0;
    virtual int flagCount() const = 0;
    virtual int textCount() const = 0;
    const bool *flagAt(int index) const { return const_cast<ZrVennRecord *>(this)->flagAt(index); }
    const QString *textAt(int index) const
    {
        return const_cast<ZrVennRecord *>(this)->textAt(index);
    }

    qint16 version = 2;
    QFont labelFont;
    QColor labelColor = Qt::black;

protected:
    ZrVennRecord();
    /// Base fields, flags, texts, font and colour of a record of the same
    /// tables; `locked` stays.
    void assignVenn(const ZrVennRecord &other);

private:
    bool readLegacy(QDataStream &stream);
};

/// The two-set diagram's record.
class ZrEditDataVenn2 : public ZrVennRecord
{
public:
    enum Flag { FlagAOnly, FlagBOnly, FlagAB, FlagOutside, FlagCount };
    enum Text { TextAB, TextAnotB, TextBnotA, TextOutside, TextUniverse, TextA, TextB, TextCount };

    void assignFrom(const ZrEditDataVenn2 &other) { assignVenn(other); }
    bool *flagAt(int index) override;
    QString *textAt(int index) override;
    int flagCount() const override { return FlagCount; }
    int textCount() const override { return TextCount; }

    bool shadeAOnly = false;
    bool shadeBOnly = false;
    bool shadeAB = false;
    bool shadeOutside = false;
    QString textab;
    QString textanb;
    QString textbna;
    QString textnanb;
    QString textu;
    QString texta;
    QString textb;
};

/// The three-set diagram's record.
class ZrEditDataVenn3 : public ZrVennRecord
{
public:
    enum Flag {
        FlagAOnly,
        FlagBOnly,
        FlagCOnly,
        FlagABnotC,
        FlagACnotB,
        FlagBCnotA,
        FlagABC,
        FlagOutside,
        FlagCount
    };
    enum Text {
        TextABnotC,
        TextACnotB,
        TextBCnotA,
        TextAB,
        TextAC,
        TextBC,
        TextAOnly,
        TextBOnly,
        TextCOnly,
        TextOutside,
        TextABC,
        TextUniverse,
        TextA,
        TextB,
        TextC,
        TextCount
    };

    void assignFrom(const ZrEditDataVenn3 &other) { assignVenn(other); }
    bool *flagAt(int index) override;
    QString *textAt(int index) override;
    int flagCount() const override { return FlagCount; }
    int textCount() const override { return TextCount; }

    bool shadeAOnly = false;
    bool shadeBOnly = false;
    bool shadeCOnly = false;
    bool shadeABnotC = false;
    bool shadeACnotB = false;
    bool shadeBCnotA = false;
    bool shadeABC = false;
    bool shadeOutside = false;
    QString textabnc;
    QString textacnb;
    QString textbcna;
    QString textab;
    QString textac;
    QString textbc;
    QString textanbnc;
    QString textbnanc;
    QString textcnanb;
    QString textnanbnc;
    QString textabc;
    QString textu;
    QString texta;
    QString textb;
    QString textc;
};
