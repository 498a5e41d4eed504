#pragma once

#include "ZrTreeProperties.h"

class ZrEOptions;
class ZrEOptionsFontPage;

/// "Equation Options": edits one ZrEOptions record on seven pages, Fonts
/// first. The record belongs to the opener, which edits a copy and assigns
/// it back only when the dialog is accepted: pages left before Cancel have
/// already written into the record.
class ZrEquationPreferencesTree : public ZrTreeProperties
{
    Q_OBJECT

public:
    /// The settings group of the default equation options.
    static QString defaultsGroup();
    /// Saves the record as the default equation options; an empty logic
    /// code takes the stored one, else its built-in code.
    static void saveDefaults(const ZrEOptions &options);

    explicit ZrEquationPreferencesTree(ZrEOptions *options, QWidget *parent = nullptr);

public slots:
    /// Commits the shown page, saves the whole record as the default
    /// equation options and beeps; the dialog stays open.
    void setAsDefault() override;

private:
    ZrEOptions *options; ///< not owned
    ZrEOptionsFontPage *fontPage;
};
