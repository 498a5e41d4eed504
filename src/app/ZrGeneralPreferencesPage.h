#pragma once

#include "ZrPropertiesPage.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class ZrGraphicCollection;

/// The page "Draw: Other" of the preferences: the document's three bitmap
/// resolutions and whether exported PNG pictures are transparent.
class ZrGeneralPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// options may be null: the page then shows its widgets and changes
    /// nothing.
    explicit ZrGeneralPreferencesPage(ZrGraphicCollection *options, QWidget *parent = nullptr);

    /// The offered resolutions: text and dots per inch, in order.
    QList<QPair<QString, int>> resolutions;

    QComboBox *copyResolution = nullptr;
    QComboBox *exportResolution = nullptr;
    QComboBox *oleResolution = nullptr;
    QCheckBox *transparentPNG = nullptr;

public slots:
    /// updateOptions, then updateWidgets.
    void update() override;
    /// Selects each field's resolution; a value not offered selects none.
    void updateWidgets() override;
    /// Takes each combo's resolution; one without a current item leaves
    /// its field as it is.
    void updateOptions();

private:
    ZrGraphicCollection *options;
};
