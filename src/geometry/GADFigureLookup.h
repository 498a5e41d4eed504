#pragma once

class ZrFigure;

/// The figure of a registry id, as attachments resolve their figure ids.
/// The drawing's figure registry implements it; the kernel knows figures
/// only by pointer.
class GADFigureLookup
{
public:
    /// Null for a negative id or one past the registry's end.
    virtual ZrFigure *figureAt(int id) const = 0;

protected:
    GADFigureLookup() = default;
    GADFigureLookup(const GADFigureLookup &) = default;
    GADFigureLookup &operator=(const GADFigureLookup &) = default;
    ~GADFigureLookup() = default;
};
