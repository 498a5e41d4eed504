#pragma once

#include "ZrTreeProperties.h"

#include <QPushButton>

/// The plane dialogs' part in the page protocol: pages are added, rows
/// changed, OK and Cancel pressed; "Set As Default" only commits.
class ZrAxesPageHost : public ZrTreeProperties
{
public:
    ZrAxesPageHost() : ZrTreeProperties(true) { }
    void setAsDefault() override { updateCurrentPageDefaults(); }
};

/// A widget of the page by object name; fails the test when missing.
template<typename T> T *pageChild(QWidget *page, const char *name)
{
    T *child = page->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}
