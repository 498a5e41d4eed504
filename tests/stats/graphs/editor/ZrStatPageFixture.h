#pragma once

#include "ZrAxesPageHost.h"
#include "ZrOptionStat3.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

/// The record as the document stream writes it, to compare whole records.
inline QByteArray optionBytes(const ZrOptionStat3 &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << options;
    return bytes;
}

/// The object names of the checked buttons among the page's children of
/// type T, joined by "|".
template<typename T> QString checkedNames(QWidget *page)
{
    QStringList names;
    for (T *button : page->findChildren<T *>())
        if (button->isChecked())
            names << button->objectName();
    names.sort();
    return names.join(QLatin1Char('|'));
}
