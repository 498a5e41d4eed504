#pragma once

class ZrFigBearing;
class ZrFigProtractor360;
class ZrFigRuler;
class ZrFigUnitCircle;

/// The instruments' property dialogs, installed by the property dialogs'
/// library. Each loads its dialog from the figure, runs it and, when it is
/// accepted, applies it to the figure ("Set As Default" writing the
/// family's settings group); it answers whether the dialog was accepted.
/// Without one, `showProperties` beeps and answers 0.
class ZrInstrumentDialogOpener
{
public:
    virtual ~ZrInstrumentDialogOpener() = default;

    virtual bool editProtractor(ZrFigProtractor360 *figure) = 0;
    virtual bool editRuler(ZrFigRuler *figure) = 0;
    /// The figure then takes its angle from the applied angle text.
    virtual bool editUnitCircle(ZrFigUnitCircle *figure) = 0;
    /// The dialog's apply step hands its bearing text to `parseBearing`
    /// only when the field was edited.
    virtual bool editBearing(ZrFigBearing *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrInstrumentDialogOpener *opener);
    static ZrInstrumentDialogOpener *installed();
};
