#pragma once

#include <QString>

#include <vector>

/// The thirteen relation kinds every part of the engine dispatches on.
enum ZrRelationKind : int {
    KindNone = 0,
    KindExplicitY = 1,
    KindExplicitX = 2,
    KindPolar = 3,
    KindPolarInverse = 4,
    KindParametric = 5,
    KindVectors = 6,
    KindPolarVectors = 7,
    KindImplicit = 8,
    KindComplex = 9,
    KindComplexPolar = 10,
    KindSlopeField = 11,
    KindOther = 12,
};

/// What a component of a function's text is.
enum ZrComponentType : int {
    ComponentPiece = 0,
    ComponentOperator = 1,
    ComponentDomain = 3,
    ComponentAngleVector = 4,
    ComponentGroup = 5,
    ComponentOtherGroup = 6,
    ComponentRelation = 7,
    ComponentMainRelation = 9,
    ComponentSecondRelation = 10,
    ComponentPolarMark = 11,
};

/// One component of a function's text: its compiler text, the text as
/// typed and what it is (0 piece, 1 vector operator, 3 domain, 4 angle
/// vector, 5 bracket group, 6 other group, 7 relation, 9 main relation,
/// 10 second parametric relation, 11 polar mark "p").
class ZrFunctionComponent
{
public:
    ZrFunctionComponent() = default;
    ZrFunctionComponent(const QString &text, const QString &sourceText, int type)
        : m_text(text), m_sourceText(sourceText), m_type(type)
    { }
    virtual ~ZrFunctionComponent() = default;
    ZrFunctionComponent(const ZrFunctionComponent &) = default;
    ZrFunctionComponent &operator=(const ZrFunctionComponent &) = default;

    virtual void assign(const ZrFunctionComponent &other) { *this = other; }

    QString text() const { return m_text; }
    QString sourceText() const { return m_sourceText; }
    int type() const { return m_type; }

private:
    QString m_text;
    QString m_sourceText;
    int m_type = 0;
};

/// The typed components of a function's text and the ten feature flags from
/// which its kind follows.
class ZrFunctionComponents
{
public:
    ZrFunctionComponents() = default;
    virtual ~ZrFunctionComponents() = default;
    ZrFunctionComponents(const ZrFunctionComponents &) = default;
    ZrFunctionComponents &operator=(const ZrFunctionComponents &) = default;

    /// Copies the flags and every component.
    virtual void assign(const ZrFunctionComponents &other) { *this = other; }
    /// Removes every component (the flags stay).
    virtual void clear() { items.clear(); }

    /// Appends a component; an empty text adds nothing.
    void add(const QString &text, const QString &sourceText, int type);
    void addCopy(const ZrFunctionComponent &component) { items.push_back(component); }
    /// The component at a valid index.
    ZrFunctionComponent componentAt(int index) const { return items.at(size_t(index)); }
    /// Its text; empty for an index out of range.
    QString textAt(int index) const;
    /// The n-th component (from 1) of the type; an empty one of type 0 when
    /// there are fewer.
    ZrFunctionComponent nthOfType(int type, int n) const;
    int count() const { return int(items.size()); }
    /// How many components have the type.
    int countOfType(int type) const;

    /// The relation kind (ZrRelationKind) the flags give.
    int kind() const;
    /// x = f(y) and theta = f(r): recognised, xDependent, not unsupported.
    bool isValidWithFlag8() const { return recognised && xDependent && !unsupported; }
    /// Polar forms: recognised, polar, not unsupported.
    bool isValidWithFlag9() const { return recognised && polar && !unsupported; }
    /// Clears the ten feature flags.
    void clearFlags();

    bool xDependent = false;
    bool polar = false;
    bool parametricX = false;
    bool parametricY = false;
    bool explicitForm = false;
    bool vectors = false;
    bool recognised = false;
    bool complex = false;
    bool slopeField = false;
    bool unsupported = false;
    std::vector<ZrFunctionComponent> items;
};
