#pragma once

#include <QObject>
#include <QPointer>

/// What the text editor or the annotation toolbar holds of the figure it
/// is bound to: a part of the figure's record, not owned. It reads as null
/// once the figure is gone or the binding is reset, so an editor left on
/// screen never reaches a freed figure.
template<typename T> class ZrTextEditorBinding
{
public:
    /// Binds to the part of the owner's record; a null owner or part unbinds.
    void bind(const QObject *owner, T *part)
    {
        boundOwner = part ? owner : nullptr;
        boundPart = boundOwner ? part : nullptr;
    }
    void reset() { bind(nullptr, nullptr); }

    /// The bound part, or null.
    T *get() const { return boundOwner ? boundPart : nullptr; }
    /// The figure the part belongs to, or null.
    const QObject *owner() const { return boundOwner.data(); }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }

private:
    QPointer<const QObject> boundOwner;
    T *boundPart = nullptr;
};
